// The production-test block: the device's body type and the test code of
// the test-mode file, whose first line (the CPU type it was made for) stays out.
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "tq40k/tq40k_generator.h"
#include "platform/regular_file.h"

namespace lubrik {
namespace {

constexpr size_t kMaxBodyTypeLength = 63;

// The file's lines after the first, each ended by "\n" whatever its line end was.
std::string LinesAfterFirst(const std::string& text)
{
    std::string lines;
    size_t position = 0;
    bool first = true;
    while (position < text.size()) {
        size_t end = text.find_first_of("\r\n", position);
        std::string_view line = std::string_view(text).substr(position, end - position);
        if (end == std::string::npos)
            position = text.size();
        else
            position = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (!first)
            lines.append(line).append("\n");
        first = false;
    }
    return lines;
}

} // namespace

void CTQ40K::WriteTestModeBlock()
{
    std::string bodyType = platform::IniFile(deviceIniPath).ReadString(deviceName, "Body_Type");
    bodyType.resize(std::min(bodyType.size(), kMaxBodyTypeLength));
    if (bodyType.empty()) {
        AddGeneratorError(0, "error LU0001: configuration error - \"" + deviceName +
                                 "\" expect \"Body_Type\" information in " + deviceIniPath + " file.");
        return;
    }
    const std::optional<std::string> text =
        testModeFile.empty() ? std::nullopt : platform::ReadRegularFile(platform::ResolveUserPath(testModeFile));
    if (!text) {
        platform::ShowMessage("Cant Open ProductionTestMode Asm", "", platform::kMsgOk);
        return;
    }
    const std::string rule = ";" + std::string(53, '-') + "\n";
    TextOutput& out = AsmOut();
    out << "\n" << rule << "\n;\t\tProduction test mode setting\n\n" << rule;
    out << "Body_type\tequ\t" << bodyType << "\n";
    out << LinesAfterFirst(*text) << "\n\n";
}

} // namespace lubrik
