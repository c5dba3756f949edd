// The code generator of the TM37, TM380 and TM383 voice families: one
// implementation on the family generator interface, told apart by the
// family's traits row (family_traits.h). The families themselves are the
// thin classes of family_generators.h.
#pragma once

#include "generator/family_generator.h"
#include "generator/generator_class.h"
#include "output/text_output.h"
#include "pathcode/command_text_memo.h"
#include "records/command_list.h"
#include "records/records.h"
#include "records/repeat_body_memo.h"
#include "tm3x/encoder_chain.h"
#include "tm3x/family_traits.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

class CCompiler;

class Tm3xGenerator : public CFamilyGenerator {
public:
    static constexpr size_t kKindCount = 33; // kinds 0 to 32; 0 has no handler
    using HandlerTable = CommandHandlerTable<Tm3xGenerator, kKindCount>;
    using TriggerRow = std::vector<TriggerEntry>;

    ~Tm3xGenerator() override;

    virtual const GeneratorClass& GetRuntimeClass() const = 0;

    // Slots of CFamilyGenerator.
    int CheckKeys(int directFlag, int count) override;
    int CheckRandom(uint32_t ranges) override;
    void SetOutput(TextOutput& asmOutput, const std::string& folder) override;
    void CheckCommands() override;
    int Generate() override;
    int GetErrorCount() override { return errorCount; }
    bool DispatchCommand(int kind, std::string_view code, TextOutput& output) override
    {
        return handlers.Run(*this, kind, code, output);
    }
    const HandlerTable& Handlers() const { return handlers; }

    // Checks that the input states name defined paths within the key count,
    // then builds the trigger rows; 1 when nothing was wrong.
    int CheckStatesAndTriggers();

    // Look-ups by exact name. FindPath: -1 for an empty name or X, else the
    // path's 1-based number, 0 when none; the others 1-based, 0 when none.
    int FindPath(std::string_view name) const;
    int FindOutputState(std::string_view name) const;
    int FindLabel(std::string_view name) const;
    bool IsInputStateName(std::string_view name) const;
    bool IsAsmMacroName(std::string_view name) const;
    // The event number of the background command entry of that name, 0 when none.
    int FindNamedNumber(std::string_view name) const;
    // Appends P, O or L and the 1-based position of a path, output state or
    // label; false, and the reference as it was, for X and for names that
    // are no target.
    bool AppendTarget(std::string_view name, std::string& reference) const;
    // The name a reference designates, as its list holds it; nothing for an
    // index outside its list; a text that is no reference stays as it is.
    std::string_view TargetNameFromReference(std::string_view reference) const;
    // The same for a jump that is being written: an output state jumped to
    // is marked, so that its code is written with the background states.
    std::string_view JumpTargetName(std::string_view reference);
    int GetError(int index, int& line, std::string& text) const;

    // Operands: a Lu number literal (-1 when malformed) and a memory
    // variable of the family (Mn or Mn(b)).
    static int ParseNumber(std::string_view text);
    bool IsMemoryVariable(std::string_view text) const;
    // A key TRn (n from 1 to the key count) or a port or pin of the model.
    bool IsInputName(std::string_view text) const;

    // Encoders: (source line, command text, code) -> the length of the
    // encoded command; 0 when the text is not theirs or after a reported error.
    int EncodeVariableLogic(int line, std::string_view text, std::string& code);  // 3: Mi=a, Mi=a op b
    int EncodeVariableJump(int line, std::string_view text, std::string& code);   // 4: Mi?v:target
    int EncodeVariableSwitch(int line, std::string_view text, std::string& code); // 10: Mi:[t1/t2/...]
    int EncodeInvert(int line, std::string_view text, std::string& code);         // 17: .INV.Mi
    int EncodeRandom(int line, std::string_view text, std::string& code);      // 22, 23: RANDr?v:target, RANDr:[...]
    int EncodeLevelJump(int line, std::string_view text, std::string& code);   // 5, 12: TRn?H:target, Pn.b?L:target
    int EncodePortRead(int line, std::string_view text, std::string& code);    // 28: Mi=Pn
    int EncodeFreqTempoVol(int line, std::string_view text, std::string& code); // 15: FREQ=fK, TEMPO=t, VOL=v
    // 15 for the two-channel family: the compiler's FREQ=, TEMPO= and VOL=,
    // without a tempo of 0.
    static int EncodeChannelSetting(int line, std::string_view text, std::string& code);
    int EncodeOutputStateCall(int line, std::string_view text, std::string& code); // 31, or 19 inside a state
    int EncodePortJump(int line, std::string_view text, std::string& code);    // 12: Pn?[abcd]:target or :[...]
    int EncodePortOutput(int line, std::string_view text, std::string& code);  // 20: Pn=v, Pn.b=v, Pn=[abcd]
    int EncodeInputStateName(int line, std::string_view text, std::string& code); // 1
    int EncodePathName(int line, std::string_view text, std::string& code);       // 19: a path, X or nothing
    int EncodeLocate(int line, std::string_view text, std::string& code);     // 18: LOCATE_name
    int EncodeAsmCall(int line, std::string_view text, std::string& code);    // 30: an [ASM] block's name
    int EncodeJump(int line, std::string_view text, std::string& code);       // 19: JUMP_label or a label
    int EncodeDelay(int line, std::string_view text, std::string& code);      // 6: DELAY(s.fff)
    int EncodeStop(int line, std::string_view text, std::string& code);       // 11, 14, 25: STOP, STOP_P, STOP_O
    int EncodeRepeat(int line, std::string_view text, std::string& code);     // 26, 27: n*[c1/c2/...], n*command
    int EncodeVoice(int line, std::string_view text, std::string& code);      // 9, 13: a voice, with an option
    int EncodeBracketVoice(int line, std::string_view text, std::string& code); // [voice]
    int EncodeBackgroundVoice(int line, std::string_view text, std::string& code); // 16: {voice}
    int EncodeBackgroundCommand(int line, std::string_view text, std::string& code); // 21: {state}O; 8: {path}P
    // The label text of a voice file named or given as #n (LU0006 for an
    // n outside the list); nothing when there is none.
    std::optional<std::string> LookUpVoice(std::string_view name);

