// The host side of lubrik's handshake: the compile-entry slot, the filler of
// the LuHostInterface table and the callbacks it hands over.
#pragma once

#include "companion_binder/companion_binder.h"
#include "binder/host_file_callback.h"
#include "hostif/lu_host_interface.h"

namespace shell {

// lubrik's compile entry, written by its handshake; null until bound.
LuCompileEntry& CompileEntrySlot();

// Writes the nine words of the table; answers 1.
int FillLuHostInterface(uintptr_t* table);
inline constexpr HostTableFiller kLuHostTableFiller{FillLuHostInterface, [] { CompileEntrySlot() = nullptr; }};

// Binds lubrik once for the process; after a failure the next call tries again.
bool BindLuCompiler();

// The callbacks of words 2 to 7.
int ReportLuError(const char* fileName, int line, const char* text);
int ReportLuWarning(const char* fileName, int line, const char* text);
void EmitMacroText(const char* macroName, const LuTextSink* sink);
int EncodeMacroCommand(void* unused, const char* macroName, char* buffer);
int LoadMacroFile(const char* path);

} // namespace shell
