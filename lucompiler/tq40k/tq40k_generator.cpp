/*
 * Builds and tears down the TQ40K generator: it ties the generator to the compiler's record lists,
 * fills the table that maps command kinds to handlers, and connects the .ASM output. The
 * constructor fills the table, so commands can be dispatched from then on, but SetOutput must run
 * before AsmOut() is used. The error helpers at the end pass messages on to the compiler's list.
 */
#include "tq40k/tq40k_generator.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

// The lists are held by address, not copied, so records added later are seen here and the compiler
// must outlive the generator.
CTQ40K::CTQ40K(CCompiler& owner, const std::string& lumoCode, const std::string& device)
    : CFamilyGenerator(owner), compiler(&owner), voiceFiles(&owner.GetVoiceFileList()),
      sdFiles(&owner.GetSdFileList()), outputStates(&owner.GetOutputStateList()),
      macroStates(&owner.GetMacroStateList()), extraPaths(&owner.GetGeneratedPathList()),
      asmMacros(&owner.GetAsmMacroList()), commands(&owner.GetCommandList()), asmLines(&owner.GetAsmLineList()),
      deviceName(device), codeTemplate(lumoCode)
{
    FillHandlerTable();
}

CTQ40K::~CTQ40K()
{
    // The writers of the compile must not keep writing once the generator is gone.
    CompileContext& context = Context();
    // Cleared only while the context still points at this generator's output; a stream set by
    // someone else since then stays in place.
    if (asmOut && context.asmStream == asmOut)
        context.asmStream = nullptr;
}

// Kinds 1 to 43 each get a handler, which fits kKindCount of 44 because slot 0 stays unset. A new
// kind needs a larger table as well as a line here.
void CTQ40K::FillHandlerTable()
{
    handlers.Set({1}, &CTQ40K::OnInputState);
    handlers.Set({2}, &CTQ40K::OnJumpLabel);
    handlers.Set({3}, &CTQ40K::OnVariableAssign);
    handlers.Set({4}, &CTQ40K::OnVariableTest);
    handlers.Set({5}, &CTQ40K::OnKeyTest);
    handlers.Set({6}, &CTQ40K::OnDelay);
    handlers.Set({7}, &CTQ40K::OnEnd);
    handlers.Set({8}, &CTQ40K::OnBackgroundPath);
    handlers.Set({9}, &CTQ40K::OnPlayVoice);
    handlers.Set({10}, &CTQ40K::OnVariableSwitch);
    handlers.Set({11, 14, 24, 25, 33}, &CTQ40K::OnStop);
    handlers.Set({12}, &CTQ40K::OnPortPatternTest);
    handlers.Set({13}, &CTQ40K::OnPlayVoiceWithOption);
    handlers.Set({15}, &CTQ40K::OnToneSetting);
    handlers.Set({16}, &CTQ40K::OnBackgroundVoice);
    handlers.Set({17}, &CTQ40K::OnInvert);
    handlers.Set({18}, &CTQ40K::OnLocate);
    handlers.Set({19}, &CTQ40K::OnJump);
    handlers.Set({20}, &CTQ40K::OnPortOutput);
    handlers.Set({21}, &CTQ40K::OnBackgroundOutputState);
    handlers.Set({22}, &CTQ40K::OnRandomTest);
    handlers.Set({23}, &CTQ40K::OnRandomSwitch);
    handlers.Set({26, 27}, &CTQ40K::OnRepeat);
    handlers.Set({28}, &CTQ40K::OnReadPort);
    handlers.Set({29}, &CTQ40K::OnTail);
    handlers.Set({30}, &CTQ40K::OnAsmMacro);
    handlers.Set({31}, &CTQ40K::OnOutputState);
    handlers.Set({32}, &CTQ40K::OnSpecialCommand);
    handlers.Set({34}, &CTQ40K::OnRepeatVoice);
    handlers.Set({35}, &CTQ40K::OnPwmDuty);
    handlers.Set({36}, &CTQ40K::OnPwmFromVariable);
    handlers.Set({37, 38, 40}, &CTQ40K::OnPwmControl);
    handlers.Set({39}, &CTQ40K::OnWritePort);
    handlers.Set({41}, &CTQ40K::OnProductionTestMode);
    handlers.Set({42}, &CTQ40K::OnMacroState);
    handlers.Set({43}, &CTQ40K::OnSdFile);
}

void CTQ40K::SetOutput(TextOutput& asmOutput, const std::string&)
{
    asmOut = &asmOutput;
    // Every writer of the compile writes into the one output, so the line
    // numbers recorded for the .DBG follow the text as it is written.
    Context().asmStream = &asmOutput;
}

int CTQ40K::AddGeneratorError(int line, std::string text)
{
    compiler->AddError(line, std::move(text));
    return 1;
}

// Answers 0, the encoders' answer for a faulty text, so an encoder can report and return in one
// statement. AddGeneratorError leaves errorCount alone, which is why it is raised here.
int CTQ40K::ReportCounted(int line, std::string text)
{
    ++errorCount;
    AddGeneratorError(line, std::move(text));
    return 0;
}

} // namespace lubrik
