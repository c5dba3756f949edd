/*
 * Keeps the documents open in one template and the factories that make them and their views. Each
 * document sits behind its own pointer, so the reference from Add stays good while the list
 * changes, until Remove deletes that document.
 */
#include "ide/documents/doc_template.h"

#include "ide/documents/ide_document.h"

#include "platform/no_case.h"

#include <algorithm>

namespace shell {

DocTemplate::DocTemplate(int resource, std::string_view templateString, ChildFrame::Kind frameKind)
    : resource_(resource), strings_(ParseDocTemplateString(templateString)), frameKind_(frameKind)
{
}

void DocTemplate::SetFactories(DocumentFactory document, ViewFactory view)
{
    documentFactory_ = std::move(document);
    viewFactory_ = std::move(view);
}

IdeDocument& DocTemplate::Add(std::unique_ptr<IdeDocument> document)
{
    document->SetTemplate(this);
    documents_.push_back(std::move(document));
    return *documents_.back();
}

void DocTemplate::Remove(IdeDocument& document)
{
    // Erasing the holder deletes the document, so the caller's reference is dead on return. A
    // document not held here changes nothing.
    std::erase_if(documents_, [&](const std::unique_ptr<IdeDocument>& held) { return held.get() == &document; });
}

IdeDocument* DocTemplate::FindDocument(std::string_view path) const
{
    auto it = std::find_if(documents_.begin(), documents_.end(), [&](const std::unique_ptr<IdeDocument>& document) {
        // Untitled documents have an empty path; without the first test an empty search path would
        // match one.
        return !document->PathName().empty() && platform::EqualsNoCase(document->PathName(), path);
    });
    return it == documents_.end() ? nullptr : it->get();
}

void DocTemplate::CloseAllDocuments()
{
    // Works on a copy, because closing a document's last frame leads to Remove, which erases from
    // documents_ and would upset a loop over it.
    std::vector<IdeDocument*> open;
    for (const auto& document : documents_)
        open.push_back(document.get());
    for (IdeDocument* document : open)
        document->OnCloseDocument();
}

} // namespace shell
