#include "component_module/component_module.h"

#include "platform/message_box.h"

#include <string>

namespace hostif {
namespace {

// The texts fit the 260-byte buffers they were formatted into.
void SayFailure(std::string text)
{
    if (text.size() > 259)
        text.resize(259);
    platform::ShowMessage(text, "CreateInstance", platform::kMsgIconError);
}

std::string_view BareName(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

ComponentModule::~ComponentModule()
{
    Release();
    Unload();
}

bool ComponentModule::LoadLibrary(const std::filesystem::path& path)
{
    std::string reason;
    library_ = platform::SharedLibrary::Open(path, &reason);
    return library_ != nullptr;
}

bool ComponentModule::CreateObject(const ComponentClassId& id, std::string_view moduleName)
{
    const auto create = library_->Get<CreateComponentInstanceFunction>("CreateComponentInstance");
    if (!create) {
        SayFailure("Failed to Get API - CreateComponentInstance");
        Unload();
        return false;
    }
    if (!create(&id, &object_) || !object_) {
        object_ = nullptr;
        SayFailure("Failed to create instance in module - " + std::string(moduleName));
        Unload();
        return false;
    }
    return true;
}

long ComponentModule::Create(const std::filesystem::path& path, const ComponentClassId& id)
{
    if (!library_ && !LoadLibrary(path)) {
        SayFailure("Failed to load module - " + path.string());
        return kComponentFailure;
    }
    if (!object_ && !CreateObject(id, path.string()))
        return kComponentFailure;
    return 0;
}

long ComponentModule::Load(std::string_view path, const ComponentClassId& id, const std::filesystem::path& folder)
{
    const std::filesystem::path given(path);
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(given, error))
        return Create(given, id);
    return Create(folder / BareName(path), id);
}

// Every object's table starts with the three common slots, so Release is
// called through the common table; the function itself takes the object's
// own type, which clang's check of indirect calls would take for a mismatch.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
void ComponentModule::Release()
{
    if (!object_)
        return;
    auto* object = static_cast<ComponentObject*>(object_);
    object_ = nullptr;
    object->functions->Release(object);
}

void ComponentModule::Unload() { library_.reset(); }

} // namespace hostif
