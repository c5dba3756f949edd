// The program's document templates: assembly (284) and Lu (1522) sources as
// editor documents in the views the caller makes, memory dumps (356) shown
// as read-only dumps, and the output template (204), held apart from the
// manager.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace editor {
class DocumentSet;
}

namespace shell {

class CIdeDocManager;
class DocTemplate;
class EditorDocument;
class IdeView;

struct ProgramTemplateParts {
    editor::DocumentSet* documents = nullptr;
    // A source document took a path (the recent-file list hears of it).
    std::function<void(const std::string& path)> pathTaken;
    // The view of a source window: an assembly view or a Lu view.
    std::function<IdeView*(EditorDocument& document, bool asmView)> sourceView;
};

// Adds the source and memory dump templates to the manager; answers the
// output template.
std::unique_ptr<DocTemplate> AddDocTemplates(CIdeDocManager& manager, ProgramTemplateParts parts);

} // namespace shell
