// The code generator of the TQ40K voice controllers: the only generator the
// compile driver creates. It encodes every command of the script during the
// driver's checks and later writes the .ASM body through its handler table.
#pragma once

#include "generator/command_encoder.h"
#include "generator/family_generator.h"
#include "output/text_output.h"
#include "records/command_list.h"
#include "records/records.h"
#include "records/repeat_body_memo.h"
#include "tq40k/handlers/in_place_line.h"
#include "tq40k/handlers/written_text.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lubrik {

class CCompiler;

class CTQ40K : public CFamilyGenerator, public CommandEncoder {
public:
    static constexpr size_t kKindCount = 44;
    using HandlerTable = CommandHandlerTable<CTQ40K, kKindCount>;

    CTQ40K(CCompiler& compiler, const std::string& lumoCode, const std::string& deviceName);
    ~CTQ40K() override;

    // Slots of CFamilyGenerator.
    void SetOutput(TextOutput& asmOutput, const std::string& programFolder) override;
    // The whole .ASM body; the path code, background and wave-mark writers
    // it calls are in pathcode/path_code.h.
    int Generate() override;
    int GetErrorCount() override { return errorCount; }
    void SetTestModeFile(const std::string& path) override { testModeFile = path; }
    void SetDeviceIniPath(const std::string& path) override { deviceIniPath = path; }
    bool DispatchCommand(int kind, std::string_view code, TextOutput& output) override
    {
        return handlers.Run(*this, kind, code, output);
    }
    // A command's text written once stands for the same code written again
    // in the same state; the line ends are known without counting.
    long WriteCommandAt(int kind, std::string_view code, TextOutput& output, long line) override;

    // The command translator: the first encoder of the chain that accepts
    // the text wins; a text nobody takes gets LU0141 unless one of our own
    // encoders already reported why.
    int EncodeCommand(int line, std::string_view text, std::string& code) override;
    bool CodeFollowsFromText(std::string_view code) const override;

    // Adds the text to the compiler's error list; callers count errorCount first.
    int AddGeneratorError(int line, std::string text);

    const HandlerTable& Handlers() const { return handlers; }
    // Runs the handler of a nested command (repeat, macro, output-state and
    // archive bodies) on the given output; empty codes write nothing.
    void RunNestedCommand(std::string_view code, TextOutput& output) { handlers.Dispatch(*this, code, output); }
    // Notes where a command written in place begins; the line counts in the
    // text it is written into, the .ASM or a repeat body written aside.
    void NoteInPlaceLine(const InPlaceLine& note);

    // The .ASM as the writers see it (set by SetOutput); it counts its line
    // ends, so AsmLinesWritten() + 1 is the line the next text begins.
    TextOutput& AsmOut() { return *asmOut; }
    long AsmLinesWritten() const { return asmOut ? asmOut->LineEnds() : 0; }
    bool TestMode() const { return testMode != 0; }
    const std::string& DeviceName() const { return deviceName; }
    const std::string& CodeTemplate() const { return codeTemplate; }
    const std::string& TestModeFile() const { return testModeFile; }
    const std::string& DeviceIniPath() const { return deviceIniPath; }

    // .ASM generation (the header, the test block, the [ASM] macros).
    void WriteAsmHeader();
    void WriteTestModeBlock();
    void WriteAsmMacros();

    // Command encoders of the generator; each answers the length, or 0 when
    // the text is not its command or is faulty.
    int EncodeOutputStateName(int line, std::string_view text, std::string& code);
    int EncodeRandomCommand(int line, std::string_view text, std::string& code);
    int EncodeDelayCommand(int line, std::string_view text, std::string& code);
    int EncodeRepeatGroup(int line, std::string_view text, std::string& code);
    int EncodeRepeatVoice(int line, std::string_view text, std::string& code);
    int EncodePwmCommand(int line, std::string_view text, std::string& code);
    int EncodeProductionTestMode(int line, std::string_view text, std::string& code);
    // True when the device cannot use PWMIO channel n.
    bool HasNoPwmIo(int channel) const;

