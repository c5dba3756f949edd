/*
 * Loads and saves a document through the first of its views, which holds the text; without a view
 * both calls return false.
 */
#include "dormant/view_doc.h"

#include "dormant/document_file.h"

namespace dormant {

bool CViewDoc::OnOpenDocument(const std::filesystem::path& path)
{
    if (views_.empty())
        return false;
    const std::optional<std::string> bytes = ReadDocumentFile(path);
    if (!bytes)
        return false;
    // Reached only after a successful read, so a failed one leaves the view's text alone.
    views_.front()->LoadArchive(*bytes);
    return true;
}

bool CViewDoc::OnSaveDocument(const std::filesystem::path& path)
{
    return !views_.empty() && WriteDocumentFile(path, views_.front()->StoreArchive());
}

} // namespace dormant
