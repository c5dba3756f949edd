// The frame of the voice-family generator: construction, the handler table,
// the output and the error report.
#include "tm3x/tm3x_generator.h"

#include "commands/encoded_command.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/no_case.h"

namespace lubrik {

// The generator keeps pointers to the compiler's lists and a reference to the traits row, so both
// must outlive it. ApplyModel reads the traits and the template name, which the initializer list
// has set by then.
Tm3xGenerator::Tm3xGenerator(CCompiler& owner, const Tm3xTraits& family, const std::string& templateName,
                             const std::string& device)
    : CFamilyGenerator(owner), traits(family), chain(family.chain), compiler(&owner),
      voiceFiles(&owner.GetVoiceFileList()), inputStates(&owner.GetInputStateList()),
      outputStates(&owner.GetOutputStateList()),
      paths(&owner.GetPathList()), backgroundCommands(&owner.GetNamedValueList()), labels(&owner.GetLabelList()),
      extraPaths(&owner.GetGeneratedPathList()), asmMacros(&owner.GetAsmMacroList()),
      commands(&owner.GetCommandList()), asmLines(&owner.GetAsmLineList()), triggers(&owner.GetTriggerList()),
      deviceName(device), codeTemplate(templateName)
{
    ApplyModel();
    FillHandlerTable();
}

Tm3xGenerator::~Tm3xGenerator()
{
    // The writers of the compile must not keep writing once the generator is gone.
    CompileContext& context = Context();
    // The shared stream is cleared just when it is still the one set by SetOutput; one that was
    // installed since then stays in place.
    if (asmOut && context.asmStream == asmOut)
        context.asmStream = nullptr;
}

void Tm3xGenerator::ApplyModel()
{
    CompileContext& context = Context();
    ModelSettings& model = context.model;
    model.ioPinCount = traits.ioPinCount;
    // The larger or smaller count for mixed keys applies when the family has such a mode and the
    // context has selected it; otherwise the family's plain count holds.
    model.variableCount =
        traits.mixedKeys && context.mixedKeyMode == 1 ? traits.mixedVariableCount : traits.variableCount;
    // The first rule whose prefix fits wins, so in the traits a longer prefix must stand before a
    // shorter one that it begins with. When none fits, the family's pin count set above remains.
    for (const ModelRule& rule : traits.models) {
        bool matches = rule.ignoreCase ? platform::StartsWithNoCase(codeTemplate, rule.prefix)
                                       : StartsWith(codeTemplate, rule.prefix);
        if (!matches)
            continue;
        model.ioPinCount = rule.ioPinCount;
        if (rule.fvOnP2) {
            model.fvSupport = 1;
            model.fvPortMask = 1 << 2;
        }
        break;
    }
    // The ports of the model: those with outputs, those with pins to test.
    model.portMask = 0;
    // This has to follow the rules, because the pin count they settle decides which ports the
    // model has. Each port digit sets the bit of its number: ports 1 and 2 give a mask of 6.
    for (char digit : traits.PortsOf(model.ioPinCount))
        model.portMask |= 1 << (digit - '0');
    // With a port mask of 6 and a notOutputPorts of 2, port 1 drops out and 4 remains, which is
    // port 2.
    model.outputPortMask = model.portMask & ~traits.notOutputPorts;
    model.testPortMask = model.portMask & ~traits.unsupportedInputPorts;
    // A direct key takes a pin of its own, so the final pin count is also the limit for the keys.
    model.maxDirectKeys = model.ioPinCount;
}

// Ties each command kind that the encoders write to the method that turns it into assembler text;
// DispatchCommand goes through this table. A new kind needs an entry here and, above 32, a larger
// kKindCount. Kinds that share a handler reach the same method, which gets the whole encoded
// command.
void Tm3xGenerator::FillHandlerTable()
{
    handlers.Set({1}, &Tm3xGenerator::EmitInputStateSwitch);
    handlers.Set({2}, &Tm3xGenerator::EmitJumpToName);
    handlers.Set({3}, &Tm3xGenerator::EmitVariableAssign);
    handlers.Set({4}, &Tm3xGenerator::EmitVariableTest);
    handlers.Set({5}, &Tm3xGenerator::EmitTriggerInputTest);
    handlers.Set({6}, &Tm3xGenerator::EmitDelay);
    handlers.Set({7}, &Tm3xGenerator::EmitEndJump);
    handlers.Set({8}, &Tm3xGenerator::EmitEnterCall);
    handlers.Set({9}, &Tm3xGenerator::EmitVoicePlay);
    handlers.Set({10}, &Tm3xGenerator::EmitVariableSwitch);
    handlers.Set({11, 14, 24, 25}, &Tm3xGenerator::EmitStopCommand);
    handlers.Set({12}, &Tm3xGenerator::EmitPortInputTest);
    handlers.Set({13}, &Tm3xGenerator::EmitVoicePlayWithOption);
    handlers.Set({15}, &Tm3xGenerator::EmitFreqTempoVol);
    handlers.Set({16}, &Tm3xGenerator::EmitBackgroundVoicePlay);
    handlers.Set({17}, &Tm3xGenerator::EmitVariableInvert);
    handlers.Set({18}, &Tm3xGenerator::EmitLabel);
    handlers.Set({19}, &Tm3xGenerator::EmitPathJump);
    handlers.Set({20}, &Tm3xGenerator::EmitPortOutput);
    handlers.Set({21}, &Tm3xGenerator::EmitBackgroundCommand);
    handlers.Set({22}, &Tm3xGenerator::EmitRandomTest);
    handlers.Set({23}, &Tm3xGenerator::EmitRandomSwitch);
    handlers.Set({26, 27}, &Tm3xGenerator::EmitRepeat);
    handlers.Set({28}, &Tm3xGenerator::EmitPortToVariable);
    handlers.Set({29}, &Tm3xGenerator::EmitTail);
    handlers.Set({30}, &Tm3xGenerator::EmitAsmMacroCall);
    handlers.Set({31}, &Tm3xGenerator::EmitOutputStateCall);
    handlers.Set({32}, &Tm3xGenerator::EmitSpecialCommand);
}

void Tm3xGenerator::SetOutput(TextOutput& asmOutput, const std::string& folder)
{
    asmOut = &asmOutput;
    // Text goes straight to the .ASM at first, so the output counts its own lines and nothing
    // precedes it; both values change together when a section is written aside.
    placeCounter = &asmOutput;
    placeOffset = 0;
    // The shared writers (the wave-mark handlers) write into it too.
    Context().asmStream = &asmOutput;
    programFolder = folder;
}

long Tm3xGenerator::NextAsmLine() const
{
    return placeCounter ? placeOffset + placeCounter->LineEnds() + 1 : 0;
}

void Tm3xGenerator::ReportError(int line, std::string text)
{
    // This count covers the errors that pass through here and is what GetErrorCount answers; the
    // message itself goes to the compiler's list, from which GetError reads.
    ++errorCount;
    compiler->AddError(line, std::move(text));
}

int Tm3xGenerator::GetError(int index, int& line, std::string& text) const
{
    return compiler->GetError(index, line, text);
}

int Tm3xGenerator::BackgroundCodeCallLevel() const
{
    // Both conditions are needed: a family with the two-level trait still gets 3 on its models
    // with more pins.
    return traits.twoLevelTwoPinModel && Context().model.ioPinCount == 2 ? 2 : 3;
}

} // namespace lubrik
