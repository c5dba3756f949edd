/*
 * Stands in for the editor's windows with one optional path: Open sets it, and the other answers
 * derive from it and from its extension.
 */
#include "batch_documents.h"

#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "platform/regular_file.h"

namespace shell {

// A refused file leaves the one opened before in place.
bool BatchDocuments::Open(const std::string& fullPath)
{
    if (!platform::CanReadRegularFile(fullPath)) {
        AppMessageBox("Can't open the file " + fullPath, platform::kMsgIconQuestion);
        return false;
    }
    open_ = fullPath;
    return true;
}

BatchDocuments::Kind BatchDocuments::KindOf(const std::string& path)
{
    if (HasExtension(path, {".LU"}))
        return Kind::Lu;
    if (HasExtension(path, {".BIN"}))
        return Kind::RomImage;
    return Kind::Assembly;
}

std::optional<BatchDocuments::Kind> BatchDocuments::OpenKind() const
{
    if (!open_)
        return std::nullopt;
    return KindOf(*open_);
}

void BatchDocuments::ForEachDocument(const std::function<void(const Document&)>& visit)
{
    if (open_)
        visit(Document{*open_, false});
}

// An empty OpenKind() equals no kind, so the path is read only when a file is open; an empty
// string means there is no such document.
std::string BatchDocuments::SaveFocusedAsmDoc() { return OpenKind() == Kind::Assembly ? *open_ : std::string(); }

std::string BatchDocuments::OpenLuSourceInAsm() { return OpenKind() == Kind::Lu ? *open_ : std::string(); }

} // namespace shell