    // The command pass: encodes every command of the paths and states
    // through the family's chain of encoders.
    void EncodeAllCommands();
    int EncodeCommand(int line, std::string_view text, std::string& code);
    // True when the code, answered without a message, is what its text gives
    // wherever the pass stands in the same state as now.
    bool CodeFollowsFromText(std::string_view code) const;
    void CollectLocateLabels();
    void CheckOutputStates();
    void CheckPaths();

    // .ASM passes.
    void WriteAsmHeader();
    void EmitVoiceTable();
    void EmitTriggerBlocks();
    void EmitAsmMacroBlocks();
    // Every path, then the background section.
    void EmitPaths();
    // The output states used in the background or jumped to and the
    // dispatch on the background event, after the rest of the program.
    void EmitBackgroundCode();
    // Writes, in list order, each marked output state not written yet,
    // until the states just written jump to no further one.
    void EmitJumpedOutputStates(TextOutput& out);

    // Command handlers: (encoded command, output).
    void EmitInputStateSwitch(std::string_view code, TextOutput& out); // 1
    void EmitJumpToName(std::string_view code, TextOutput& out);       // 2
    void EmitVariableAssign(std::string_view code, TextOutput& out);   // 3
    void EmitVariableTest(std::string_view code, TextOutput& out);     // 4
    void EmitTriggerInputTest(std::string_view code, TextOutput& out); // 5
    void EmitDelay(std::string_view code, TextOutput& out);            // 6
    void EmitEndJump(std::string_view code, TextOutput& out);          // 7
    void EmitEnterCall(std::string_view code, TextOutput& out);        // 8
    void EmitVoicePlay(std::string_view code, TextOutput& out);        // 9
    void EmitVariableSwitch(std::string_view code, TextOutput& out);   // 10
    void EmitStopCommand(std::string_view code, TextOutput& out);      // 11, 14, 24, 25
    void EmitPortInputTest(std::string_view code, TextOutput& out);    // 12
    void EmitVoicePlayWithOption(std::string_view code, TextOutput& out); // 13
    void EmitFreqTempoVol(std::string_view code, TextOutput& out);     // 15
    void EmitBackgroundVoicePlay(std::string_view code, TextOutput& out); // 16
    void EmitVariableInvert(std::string_view code, TextOutput& out);   // 17
    void EmitLabel(std::string_view code, TextOutput& out);            // 18
    void EmitPathJump(std::string_view code, TextOutput& out);         // 19
    void EmitPortOutput(std::string_view code, TextOutput& out);       // 20
    void EmitBackgroundCommand(std::string_view code, TextOutput& out); // 21
    void EmitRandomTest(std::string_view code, TextOutput& out);       // 22
    void EmitRandomSwitch(std::string_view code, TextOutput& out);     // 23
    void EmitRepeat(std::string_view code, TextOutput& out);           // 26, 27
    void EmitPortToVariable(std::string_view code, TextOutput& out);   // 28
    void EmitTail(std::string_view code, TextOutput& out);             // 29
    void EmitAsmMacroCall(std::string_view code, TextOutput& out);     // 30
    void EmitOutputStateCall(std::string_view code, TextOutput& out);  // 31
    void EmitSpecialCommand(std::string_view code, TextOutput& out);   // 32

    // What the checks left for the later passes.
    int DirectKeys() const { return directKeys; } // 0 scan, 1 direct, 2 mixed
    int KeyCount() const { return keyCount; }     // -1: not set
    const std::array<int8_t, 4>& RandomFlags() const { return randomFlags; }
    // R_0, F_0, R_1, F_1, ... R_15, F_15: the paths of each trigger edge by state.
    const std::vector<TriggerRow>& TriggerRows() const { return triggerRows; }

