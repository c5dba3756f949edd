/*
 * Opens, finds, shows and closes documents across an ordered list of templates. Opening by path
 * alone first looks for a document already open there; otherwise the chosen template creates one,
 * which is loaded before ShowDocument gives it to the template, builds its frame and view and
 * activates them. From then on the template owns the document, until the destruction of its last
 * frame removes it. Each hook may be left empty and is tested before its call.
 */
#include "ide/documents/doc_manager.h"

#include "ide/documents/ide_document.h"
#include "ide/documents/ide_view.h"

#include "dialogs/file_prompts.h"
#include "paths/document_path.h"
#include "platform/no_case.h"

#include <QMdiArea>

namespace shell {

CIdeDocManager::CIdeDocManager(QMdiArea& area, Hooks hooks) : area_(area), hooks_(std::move(hooks)) {}

DocTemplate& CIdeDocManager::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    // Templates are held by pointer, so the returned reference stays good as the list grows. The
    // frames' destroyed handlers rely on this too.
    templates_.push_back(std::move(docTemplate));
    return *templates_.back();
}

DocTemplate* CIdeDocManager::FindTemplate(int resource) const
{
    for (const auto& docTemplate : templates_) {
        if (docTemplate->Resource() == resource)
            return docTemplate.get();
    }
    return nullptr;
}

std::string CIdeDocManager::FullPath(std::string_view path)
{
    return FullDocumentPath(path);
}

IdeDocument* CIdeDocManager::OpenDocumentFile(const std::string& path)
{
    if (templates_.empty())
        return nullptr;
    const std::string full = FullPath(path);
    // Every template is searched before one is chosen, so a file opened earlier in a template that
    // does not match its extension is brought up, not opened twice.
    for (const auto& docTemplate : templates_) {
        if (IdeDocument* open = docTemplate->FindDocument(full)) {
            ActivateDocument(*open);
            return open;
        }
    }
    DocTemplate* chosen = templates_.front().get();
    for (const auto& docTemplate : templates_) {
        if (MatchesFilterExtension(full, docTemplate->Strings().filterExt)) {
            chosen = docTemplate.get();
            break;
        }
    }
    return OpenDocumentFile(*chosen, full);
}

IdeDocument* CIdeDocManager::OpenFileWithTemplate(const std::string& path, std::string_view extension)
{
    for (const auto& docTemplate : templates_) {
        // Only the first template with the extension is tried: if the file does not open there,
        // the answer is null and no later template gets a turn.
        if (!platform::EqualsNoCase(docTemplate->Strings().filterExt, extension))
            continue;
        const std::string full = FullPath(path);
        if (IdeDocument* open = docTemplate->FindDocument(full)) {
            ActivateDocument(*open);
            area_.window()->activateWindow();
            return open;
        }
        return OpenDocumentFile(*docTemplate, full);
    }
    return nullptr;
}

IdeDocument* CIdeDocManager::OpenDocumentFile(DocTemplate& docTemplate, const std::string& path)
{
    if (!docTemplate.CanCreate())
        return nullptr;
    std::unique_ptr<IdeDocument> created = docTemplate.CreateDocument();
    if (path.empty()) {
        // The title must be set before the frame is made, as the frame's constructor copies it.
        // The number is used up even when OnNewDocument refuses: after a refused 1 the next
        // document gets 2.
        created->SetTitle(docTemplate.Strings().docName + std::to_string(docTemplate.NextUntitledNumber()));
        if (!created->OnNewDocument())
            return nullptr;
    } else {
        // Until ShowDocument only `created` holds the document, so a failed load deletes it before
        // a template or window has seen it.
        if (!created->OnOpenDocument(path))
            return nullptr;
        created->SetPathName(path);
    }
    // The hook runs before the document is in its template or has a frame, so it gets the path
    // alone.
    if (!path.empty() && hooks_.pathTaken)
        hooks_.pathTaken(path);
    return &ShowDocument(docTemplate, std::move(created));
}

IdeDocument& CIdeDocManager::ShowDocument(DocTemplate& docTemplate, std::unique_ptr<IdeDocument> created)
{
    IdeDocument& document = docTemplate.Add(std::move(created));
    ChildFrame* frame = CreateFrame(docTemplate, document);
    frame->ActivateFrame();
    if (hooks_.frameActivated)
        hooks_.frameActivated(*frame);
    return document;
}

ChildFrame* CIdeDocManager::CreateFrame(DocTemplate& docTemplate, IdeDocument& document)
{
    // The view has to exist first, because the frame's constructor takes its widget and reads the
    // document's title through it.
    IdeView* view = docTemplate.CreateView(document);
    auto* frame = new ChildFrame(docTemplate.FrameKind(), *view);
    document.AddFrame(frame);
    // The document goes with its last frame.
    QObject::connect(frame, &QObject::destroyed, [frame, &docTemplate, &document] {
        // The signal comes from a base class's destructor, when the ChildFrame part is already
        // gone, so `frame` may serve only as an address here. Remove deletes the document, so
        // nothing may use it afterwards.
        document.RemoveFrame(frame);
        if (document.Frames().empty())
            docTemplate.Remove(document);
    });
    area_.addSubWindow(frame);
    if (hooks_.frameCreated)
        hooks_.frameCreated(*frame);
    return frame;
}

void CIdeDocManager::ActivateDocument(IdeDocument& document)
{
    // A document without frames has nothing to bring up, and front() below needs at least one.
    if (document.Frames().empty())
        return;
    ChildFrame* frame = document.Frames().front();
    if (frame->isMinimized())
        frame->showNormal();
    area_.setActiveSubWindow(frame);
    frame->View().Widget()->setFocus();
    if (hooks_.frameActivated)
        hooks_.frameActivated(*frame);
}

bool CIdeDocManager::DoPromptFileName(std::string& fileName, bool open, const DocTemplate* only) const
{
    // The filter is a run of "name|pattern|" pairs closed by one more bar. Templates lacking a
    // name or an extension are left out, and the entry for all files always comes last.
    std::string filter;
    auto addFilter = [&filter](const DocTemplate& docTemplate) {
        const DocTemplateString& strings = docTemplate.Strings();
        if (!strings.filterName.empty() && !strings.filterExt.empty())
            filter += strings.filterName + "|" + FilterPattern(strings.filterExt) + "|";
    };
    if (only)
        addFilter(*only);
    else
        for (const auto& docTemplate : templates_)
            addFilter(*docTemplate);
    filter += "All Files (*.*)|*.*||";
    return PromptForFileName(filter, fileName, open);
}

std::vector<IdeDocument*> CIdeDocManager::Documents() const
{
    // A copied list of borrowed pointers: it does not change when documents open or close, and a
    // pointer in it is dead once its document has gone.
    std::vector<IdeDocument*> documents;
    for (const auto& docTemplate : templates_)
        for (const auto& document : docTemplate->Documents())
            documents.push_back(document.get());
    return documents;
}

bool CIdeDocManager::SaveAllModified() const
{
    // Stops at the first cancelled question; the documents before it have already been dealt with
    // and are not rolled back.
    for (IdeDocument* document : Documents()) {
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void CIdeDocManager::CloseAllDocuments()
{
    for (const auto& docTemplate : templates_)
        docTemplate->CloseAllDocuments();
}

} // namespace shell
