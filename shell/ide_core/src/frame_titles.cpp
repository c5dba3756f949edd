/*
 * Builds the main title from a base title and the project's suffix, and adds a non-empty document
 * title after a dash.
 */
#include "ide_core/frame_titles.h"

namespace shell {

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
