// The compile entries of the library: one compiler per call.
#pragma once

namespace lubrik {

// (source text, source name, .ASM path, .LOG path, device settings file
// name) -> number of errors. With `reportErrors` each error also goes to
// the host's error callback, named by the source name.
int RunCompileEntry(const char* sourceText, const char* sourceName, const char* asmPath, const char* logPath,
                    const char* deviceIniName, bool reportErrors);

int CompileLuSource(const char* sourceText, const char* sourceName, const char* asmPath, const char* logPath,
                    const char* deviceIniName);

} // namespace lubrik
