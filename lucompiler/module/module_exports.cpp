// The two exports of lubrik.so; nothing else of the library is visible.
#include "hostif/lu_host_interface.h"
#include "module/compile_entry.h"
#include "module/host_callbacks.h"

#include <type_traits>

// extern "C" keeps the symbol names plain and default visibility exports them; the definitions
// below take both from these declarations.
#define LUBRIK_EXPORT extern "C" __attribute__((visibility("default")))

LUBRIK_EXPORT int LU_Tran_Var(uintptr_t* table);
LUBRIK_EXPORT int LU_TO_ASM(const char* sourceText, const char* sourceName, const char* asmPath,
                            const char* logPath, const char* deviceIniName);

// A signature that drifts from the host's function types fails the build here, not at a call
// through a cast pointer.
static_assert(std::is_same_v<decltype(&LU_Tran_Var), LuTranVarExport>);
static_assert(std::is_same_v<decltype(&LU_TO_ASM), LuCompileEntry>);
static_assert(std::is_same_v<decltype(&lubrik::CompileLuSource), LuCompileEntry>);

// Answers 1 when both tags match, else 0. The opening tag is tested before other words are used; a
// null table or a mismatch there leaves the stored callbacks as they were.
int LU_Tran_Var(uintptr_t* table)
{
    if (!table || table[LU_HOST_WORD_TAG] != LU_HOST_INTERFACE_TAG)
        return 0;
    // The word holds the address of a function pointer that receives the compile entry; 0 skips
    // it.
    if (table[LU_HOST_WORD_COMPILE_ENTRY_SLOT])
        *reinterpret_cast<LuCompileEntry*>(table[LU_HOST_WORD_COMPILE_ENTRY_SLOT]) = &lubrik::CompileLuSource;

    lubrik::HostCallbacks callbacks;
    callbacks.reportError = reinterpret_cast<LuReportMessage>(table[LU_HOST_WORD_REPORT_ERROR]);
    callbacks.reportWarning = reinterpret_cast<LuReportMessage>(table[LU_HOST_WORD_REPORT_WARNING]);
    callbacks.fileExists = reinterpret_cast<LuFileExists>(table[LU_HOST_WORD_FILE_EXISTS]);
    callbacks.emitMacroText = reinterpret_cast<LuEmitMacroText>(table[LU_HOST_WORD_EMIT_MACRO_TEXT]);
    callbacks.encodeMacroCommand = reinterpret_cast<LuEncodeMacroCommand>(table[LU_HOST_WORD_ENCODE_MACRO_COMMAND]);
    callbacks.loadMacroFile = reinterpret_cast<LuLoadMacroFile>(table[LU_HOST_WORD_LOAD_MACRO_FILE]);

    // Callbacks of a table that the closing tag rejects are never kept:
    // the host frees the library and none of them may be called.
    if (table[LU_HOST_WORD_CLOSING_TAG] != LU_HOST_INTERFACE_TAG) {
        // This also drops callbacks kept from an earlier successful handshake.
        lubrik::HostCallbackSlots() = lubrik::HostCallbacks{};
        return 0;
    }
    lubrik::HostCallbackSlots() = callbacks;
    return 1;
}

int LU_TO_ASM(const char* sourceText, const char* sourceName, const char* asmPath, const char* logPath,
              const char* deviceIniName)
{
    // With false, no error goes to the host's error callback from here, even after a handshake;
    // the caller gets the count.
    return lubrik::RunCompileEntry(sourceText, sourceName, asmPath, logPath, deviceIniName, false);
}