    // Counts the error and adds it to the compiler's list; line 0: the whole script.
    void ReportError(int line, std::string text);

protected:
    Tm3xGenerator(CCompiler& compiler, const Tm3xTraits& traits, const std::string& codeTemplate,
                  const std::string& deviceName);

private:
    const Tm3xTraits& traits;
    const EncoderChain chain;
    CCompiler* compiler;
    // Everything goes to the .ASM through this output, which counts its
    // lines, so that the .DBG can name the line on which the code of each
    // command begins.
    TextOutput* asmOut = nullptr;
    // Where the text being written lands: the output that takes it and the
    // .ASM lines before that output's first line (the background section is
    // written aside and appended).
    const TextOutput* placeCounter = nullptr;
    long placeOffset = 0;
    // The record lists belong to the compiler; the generator only uses them.
    std::vector<CVoiceFile>* voiceFiles;
    std::vector<CInputState>* inputStates;
    std::vector<COutputState>* outputStates;
    PathList* paths;
    std::vector<CTextItem>* backgroundCommands;
    std::vector<CTextItem>* labels;
    PathList* extraPaths;
    std::vector<CAsmMacro>* asmMacros;
    CommandList* commands;
    std::vector<CTextItem>* asmLines;
    std::vector<CTextItem>* triggers;
    std::string deviceName;
    std::string codeTemplate;
    int directKeys = 0;
    int keyCount = -1;
    int errorCount = 0;
    int loopLabelCount = 0;
    int backgroundCommandCount = 0;
    std::array<int8_t, 4> randomFlags{};
    std::vector<TriggerRow> triggerRows;
    RepeatBodyMemo repeatBodies;
    // By output state: its code has been written.
    std::vector<bool> statesWritten;
    // A command's text written aside, its line ends and the RAM page it
    // leaves (kPageUntouched when it selects none); or the mark of a call
    // whose text does not follow from its code, which its handler writes.
    struct KeptText {
        static constexpr int kPageUntouched = INT_MIN;
        std::string text;
        long lines = 0;
        int pageAfter = kPageUntouched;
        bool handlerWrites = false;
    };
    CommandTextMemo<KeptText> commandTexts;
    std::string programFolder;
    HandlerTable handlers;

    void ApplyModel();
    void FillHandlerTable();
    // The call level of background code: 3, or 2 on a model with only two levels.
    int BackgroundCodeCallLevel() const;
    std::string_view PathName(int number) const;
    void EmitTriggerDispatch(char edge, const TriggerRow& row, int trigger);
    // The 4-bit literal of a number operand; any other operand (a variable) as it stands.
    static std::string_view LiteralOrName(std::string_view operand);
    // Loads the source on the page and jumps to entry i of the counted
    // reference list when it holds i.
    void EmitSwitch(int page, std::string_view source, std::string_view countedReferences, TextOutput& out);
    // Reads the key group into A: from its port, or by driving the group
    // and reading the scan port.
    void ReadKeyGroup(int group, bool direct, TextOutput& out);
    // Runs the handlers of the commands first to last (1-based); answers the
    // kind of the last one, 0 when there is none or it has no code. A
    // command keeps the .ASM line of the first place its code is written;
    // the commands of a path also go to the debugger's lists.
    enum class Placement { Nested, PathCommands };
    int DispatchRange(int first, int last, TextOutput& out, Placement placement = Placement::Nested);
    // Runs the handler of one command, or copies the text that the same code
    // wrote before in the same state where its kind's text follows from
    // those alone (command_texts.cpp). Answers the line ends of a copied
    // text, -1 when the handler wrote and the output must count.
    long WriteCommand(int kind, std::string_view code, TextOutput& out);
    // An output-state call writes the state's commands: its text follows
    // from its code when theirs follow from their codes.
    bool CallTextFollowsFromCode(std::string_view code) const;
    // The .ASM line on which the next text of the current stream begins; 0
    // without an output.
    long NextAsmLine() const;
    // Runs the handlers of the commands packed one after another in `codes`.
    int DispatchPacked(std::string_view codes, TextOutput& out);
    // The voices play on two channels: the two-channel family of a
    // two-channel generator.
    bool PlaysTwoChannels() const;

    // Operands of the encoders.
    bool IsVariableOrNibble(std::string_view text) const;
    // A port that offers two pins to the port commands.
    bool IsNarrowPort(std::string_view port) const;
    bool IsUnsupportedInputPort(std::string_view name) const;
    // Reports a switch of more than 16 targets; false then.
    bool TargetCountFits(int line, size_t count);
    // Reports a port that takes no output (the port name without its pin); false then.
    bool AcceptsOutput(int line, std::string_view port);
    // Reports the first family rule that a port pattern breaks; false then.
    bool PatternFits(int line, std::string_view port, std::string_view pattern);
    // The voice play of the two-channel family: Wave@1 or Wave@1+Wave@2.
    int EncodeChannelVoice(int line, std::string_view text, std::string& code);
    // Appends the body of a repeat to the command and extra-path lists;
    // its 1-based number, or 0 when it can't be numbered.
    size_t AddRepeatBody(const std::vector<std::string>& codes);
    // The same with the codes of an earlier body of the same group.
    size_t ShareRepeatBody(const CPath& earlier);
    size_t EndRepeatBody(int first);
    void EmitKeyEquates(TextOutput& out);
    // The background dispatch of one register or of two levels.
    void EmitBackgroundDispatch(TextOutput& out);
};

} // namespace lubrik
