// The code generator of the TM37, TM380 and TM383 voice families: one
// implementation on the family generator interface, told apart by the
// family's traits row (family_traits.h). The families themselves are the
// thin classes of family_generators.h.
#pragma once

#include "generator/family_generator.h"
#include "generator/generator_class.h"
#include "output/text_output.h"
#include "records/records.h"
#include "tm3x/family_traits.h"

#include <array>
#include <cstdint>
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

    ~Tm3xGenerator() override = default;

    virtual const GeneratorClass& GetRuntimeClass() const = 0;

    // Slots of CFamilyGenerator.
    int CheckKeys(int directFlag, int count) override;
    int CheckRandom(uint32_t ranges) override;
    void SetOutput(TextOutput& asmOutput, const std::string& folder) override;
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
    // P, O or L and the 1-based position of a path, output state or label;
    // false for X and for names that are no target.
    bool ResolveTarget(std::string_view name, std::string& reference) const;
    // The name a reference designates; nothing for an index outside its
    // list; a text that is no reference stays as it is.
    std::string TargetNameFromReference(std::string_view reference) const;
    int GetError(int index, int& line, std::string& text) const;

    // Operands: a Lu number literal (-1 when malformed) and a memory
    // variable of the family (Mn or Mn(b)).
    static int ParseNumber(std::string_view text);
    bool IsMemoryVariable(std::string_view text) const;

    // .ASM passes.
    void EmitTriggerBlocks();
    void EmitAsmMacroBlocks();

    // Command handlers: (encoded command, output).
    void EmitInputStateSwitch(std::string_view code, TextOutput& out); // 1
    void EmitJumpToName(std::string_view code, TextOutput& out);       // 2
    void EmitVariableAssign(std::string_view code, TextOutput& out);   // 3
    void EmitVariableTest(std::string_view code, TextOutput& out);     // 4
    void EmitTriggerInputTest(std::string_view code, TextOutput& out); // 5
    void EmitDelay(std::string_view code, TextOutput& out);            // 6
    void EmitEndJump(std::string_view code, TextOutput& out);          // 7
    void EmitEnterCall(std::string_view code, TextOutput& out);        // 8
    void EmitVariableSwitch(std::string_view code, TextOutput& out);   // 10
    void EmitVariableInvert(std::string_view code, TextOutput& out);   // 17
    void EmitLabel(std::string_view code, TextOutput& out);            // 18
    void EmitPathJump(std::string_view code, TextOutput& out);         // 19
    void EmitRandomTest(std::string_view code, TextOutput& out);       // 22
    void EmitRandomSwitch(std::string_view code, TextOutput& out);     // 23
    void EmitPortToVariable(std::string_view code, TextOutput& out);   // 28
    void EmitAsmMacroCall(std::string_view code, TextOutput& out);     // 30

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
    CCompiler* compiler;
    TextOutput* asmOut = nullptr;
    // Background code is collected here and follows the rest of the .ASM.
    StringOutput backgroundOut;
    // The record lists belong to the compiler; the generator only uses them.
    std::vector<CVoiceFile>* voiceFiles;
    std::vector<CInputState>* inputStates;
    std::vector<COutputState>* outputStates;
    std::vector<CPath>* paths;
    std::vector<CTextItem>* backgroundCommands;
    std::vector<CTextItem>* labels;
    std::vector<CPath>* extraPaths;
    std::vector<CAsmMacro>* asmMacros;
    std::vector<CCommand>* commands;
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
    std::string programFolder;
    HandlerTable handlers;

    void ApplyModel();
    void FillHandlerTable();
    // The call level of background code: 3, or 2 on a model with only two levels.
    int BackgroundCodeCallLevel() const;
    std::string PathName(int number) const;
    void EmitTriggerDispatch(char edge, const TriggerRow& row, int trigger);
    // The 4-bit literal of a number operand; any other operand (a variable) as it stands.
    static std::string_view LiteralOrName(std::string_view operand);
    // Loads the source on the page and jumps to entry i of the counted
    // reference list when it holds i.
    void EmitSwitch(int page, std::string_view source, std::string_view countedReferences, TextOutput& out);
    // Reads the key group into A: from its port, or by driving the group
    // and reading the scan port.
    void ReadKeyGroup(int group, bool direct, TextOutput& out);
};

} // namespace lubrik
