#include "compiler/compile_context.h"

#include "compiler/compiler.h"

namespace lubrik {

namespace detail {
CompileContext compileContext;
} // namespace detail

void ResetCompileContext()
{
    // The entry names the compiler before the compile resets the rest.
    CCompiler* compiler = Context().currentCompiler;
    Context() = CompileContext{};
    Context().currentCompiler = compiler;
}

void ReportCompileError(int line, std::string text)
{
    if (CCompiler* compiler = Context().currentCompiler)
        compiler->ReportError(line, std::move(text));
}

void ReportCompileErrorHere()
{
    ReportCompileError(Context().currentLine, Context().errorMessage);
}

} // namespace lubrik
