/*
 * Fills the nine-word table that lubrik receives at its handshake and implements the callbacks
 * behind it. The handshake stores lubrik's compile entry through the slot address in the table,
 * and lubrik can then call back into these functions. Reports go to the build-message lists, while
 * the macro callbacks fetch the installed assembler services anew on each call, so installing or
 * removing them needs no second bind.
 */
#include "binder/lu_host_table.h"

#include "binder/host_assembler_services.h"
#include "build_messages/lu_message_lists.h"
#include "platform/paths.h"

#include <cstring>

namespace shell {
namespace {

template <typename Function> uintptr_t Word(Function function)
{
    return reinterpret_cast<uintptr_t>(function);
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

} // namespace

LuCompileEntry& CompileEntrySlot()
{
    static LuCompileEntry slot = nullptr;
    return slot;
}

int FillLuHostInterface(uintptr_t* table)
{
    table[LU_HOST_WORD_TAG] = LU_HOST_INTERFACE_TAG;
    // The word holds the slot's address, not its value, so that lubrik can store its entry there.
    // The slot is a function-local static and keeps that address for the whole process.
    table[LU_HOST_WORD_COMPILE_ENTRY_SLOT] = Word(&CompileEntrySlot());
    table[LU_HOST_WORD_REPORT_ERROR] = Word(&ReportLuError);
    table[LU_HOST_WORD_REPORT_WARNING] = Word(&ReportLuWarning);
    table[LU_HOST_WORD_FILE_EXISTS] = Word(&HostFileExists);
    table[LU_HOST_WORD_EMIT_MACRO_TEXT] = Word(&EmitMacroText);
    table[LU_HOST_WORD_ENCODE_MACRO_COMMAND] = Word(&EncodeMacroCommand);
    table[LU_HOST_WORD_LOAD_MACRO_FILE] = Word(&LoadMacroFile);
    table[LU_HOST_WORD_CLOSING_TAG] = LU_HOST_INTERFACE_TAG;
    return 1;
}

bool BindLuCompiler()
{
    // The binder keeps a bound library and answers it again without a second
    // handshake; a failed bind is tried afresh.
    return BindCompanionLibrary("lubrik", LU_HANDSHAKE_EXPORT_NAME, kLuHostTableFiller) != nullptr;
}

int ReportLuError(const char* fileName, int line, const char* text)
{
    return LuErrorList().Add(OrEmpty(fileName), line, OrEmpty(text), kMessageError);
}

int ReportLuWarning(const char* fileName, int line, const char* text)
{
    return LuWarningList().Add(OrEmpty(fileName), line, OrEmpty(text), kMessageWarning);
}

void EmitMacroText(const char* macroName, const LuTextSink* sink)
{
    HostAssemblerServices* services = GetHostAssemblerServices();
    if (!services || !macroName || !sink || !sink->write)
        return;
    // An unknown macro makes no sink call, whereas an empty body makes one with size 0. The bytes
    // belong to body and end with this statement, so the sink has to copy what it keeps.
    if (auto body = services->MacroBodyText(macroName))
        sink->write(sink->context, body->data(), body->size());
}

int EncodeMacroCommand(void*, const char* macroName, char* buffer)
{
    HostAssemblerServices* services = GetHostAssemblerServices();
    if (!services || !macroName || !buffer)
        return 0;
    size_t length = std::strlen(macroName);
    // A blank, the byte 2, the name and its NUL must fit the agreed buffer.
    if (length + 3 > LU_MACRO_COMMAND_BUFFER_SIZE || !services->IsMacro(macroName))
        return 0;
    // PlayIt has 6 characters: 9 bytes are written with the NUL, and the answer 8 leaves the NUL
    // out. Refused names return before this point, so their buffer stays untouched.
    buffer[0] = ' ';
    buffer[1] = 2;
    std::memcpy(buffer + 2, macroName, length + 1);
    return static_cast<int>(length + 2);
}

int LoadMacroFile(const char* path)
{
    HostAssemblerServices* services = GetHostAssemblerServices();
    if (!services || !path || !*path)
        return 0;
    return services->LoadMacroFile(platform::ResolveUserPath(path));
}

} // namespace shell
