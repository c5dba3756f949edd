/*
 * Delegates opening to the wrapped document and copies back its title, not its path.
 */
#include "empty_document.h"

namespace shell {

bool EmptyDocument::OnOpenDocument(const std::string& path)
{
    if (!empty_.OnOpenDocument(path))
        return false;
    empty_.SetPathName(path);
    SetTitle(empty_.GetTitle());
    return true;
}

} // namespace shell