    // Command handlers: (encoded command, output). Kinds that share a
    // handler are told apart by the first byte.
    void OnInputState(std::string_view code, TextOutput& out);          // 1
    void OnJumpLabel(std::string_view code, TextOutput& out);           // 2
    void OnVariableAssign(std::string_view code, TextOutput& out);      // 3
    void OnVariableTest(std::string_view code, TextOutput& out);        // 4
    void OnKeyTest(std::string_view code, TextOutput& out);             // 5
    void OnDelay(std::string_view code, TextOutput& out);               // 6
    void OnEnd(std::string_view code, TextOutput& out);                 // 7
    void OnBackgroundPath(std::string_view code, TextOutput& out);      // 8
    void OnPlayVoice(std::string_view code, TextOutput& out);           // 9
    void OnVariableSwitch(std::string_view code, TextOutput& out);      // 10
    void OnStop(std::string_view code, TextOutput& out);                // 11, 14, 24, 25, 33
    void OnPortPatternTest(std::string_view code, TextOutput& out);     // 12
    void OnPlayVoiceWithOption(std::string_view code, TextOutput& out); // 13
    void OnToneSetting(std::string_view code, TextOutput& out);         // 15
    void OnBackgroundVoice(std::string_view code, TextOutput& out);     // 16
    void OnInvert(std::string_view code, TextOutput& out);              // 17
    void OnLocate(std::string_view code, TextOutput& out);              // 18
    void OnJump(std::string_view code, TextOutput& out);                // 19
    void OnPortOutput(std::string_view code, TextOutput& out);          // 20
    void OnBackgroundOutputState(std::string_view code, TextOutput& out); // 21
    void OnRandomTest(std::string_view code, TextOutput& out);          // 22
    void OnRandomSwitch(std::string_view code, TextOutput& out);        // 23
    void OnRepeat(std::string_view code, TextOutput& out);              // 26, 27
    void OnReadPort(std::string_view code, TextOutput& out);            // 28
    void OnTail(std::string_view code, TextOutput& out);                // 29
    void OnAsmMacro(std::string_view code, TextOutput& out);            // 30
    void OnOutputState(std::string_view code, TextOutput& out);         // 31
    void OnSpecialCommand(std::string_view code, TextOutput& out);      // 32
    void OnRepeatVoice(std::string_view code, TextOutput& out);         // 34
    void OnPwmDuty(std::string_view code, TextOutput& out);             // 35
    void OnPwmFromVariable(std::string_view code, TextOutput& out);     // 36
    void OnPwmControl(std::string_view code, TextOutput& out);          // 37, 38, 40
    void OnWritePort(std::string_view code, TextOutput& out);           // 39
    void OnProductionTestMode(std::string_view code, TextOutput& out);  // 41
    void OnMacroState(std::string_view code, TextOutput& out);          // 42
    void OnSdFile(std::string_view code, TextOutput& out);              // 43

protected:
    // The record lists belong to the compiler; the generator only uses them.
    CCompiler* compiler = nullptr;
    TextOutput* asmOut = nullptr; // the counting .ASM output once SetOutput ran
    std::vector<CVoiceFile>* voiceFiles = nullptr;
    std::vector<COutputState>* sdFiles = nullptr;
    std::vector<COutputState>* outputStates = nullptr;
    std::vector<CMacroState>* macroStates = nullptr;
    PathList* extraPaths = nullptr;
    std::vector<CAsmMacro>* asmMacros = nullptr;
    CommandList* commands = nullptr;
    std::vector<CTextItem>* asmLines = nullptr;
    std::string deviceName;
    std::string codeTemplate;
    int errorCount = 0;
    int testMode = 0;
    HandlerTable handlers;
    std::string testModeFile;
    std::string deviceIniPath;

private:
    RepeatBodyMemo repeatBodies;

    // Texts written aside: of the repeat bodies by their keys, of single
    // path commands in the slot of their key's hash. While commands are
    // written aside, the in-place lines they note go with their text.
    std::unordered_map<std::string, WrittenText> repeatBodyTexts;
    CommandTextMemo<WrittenText> commandTexts;
    std::vector<InPlaceLine>* asideInPlaceLines = nullptr;
    std::string repeatBodyKey; // keeps its room
    std::string repeatGroupKey; // keeps its room

    const WrittenText& RepeatBodyTextOf(const CPath& body);
    // The extra path a repeat's code names and its count of rounds; null for
    // a code that names none or a count out of range.
    const CPath* RepeatBodyOf(std::string_view code, int& times) const;
    // What a repeat's text follows from (its kind, its count and its body's
    // codes), for the path command texts; false where it names no body.
    bool RepeatGroupKey(std::string_view code, std::string& key) const;
    // Writes the codes into `written` instead of the .ASM, with what the
    // writing leaves behind; the context stays as it was.
    void WriteAside(std::span<const std::string_view> codes, WrittenText& written);
    // Writes the text as if its codes were written here: their in-place
    // lines noted, the context left as they left it. `lineEnds` (before the
    // text, -1 while unknown) moves past it once known.
    void CopyWritten(const WrittenText& written, TextOutput& out, long& lineEnds);
    int EncodePwmDuty(int line, std::string_view text, int channel, std::string& code);
    int EncodePwmFromVariable(int line, std::string_view text, int channel, std::string& code);
    int EncodePwmEnable(int line, std::string_view text, int channel, std::string& code);
    int EncodePwmDisable(int line, std::string_view text, int channel, std::string& code);
    int EncodePwmPrescaler(int line, std::string_view text, int channel, std::string& code);
    int ReportCounted(int line, std::string text); // counts, reports, answers 0
    void FillHandlerTable();
};

} // namespace lubrik
