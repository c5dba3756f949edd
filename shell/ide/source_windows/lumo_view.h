// LumoView: the editor view of Lu event scripts (template 1522). Beside the
// editing it takes the commands that turn the script into a ROM image (the
// Lu build and its saves), starts the Lu debugger, runs or sets the program
// counter at the caret through the Lu debug information, and adds chosen
// audio files to the script's [files] section.
#pragma once

#include "ide/source_windows/source_view.h"

#include <string>

namespace shell {

class SourceViews;

class LumoView : public SourceView {
public:
    LumoView(EditorDocument& document, SourceViews& views);

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

    // Saves the script, translates it and assembles its .ASM.
    void LuBuild();
    void AddAudioFiles();

private:
    bool Save();
    void CheckLuDebuggerIni();
    // Run to Cursor (`run`) or PC to Cursor at the caret.
    void CursorCommand(bool run);
    std::string PathName();

    SourceViews& views_;
    std::string lastInserted_; // the audio entries inserted last
};

} // namespace shell
