#include "ide_core/frame_titles.h"

#include "settings/settings_files.h"

namespace shell {

std::string BaseWindowTitle(const platform::IniFile& device, std::string_view versionText)
{
    std::string name = device.ReadString("INI", "TITLENAME");
    if (name.empty())
        name = kFamilyName;
    return name + " - " + std::string(versionText);
}

std::string MainTitle(std::string_view baseTitle, const ProjectLists& project)
{
    return std::string(baseTitle) + ProjectTitleSuffix(project);
}

std::string FrameWindowText(std::string_view title, std::string_view activeDocumentTitle)
{
    if (activeDocumentTitle.empty())
        return std::string(title);
    return std::string(title) + " - " + std::string(activeDocumentTitle);
}

} // namespace shell
