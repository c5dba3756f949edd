// The document manager: the templates in the order they were added, opening
// a file in the template its extension belongs to (or bringing up the window
// that shows it already), new documents, the file prompt, and the save
// questions and closing of every document.
#pragma once

#include "ide/documents/doc_template.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;

namespace shell {

class CIdeDocManager {
public:
    struct Hooks {
        std::function<void(ChildFrame&)> frameCreated;
        // A frame was brought up by the manager (also while the main
        // window is hidden, when the MDI client reports no activation).
        std::function<void(ChildFrame&)> frameActivated;
        // A document took a file's path (the recent-file list hears of it).
        std::function<void(const std::string& path)> pathTaken;
    };

    CIdeDocManager(QMdiArea& area, Hooks hooks);

    DocTemplate& AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& Templates() const { return templates_; }
    DocTemplate* FindTemplate(int resource) const;

    // The path on disk: names matched without case, made absolute.
    static std::string FullPath(std::string_view path);

    // An open document of the path (without case) is brought up and answered;
    // otherwise the first template whose filter extension matches, else the
    // first template, opens it. Null when it does not open.
    IdeDocument* OpenDocumentFile(const std::string& path);
    // Opens the path in this template (an empty path makes a new document).
    IdeDocument* OpenDocumentFile(DocTemplate& docTemplate, const std::string& path);
    // Opens the file with the first template whose filter extension is
    // `extension` (an open document of it there is brought up, with the
    // main window); null when no template has it.
    IdeDocument* OpenFileWithTemplate(const std::string& path, std::string_view extension);
    // Shows a document made ready elsewhere in a new frame of the template
    // and brings the frame up; no path is taken.
    IdeDocument& ShowDocument(DocTemplate& docTemplate, std::unique_ptr<IdeDocument> document);
    // Brings up the first frame of the document.
    void ActivateDocument(IdeDocument& document);

    // The file prompt with the filters of `only` or of every template, then
    // all files; true with the chosen name (an open's file exists).
    bool DoPromptFileName(std::string& fileName, bool open, const DocTemplate* only) const;

    std::vector<IdeDocument*> Documents() const;
    // The save question of each modified document; false when one was cancelled.
    bool SaveAllModified() const;
    // Closes every document window without further questions.
    void CloseAllDocuments();

private:
    ChildFrame* CreateFrame(DocTemplate& docTemplate, IdeDocument& document);

    QMdiArea& area_;
    Hooks hooks_;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
};

} // namespace shell
