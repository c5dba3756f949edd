// The compiler object: one Lu script per compile into the .ASM, the .DBG
// and the .LOG error list. It owns the record lists, the error list and the
// generator of the compile.
#pragma once

#include "compiler/list_release.h"
#include "generator/command_encoder.h"
#include "generator/family_generator.h"
#include "platform/ini_file.h"
#include "records/command_list.h"
#include "records/name_index.h"
#include "records/records.h"
#include "records/text_arena.h"
#include "reader/source_reader.h"
#include "sections/definition_line.h"
#include "sections/line_tokenizer.h"
#include "sections/older_section_lists.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

class CrLfFileOutput;

class CCompiler {
public:
    CCompiler();
    virtual ~CCompiler();
    CCompiler(const CCompiler&) = delete;
    CCompiler& operator=(const CCompiler&) = delete;

    // The whole compile; the result is the number of errors.
    int Compile(std::string_view sourceText, const std::string& asmPath, const std::string& logPath,
                const std::string& deviceIniName);

    void Reset();
    void FreeLists();
    // For callers that read only the errors of a compile: once the outputs
    // are made, the lists built from the script are let go while the files
    // are finished. Otherwise they stay until the next compile.
    void LetListsGoAfterOutputs() { letListsGo_ = true; }

    // The folder against which relative file names of the script (include
    // files) are taken; the process's current folder is never changed.
    void SetBaseFolder(std::filesystem::path folder) { baseFolder_ = std::move(folder); }
    const std::filesystem::path& BaseFolder() const { return baseFolder_; }
    void SetGeneratorFactory(GeneratorFactory factory) { generatorFactory_ = std::move(factory); }
    // The script's own file, which no sound archive may overwrite.
    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }
    const std::string& SourcePath() const { return sourcePath_; }
    // The command translator of the compiles that follow; without one the
    // generator's own, when the generator has one.
    void SetCommandEncoder(CommandEncoder* encoder) { commandEncoder_ = encoder; }
    CommandEncoder* ActiveCommandEncoder() const;

    // Errors.
    int GetErrorCount() const { return static_cast<int>(errors_.size()); }
    int GetError(int index, int& line, std::string& text) const;
    int AddError(int line, std::string text); // appends without counting
    void ReportError(int line, std::string text) // counts and appends
    {
        ++errorCount_;
        AddError(line, std::move(text));
    }
    int ErrorCount() const { return errorCount_; } // the counter, as the driver's first stop reads it
    std::string ErrorReport() const; // the .LOG text, "\n" line ends

    // Source reader and section splitter. The lines are copied into
    // sourceText_ (the text read need not outlive them).
    int ReadSource(std::string_view sourceText);
    void SplitSections();
    // Both at once, the reading on a thread of its own; the same lines and
    // errors.
    void ReadAndSplitSections(std::string_view sourceText);
    const std::vector<SourceLine>& SourceLines() const { return sourceLines_; }

    // Device table and [DEVICE].
    void LoadDeviceTable();
    void AddDeviceSections(const std::vector<std::string_view>& sectionNames);
    void ParseDeviceLine(std::string_view token, int line, LineTokenizer& rest);

    // Section parsers: the first word of the line, its number, the rest.
    void ParseRandomLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseSpeakerTypeLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseInputStateLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseOutputStateLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseMacroStateLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseWaveMarkLine(std::string_view token, int line, LineTokenizer& rest);
    void ParsePathLine(std::string_view token, int line, LineTokenizer& rest);
    // Checks the paths not checked yet for a redefinition, in order.
    void SettlePaths();
    void ReportRedefinedPath(int line, std::string_view name);
    void ParseAsmLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseVoiceFileLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseSdFileLine(std::string_view token, int line, LineTokenizer& rest);
    void LoadSdArchive(const std::string& archiveName, int line);
    void ParseSdfFile(const std::string& sdfPath, int line);

    // The older section dispatcher and the parsers that only it, or nothing,
    // calls; Compile never runs them.
    void DispatchSectionsOld();
    void ParseInstrumentLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseInstrumentFileLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseRhythmLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseKeyLineOld(std::string_view token, int line, LineTokenizer& rest);
    void ParseRtcLine(std::string_view token, int line, LineTokenizer& rest);
    void ParseTimer0Line(std::string_view token, int line, LineTokenizer& rest);
    void ParseTimer1Line(std::string_view token, int line, LineTokenizer& rest);
    void ParseWaveMark256Line(std::string_view token, int line, LineTokenizer& rest);
    void ParseVoiceFileLineOld(std::string_view token, int line, LineTokenizer& rest);
    void ParseVoiceFileLineOld2(std::string_view token, int line, LineTokenizer& rest);
    void ParseOutputStateLineOld(std::string_view token, int line, LineTokenizer& rest);
    void ResetOutputStatesOld() { older_.outputStates.clear(); }
    const OlderSectionLists& OlderLists() const { return older_; }

    // Notes the LOCATE_ labels of the commands appended since the last note;
    // those from `lineStart` (0-based) on only when their line may declare
    // any (else they are words of a line without the marker).
    void NoteLocateLabels(size_t lineStart, bool lineMayDeclare)
    {
        // Most lines: nothing appended before them, no marker in them.
        if (lineMayDeclare || notedCommands_ != lineStart)
            SearchLocateLabels(lineMayDeclare ? commands_.size() : lineStart);
        notedCommands_ = commands_.size();
    }
    void SearchLocateLabels(size_t end);
    // Cross-section checks, in the order the driver runs them.
    void CollectLocateLabels();
    void TranslatePathCommands();
    void CheckOutputStates();
    void CheckMacroStates();
    void CheckDacCommand();

    // -1 for the reserved name X, else the 1-based number of the path of that
    // name, or 0.
    int FindPath(std::string_view name) const;
    // For a command pass, which walks the commands in order: FindPath
    // compares first the paths around the one holding the command the pass
    // is at (ApproachCommand: command i, 1-based, increasing, from 1 again
    // after StartApproach).
    void StartApproach() { pathNear_ = 0, pathNearLast_ = 0; }
    void ApproachCommand(int i)
    {
        if (i > pathNearLast_)
            MovePathNear(i);
    }
    int IsAsmMacroName(std::string_view name) const;
    // 1-based positions by exact name, 0 when none.
    int FindOutputState(std::string_view name) const { return outputStateIndex_.Find(outputStates_, name); }
    int FindMacroState(std::string_view name) const { return macroStateIndex_.Find(macroStates_, name); }
    int FindSdFile(std::string_view name) const { return sdFileIndex_.Find(sdFiles_, name); }
    int FindInputState(std::string_view name) const { return inputStateIndex_.Find(inputStates_, name); }
    int FindVoiceFile(std::string_view name) const { return voiceFileIndex_.Find(voiceFiles_, name); }
    int FindLabel(std::string_view name) const { return labelIndex_.Find(labels_, name, &CTextItem::text); }
    int FindNamedValue(std::string_view text) const
    {
        return namedValueIndex_.Find(namedValues_, text, &CTextItem::text);
    }

    // Settings.
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& LumoCode() const { return lumoCode_; }
    const std::string& CpuType() const { return cpuType_; } // of the [DEVICE] model
    const std::string& DeviceName() const { return deviceName_; }
    const std::string& AsmPath() const { return asmPath_; }
    const std::string& DeviceIniName() const { return deviceIniName_; }
    const std::string& TestModeFile() const { return testModeFile_; }
    void SetTestModeFile(std::string path) { testModeFile_ = std::move(path); }
    const std::string& CurrentLabel() const { return currentLabel_; }
    const std::array<uint8_t, 4>& RandomSettings() const { return randomSettings_; }
    CFamilyGenerator* Generator() const { return generator_.get(); }
    int CurrentColumn() const { return currentColumn_; }
    bool BlockOpen() const { return blockOpen_; }

    // Record lists.
    std::vector<CVoiceFile>& GetVoiceFileList() { return voiceFiles_; }
    std::vector<COutputState>& GetSdFileList() { return sdFiles_; }
    std::vector<CInputState>& GetInputStateList() { return inputStates_; }
    std::vector<COutputState>& GetOutputStateList() { return outputStates_; }
    std::vector<CMacroState>& GetMacroStateList() { return macroStates_; }
    std::vector<CEventEntry>& GetWaveMarkList() { return waveMarks_; }
    PathList& GetPathList() { return paths_; }
    std::vector<CTextItem>& GetNamedValueList() { return namedValues_; }
    std::vector<CTextItem>& GetLabelList() { return labels_; }
    // The LOCATE_ labels that the commands declare, in the order of the
    // commands: mostly noted while the sections were split.
    struct LocateDeclaration {
        std::string_view name; // into its command's text
        int line;
    };
    const std::vector<LocateDeclaration>& LocateDeclarations();
    // R_0, F_0, R_1, F_1, ...: two tables per trigger position.
    std::vector<std::vector<TriggerEntry>>& GetTriggerTableList() { return triggerTables_; }
    std::vector<CDeviceEntry>& GetDeviceList() { return devices_; }
    PathList& GetGeneratedPathList() { return generatedPaths_; }
    std::vector<CAsmMacro>& GetAsmMacroList() { return asmMacros_; }
    std::vector<CTextItem>& GetAsmLineList() { return asmLines_; }
    CommandList& GetCommandList() { return commands_; }
    std::vector<CTextItem>& GetTriggerList() { return triggers_; }
    std::vector<CTextItem>& GetSpeakerTypeList() { return speakerTypes_; }

