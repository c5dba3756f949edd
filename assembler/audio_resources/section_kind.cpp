#include "assembler/build_report.h"

#include "assembler/source_file_list.h"
#include "platform/no_case.h"

namespace assembler {

SectionKind ResourceSectionKind(std::string_view name)
{
    // Only the file name: a full stop in a folder name is no extension.
    const std::string_view fileName = FileNameOnly(name);
    const size_t dot = fileName.find('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
    if (platform::EqualsNoCase(extension, ".WAV")) {
        for (std::string_view builtIn : {"QV0#XO.WAV", "QV1#XO.WAV", "SIL#XO.WAV"})
            if (platform::EqualsNoCase(fileName, builtIn))
                return SectionKind::None;
        return SectionKind::Voice;
    }
    return platform::EqualsNoCase(extension, ".DAT") ? SectionKind::Data : SectionKind::None;
}

} // namespace assembler
