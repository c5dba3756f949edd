// A real assembler with the DEMO16 device from a temporary program folder,
// and hosts that record what the build road asks of them.
#pragma once

#include "testsupport/test_folders.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"

#include "app/console_host.h"
#include "assembler/asm_state.h"
#include "assembler/layer_wiring.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shell::testing {

namespace fs = std::filesystem;

// Every host in one recorder: each call appends a line to `calls`.
class RecordingHosts : public OpenDocuments, public BuildDebuggerHooks, public BuildFrame, public ProjectPrompts,
                       public LuTranslator, public BuildRunner {
public:
    // Requests for an action leave a line here, in call order. Questions such as SessionActive or
    // AskProjectFile leave none, nor do Run and ForEachDocument.
    std::vector<std::string> calls;
    std::vector<Document> documents;
    std::optional<std::string> focused;
    std::string focusedAsm; // what SaveFocusedAsmDoc and OpenLuSourceInAsm answer
    bool sessionActive = false;
    bool debugLayout = false;
    bool windowsOpen = false;
    bool closeAll = true;
    // AskProjectFile and AskAssemblySource draw from this one queue; a nullopt entry uses up a
    // turn, and an empty queue answers nullopt.
    std::vector<std::optional<std::string>> chosenFiles; // answered in order
    std::optional<int> luErrors;
    std::string translation; // what a clean translation writes into the .ASM, when not empty
    // What the GUI does while the work of a build runs (as the window's
    // runner handles events meanwhile): called before the work, once.
    std::function<void()> whileBuilding;

    void ForEachDocument(const std::function<void(const Document&)>& visit) override
    {
        // The loop runs over the live vector, so a visitor must not add or remove entries of
        // `documents`.
        for (const Document& document : documents)
            visit(document);
    }
    void SaveDocumentWithBackup(std::string_view path) override { Note("save " + std::string(path)); }
    void CloseDocumentsWithPath(std::string_view path) override { Note("close " + std::string(path)); }
    bool CloseAllDocuments() override { Note("close all"); return closeAll; }
    void OpenDocument(std::string_view path) override { Note("open " + std::string(path)); }
    bool AnyWindowOpen() override { return windowsOpen; }
    std::optional<std::string> FocusedDocumentPath() override { return focused; }
    std::string SaveFocusedAsmDoc() override { return focusedAsm; }
    std::string OpenLuSourceInAsm() override { return focusedAsm; }

    bool SessionActive() override { return sessionActive; }
    bool InDebugLayout() override { return debugLayout; }
    void LeaveDebugLayout() override { Note("leave debug layout"); }
    void LoadDebugState(const std::string& projectFile, const std::function<void()>& projectLists) override
    {
        Note("load debug state " + projectFile);
        projectLists();
    }
    void SaveDebugState(const std::string& projectFile, const std::function<void()>& projectLists) override
    {
        Note("save debug state " + projectFile);
        projectLists();
    }

    void UpdateMainTitle() override { Note("title"); }
    void ShowFirstBuildMessage() override { Note("first message"); }
    void RestoreFrameAccelerators() override { Note("accelerators"); }
    void SwitchToNoProjectLayout() override { Note("layout 2"); }

    std::optional<std::string> AskProjectFile(std::string_view) override { return NextChoice(); }
    std::optional<std::string> AskAssemblySource() override { return NextChoice(); }

    std::optional<int> Translate(const fs::path& source) override
    {
        Note("translate " + source.string());
        // An empty luErrors compares unequal to 0, so only a set value of 0 writes the file. The
        // extension is replaced on a copy of the path: t.lu gives t.ASM beside it.
        if (luErrors == 0 && !translation.empty())
            std::ofstream(fs::path(source).replace_extension(".ASM"), std::ios::binary) << translation;
        return luErrors;
    }

    void Run(const std::function<void()>& work) override
    {
        // The exchange empties whileBuilding before the callback runs, so a build started inside
        // the callback does not call it again, and a test can tell from the empty member that the
        // work of a build came through here.
        if (const std::function<void()> meanwhile = std::exchange(whileBuilding, {}))
            meanwhile();
        work();
    }

    // One object stands for all these interfaces, so the recorder must outlive the commands built
    // on it. The sixth place is null here; EditorDocumentsTest puts its documents' counters there.
    BuildHosts All() { return {this, this, this, this, this, nullptr, this}; }

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
    std::optional<std::string> NextChoice()
    {
        if (chosenFiles.empty())
            return std::nullopt;
        std::optional<std::string> choice = chosenFiles.front();
        chosenFiles.erase(chosenFiles.begin());
        return choice;
    }
};

// The order of the members matters: `saved` reads the program folder before the constructor
// changes it, `state` takes memory, errors, console and debugger, which stand above it, and
// `commands` comes last because it takes state, project and hosts.
class BuildRoadTest : public ::testing::Test {
protected:
    // `codeOverWrite`: the device settings' Code_OverWrite protect word; by
    // default "Enable", which lets a word be placed over another.
    explicit BuildRoadTest(int codeOverWrite = 0) : saved(platform::ProgramFolder()), console(stdout, codeOverWrite),
                      state(*memory, errors, console.Host(debugger, nullptr))
    {
        // Working on copies lets a test append devices to VARLO40K.INI and leaves the samples as
        // they are. copy_file throws when the target exists, so a derived fixture can add chips
        // only under other names.
        for (const char* name : {"VARLO40K.INI", "DEMO16.SYM", "DEMO16.H", "SPHTST.OK"})
            fs::copy_file(fs::path(testsupport::kSourceDir) / "samples" / name, programFolder.Path() / name);
        platform::SetProgramFolder(programFolder.Path());
        assembler::WireAssemblerLayers(state);
    }
    // The body runs before the members are destroyed, so the program folder no longer points into
    // programFolder when that goes.
    ~BuildRoadTest() override { platform::SetProgramFolder(saved); }

    std::string Source(const std::string& name, const std::string& text)
    {
        sources.Write(name, text);
        return (sources / name).string();
    }
    static fs::file_time_type Time(const fs::path& path) { return fs::last_write_time(path); }
    static std::string ReadFile(const fs::path& path)
    {
        // Binary mode keeps each byte for comparing images. A file that cannot be opened gives an
        // empty string and no error, so two missing files would compare equal unless a test checks
        // for emptiness first.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path saved;
    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sources;
    platform::ScopedRecordingPresenter presenter;
    ConsoleAsmHost console;
    assembler::NullDebuggerHooks debugger;
    assembler::ErrorTable errors;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::AsmState state;
    ProjectLists project;
    RecordingHosts hosts;
    BuildCommands commands{state, project, hosts.All()};
};

inline const char* const kGood = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nStart:\n MOV R0, #0\n JMP Start\n";
inline const char* const kOther = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nOther:\n MOV R1, #1\n JMP Other\n";
inline const char* const kBad = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\n JUNK\n";

} // namespace shell::testing