private:
    friend class SectionSplit;
    int WriteReport(CrLfFileOutput& log, int result);
    int CloseReport(CrLfFileOutput& log, int result);
    void ReportOutputFailure(const CrLfFileOutput& output, const std::string& path);
    void ReportLogFailure(const CrLfFileOutput& log);
    void ReleaseLists();
    // ApproachCommand past the last command of the near path.
    void MovePathNear(int i);
    // The road of the voice families (voice_family_checks.cpp): the model
    // values their generator starts from, and its checks in place of the
    // compiler's; false after errors.
    void PrepareVoiceFamilyModel();
    bool RunVoiceFamilyChecks();
    // Counted and put among the errors at `at`, in their order.
    void ReportReadErrors(const std::vector<SourceReader::Error>& errors, size_t at);
    void FreeSourceLines();
    void ParseEventLine(std::string_view token, int line, LineTokenizer& rest, std::vector<CEventEntry>& events,
                        bool (*isValidName)(std::string_view), const char* nameError);
    bool CheckOlderVoiceFile(const std::string& name, int line);
    void ParseConfigureLineOld(std::string_view token);

    std::filesystem::path baseFolder_;
    GeneratorFactory generatorFactory_;

    std::vector<SourceLine> sourceLines_;
    TextArena sourceText_; // the prepared lines, handed on to commands_ once the sections are split
    // While the section split takes the lines of sourceText_: commands view
    // the words of a line there instead of copies.
    bool linesAdopted_ = false;
    // While the section split runs, a path defined inside an open block is
    // checked for a redefinition later (SettlePaths), with the others.
    bool pathChecksWait_ = false;
    bool pathsWaiting_ = false; // paths_ ends with paths not checked yet
    std::vector<size_t> continuedPaths_; // the waiting paths that continuation lines followed, in order
    std::vector<CVoiceFile> voiceFiles_;
    std::vector<COutputState> sdFiles_;
    std::vector<CInputState> inputStates_;
    std::vector<COutputState> outputStates_;
    std::vector<CMacroState> macroStates_;
    std::vector<CEventEntry> waveMarks_;
    PathList paths_;
    size_t pathNear_ = 0;  // see ApproachCommand: the first path whose commands do not end before the pass
    int pathNearLast_ = 0; // the last command of that path
    std::vector<CTextItem> errors_;
    std::vector<CTextItem> namedValues_;
    std::vector<CTextItem> labels_;
    std::vector<std::vector<TriggerEntry>> triggerTables_;
    std::optional<platform::IniSnapshot> deviceSettings_; // the read of the settings file that devices_ views
    std::vector<CDeviceEntry> devices_;
    PathList generatedPaths_;
    std::vector<CAsmMacro> asmMacros_;
    std::vector<CTextItem> asmLines_;
    CommandList commands_;
    std::vector<LocateDeclaration> locateDeclarations_; // in the order of their commands
    size_t notedCommands_ = 0; // the commands that NoteLocateLabels has seen
    std::vector<CTextItem> triggers_;
    std::vector<CTextItem> speakerTypes_;
    OlderSectionLists older_;

    mutable NameIndex pathIndex_;
    mutable NameIndex inputStateIndex_;
    mutable NameIndex outputStateIndex_;
    mutable NameIndex macroStateIndex_;
    mutable NameIndex asmMacroIndex_;
    mutable NameIndex sdFileIndex_;
    mutable NameIndex voiceFileIndex_;
    mutable NameIndex labelIndex_;
    mutable NameIndex namedValueIndex_;

    std::unique_ptr<CFamilyGenerator> generator_;
    CommandEncoder* commandEncoder_ = nullptr;
    std::string sourcePath_;
    std::string deviceName_;
    std::array<uint8_t, 4> randomSettings_{};
    std::string deviceIniName_;
    std::string asmPath_;
    std::string logPath_;
    std::string testModeFile_;
    std::string programFolder_;
    std::string lumoCode_;
    std::string cpuType_;
    bool blockOpen_ = true;
    int errorCount_ = 0;
    int currentColumn_ = 1;
    bool deviceDefined_ = false;
    std::string currentLabel_;
    DefinitionLine definitionLine_; // every definition line is read into it, reusing its item list
    bool letListsGo_ = false;
    ListRelease listRelease_;
};

} // namespace lubrik
