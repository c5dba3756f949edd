// A document of a template: one file's content, shown in one or more child
// frames. The document template owns it; the document manager closes it when
// its last frame closes.
#pragma once

#include "commands/command_target.h"

#include <string>
#include <vector>

namespace shell {

class ChildFrame;
class DocTemplate;

class IdeDocument : public CommandTarget {
public:
    ~IdeDocument() override = default;

    const std::string& PathName() const { return pathName_; } // empty for an untitled document
    void SetPathName(std::string path);
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    DocTemplate* Template() const { return template_; }
    void SetTemplate(DocTemplate* owner) { template_ = owner; }

    // Reads the file; false when it cannot be read (the reason was shown).
    virtual bool OnOpenDocument(const std::string& path) = 0;
    virtual bool OnNewDocument() { return true; }
    virtual bool IsModified() const { return false; }
    // The save question of a modified document; false when the user cancelled.
    virtual bool SaveModified() { return true; }
    // Reads the file again when it changed on disk; true when it did.
    virtual bool ReloadIfChanged() { return false; }

    // The frames that show the document, the first one first.
    const std::vector<ChildFrame*>& Frames() const { return frames_; }
    void AddFrame(ChildFrame* frame) { frames_.push_back(frame); }
    void RemoveFrame(ChildFrame* frame) { std::erase(frames_, frame); }

    // Close (the framework's document command): the save question, then
    // every frame of the document closes. A derived document passes the ids
    // it does not know on to these.
    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;
    void OnCloseDocument();

private:
    std::string pathName_;
    std::string title_;
    DocTemplate* template_ = nullptr;
    std::vector<ChildFrame*> frames_;
};

} // namespace shell
