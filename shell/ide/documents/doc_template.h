// A document template: which document, child frame and view a kind of file
// opens in, its template string (names, file filter) and the documents it
// holds. A later view takes a template over by setting its factories.
#pragma once

#include "ide/documents/child_frame.h"
#include "ide/documents/ide_document.h"

#include "ide_core/doc_template_string.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace shell {

class IdeView;

enum DocTemplateResource : int {
    kAssemblyTemplate = 284,
    kLuTemplate = 1522,
    kErrorViewTemplate = 204,
    kMemoryDumpTemplate = 356,
};

class DocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<IdeDocument>()>;
    // The view widget of a document; its child frame takes ownership.
    using ViewFactory = std::function<IdeView*(IdeDocument&)>;

    DocTemplate(int resource, std::string_view templateString, ChildFrame::Kind frameKind);

    // The resource id names the template string and the window's menu.
    int Resource() const { return resource_; }
    const DocTemplateString& Strings() const { return strings_; }
    ChildFrame::Kind FrameKind() const { return frameKind_; }

    void SetFactories(DocumentFactory document, ViewFactory view);
    bool CanCreate() const { return documentFactory_ && viewFactory_; }
    std::unique_ptr<IdeDocument> CreateDocument() const { return documentFactory_(); }
    IdeView* CreateView(IdeDocument& document) const { return viewFactory_(document); }

    // The documents open in this template, in order of opening.
    IdeDocument& Add(std::unique_ptr<IdeDocument> document);
    void Remove(IdeDocument& document);
    const std::vector<std::unique_ptr<IdeDocument>>& Documents() const { return documents_; }
    // Closes every document's windows, which takes the documents along.
    void CloseAllDocuments();
    // The document of that path, compared without case; null when none.
    IdeDocument* FindDocument(std::string_view path) const;
    // The number of the next untitled document: "VARLO1", "VARLO2", ...
    int NextUntitledNumber() { return ++untitled_; }

private:
    int resource_;
    DocTemplateString strings_;
    ChildFrame::Kind frameKind_;
    DocumentFactory documentFactory_;
    ViewFactory viewFactory_;
    std::vector<std::unique_ptr<IdeDocument>> documents_;
    int untitled_ = 0;
};

} // namespace shell
