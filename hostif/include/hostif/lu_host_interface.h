/* The table through which the host and the Lu compiler library (lubrik)
 * exchange entry points and callbacks.  Plain C: both sides compile against
 * this header only, and no C++ object crosses the boundary. */
#ifndef AMBREL_HOSTIF_LU_HOST_INTERFACE_H
#define AMBREL_HOSTIF_LU_HOST_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Tag in the first and the last word; a mismatch in either fails the handshake. */
#define LU_HOST_INTERFACE_TAG 17206u
#define LU_HOST_INTERFACE_WORD_COUNT 9

/* Size of the buffer the host's EncodeMacroCommand writes into: a blank,
 * the byte 2, the macro name and its NUL.  A name that does not fit is
 * answered with 0 and the buffer is left untouched. */
#define LU_MACRO_COMMAND_BUFFER_SIZE 260

/* Largest error or warning text lubrik hands to the report callbacks,
 * including its NUL; longer texts are cut to fit. */
#define LU_REPORT_TEXT_BUFFER_SIZE 8192

/* In place of an output stream: the receiver appends `length`
 * bytes (not NUL-terminated) to whatever `context` stands for. */
typedef struct LuTextSink {
    void* context;
    void (*write)(void* context, const char* bytes, size_t length);
} LuTextSink;

/* Compile entry stored by lubrik into the host's slot (word 1) and the
 * signature of the LU_TO_ASM export: (source text, source name, .ASM path,
 * .LOG path, device settings file name) -> number of errors, 0 = success.
 * The source text ends with two NUL bytes. */
typedef int (*LuCompileEntry)(const char* sourceText, const char* sourceName,
                              const char* asmPath, const char* logPath,
                              const char* deviceSettingsName);

/* Word 2 / word 3: one error or warning (file name, line, text);
 * 1 when the host kept it, 0 when its list was full. */
typedef int (*LuReportMessage)(const char* fileName, int line, const char* text);

/* Word 4: 1 when the file can be opened for binary reading, else 0. */
typedef int (*LuFileExists)(const char* path);

/* Word 5: writes the body of the named host macro into the sink;
 * a name that is no macro writes nothing. */
typedef void (*LuEmitMacroText)(const char* macroName, const LuTextSink* sink);

/* Word 6: fills `buffer` (LU_MACRO_COMMAND_BUFFER_SIZE bytes) with the
 * encoded macro command and answers its length, or 0 for no macro.
 * The first argument is ignored. */
typedef int (*LuEncodeMacroCommand)(void* unused, const char* macroName, char* buffer);

/* Word 7: loads a macro file into the host's macro tables; lubrik
 * ignores the answer. */
typedef int (*LuLoadMacroFile)(const char* path);

/* Word order of the table; every word is pointer-sized. */
enum LuHostInterfaceWord {
    LU_HOST_WORD_TAG = 0,
    LU_HOST_WORD_COMPILE_ENTRY_SLOT = 1, /* address of a LuCompileEntry the library writes */
    LU_HOST_WORD_REPORT_ERROR = 2,       /* LuReportMessage */
    LU_HOST_WORD_REPORT_WARNING = 3,     /* LuReportMessage */
    LU_HOST_WORD_FILE_EXISTS = 4,        /* LuFileExists */
    LU_HOST_WORD_EMIT_MACRO_TEXT = 5,    /* LuEmitMacroText */
    LU_HOST_WORD_ENCODE_MACRO_COMMAND = 6, /* LuEncodeMacroCommand */
    LU_HOST_WORD_LOAD_MACRO_FILE = 7,    /* LuLoadMacroFile */
    LU_HOST_WORD_CLOSING_TAG = 8
};

typedef struct LuHostInterface {
    uintptr_t tag;
    uintptr_t compileEntrySlot;
    uintptr_t reportError;
    uintptr_t reportWarning;
    uintptr_t fileExists;
    uintptr_t emitMacroText;
    uintptr_t encodeMacroCommand;
    uintptr_t loadMacroFile;
    uintptr_t closingTag;
} LuHostInterface;

#ifdef __cplusplus
static_assert(sizeof(LuHostInterface) == LU_HOST_INTERFACE_WORD_COUNT * sizeof(uintptr_t),
              "one pointer-sized word per table entry");
#else
_Static_assert(sizeof(LuHostInterface) == LU_HOST_INTERFACE_WORD_COUNT * sizeof(uintptr_t),
               "one pointer-sized word per table entry");
#endif

/* The handshake export "LU_Tran_Var": the table's address; 1 when both tags
 * match.  A table rejected at the closing tag may already have its slot
 * written: the host clears it before freeing the library. */
typedef int (*LuTranVarExport)(uintptr_t* table);

#define LU_HANDSHAKE_EXPORT_NAME "LU_Tran_Var"
#define LU_COMPILE_EXPORT_NAME "LU_TO_ASM"

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
