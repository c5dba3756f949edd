/*
 * Runs one compile from C strings: a fresh compiler is made current in the context, given its base
 * folder and source name, run, asked for its errors and destroyed. CompileLuSource is the same run
 * with error reporting switched on.
 */
#include "module/compile_entry.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "module/host_callbacks.h"

#include "platform/paths.h"

#include <memory>
#include <string>

namespace lubrik {
namespace {

std::string TextOrEmpty(const char* text)
{
    // Constructing a std::string from a null pointer is undefined, so null becomes empty.
    return text ? std::string(text) : std::string();
}

} // namespace

int RunCompileEntry(const char* sourceText, const char* sourceName, const char* asmPath, const char* logPath,
                    const char* deviceIniName, bool reportErrors)
{
    std::string name = TextOrEmpty(sourceName);
    auto compiler = std::make_unique<CCompiler>();
    // Set before Compile, since code such as ParseProductionTestMode reaches the compiler through
    // this pointer.
    Context().currentCompiler = compiler.get();
    // File names in the script are taken against the source's own folder.
    compiler->SetBaseFolder(platform::ResolveUserPath(name).parent_path());
    compiler->SetSourcePath(name);
    compiler->LetListsGoAfterOutputs();
    int count = compiler->Compile(sourceText ? std::string_view(sourceText) : std::string_view(), TextOrEmpty(asmPath),
                                  TextOrEmpty(logPath), TextOrEmpty(deviceIniName));

    LuReportMessage reportError = HostCallbackSlots().reportError;
    if (reportErrors && reportError) {
        for (int i = 0; i < count; ++i) {
            int line = 0;
            std::string text;
            if (!compiler->GetError(i, line, text))
                break;
            // The cut leaves room for the terminating 0 within the buffer size.
            if (text.size() >= LU_REPORT_TEXT_BUFFER_SIZE)
                text.resize(LU_REPORT_TEXT_BUFFER_SIZE - 1);
            reportError(name.c_str(), line, text.c_str());
        }
    }
    compiler.reset();
    // The errors were read before the compiler was destroyed; clearing the pointer keeps the
    // context from naming a dead object.
    Context().currentCompiler = nullptr;
    return count;
}

int CompileLuSource(const char* sourceText, const char* sourceName, const char* asmPath, const char* logPath,
                    const char* deviceIniName)
{
    return RunCompileEntry(sourceText, sourceName, asmPath, logPath, deviceIniName, true);
}

} // namespace lubrik
