/*
 * Saves the active document, checks that it is a Lu source, and passes its path with two settings
 * paths to a plug-in object, which is then run. The steps depend on each other, so the first one
 * that fails ends the command. The plug-in module is a local variable, and the object taken from
 * it must not be used after the function returns.
 */
#include "ide/tools/production_test_command.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/editor_document.h"

#include "component_module/component_module.h"
#include "editor/cmedit_doc.h"
#include "hostif/production_test.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/paths.h"

namespace shell {
namespace {

constexpr const char* kPluginName = "ProdTestMode";
constexpr const char* kFamilyName = "VARLO40K";

} // namespace

void RunProductionTestSetting(ChildFrame* active)
{
    if (!active)
        return;
    auto* document = dynamic_cast<EditorDocument*>(&active->Document());
    // The save comes before the extension check, so a named document of another type is saved too
    // before being refused. A document without a path is not saved.
    if (document && !document->Edit().PathName().empty())
        document->Edit().DoSave(document->Edit().PathName());
    const std::string source = active->Document().PathName();
    if (!HasExtension(source, {".LU"})) {
        AppMessageBox("The\"ProductionTestMode Setting\" only for LU file,Please ensure the active file is .LU!",
                      platform::kMsgIconQuestion);
        return;
    }
    // Only the plug-in of the program folder is ever loaded.
    const std::filesystem::path folder = platform::ProgramFolder();
    const std::filesystem::path pluginFolder = folder / kPluginName;
    hostif::ComponentModule plugin;
    if (!plugin.LoadLibrary(platform::ResolveUserPath(std::string(kPluginName) + ".so", pluginFolder))) {
        AppMessageBox(std::string("error A000243: failed to load ") + kPluginName + ".DLL", platform::kMsgIconQuestion);
        return;
    }
    if (!plugin.CreateObject(kProductionTestClassId, kPluginName))
        return;
    ProductionTestObject* object = plugin.As<ProductionTestObject>();
    // The device settings file as it is found on disk.
    const std::string deviceSettings = platform::ResolveUserPath(std::string(kFamilyName) + ".ini", folder).string();
    const std::string configFile = (pluginFolder / (std::string(kFamilyName) + "Cfg.ini")).string();
    // The object is passed explicitly to functions from its own table. The three paths are set
    // before Run, and their strings are named locals so that the c_str pointers stay valid until
    // it returns.
    const ProductionTestFunctions& call = *object->functions;
    call.SetSourceFile(object, source.c_str());
    call.SetDeviceIniName(object, deviceSettings.c_str());
    call.SetConfigFile(object, configFile.c_str());
    call.Run(object);
}

} // namespace shell
