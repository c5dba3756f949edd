/* The table through which the host and the audio conversion library (vawen)
 * exchange entry points, host data and callbacks.  Plain C: both sides
 * compile against this header only, and no C++ object crosses the boundary. */
#ifndef AMBREL_HOSTIF_WAVE_HOST_INTERFACE_H
#define AMBREL_HOSTIF_WAVE_HOST_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Tag in the first and the last word; a mismatch in either fails the handshake. */
#define WAVE_HOST_INTERFACE_TAG 21575u
#define WAVE_HOST_INTERFACE_WORD_COUNT 21

/* Size, NUL included, of every path buffer that crosses the boundary: the
 * output path buffer of the convert entry and of the prepare-output
 * callback, the ZAV2UVI log path (word 6), the path that the ZAV2UVI
 * dialog entry answers and the buffer of the Split .BIN dialog entry.
 * Writers never go past it; a path that does not fit is a failure, never a
 * cut path. */
#define WAVE_HOST_PATH_BUFFER_SIZE 1024

/* Entry slots the library writes (words 1, 2, 3, 8, 9). */

/* Word 1: converts one audio or data file; the converted file's path goes
 * into outputPath (WAVE_HOST_PATH_BUFFER_SIZE bytes), its output mode into
 * *outputMode.  1 when the output is ready, 0 on failure. */
typedef int (*WaveConvertEntry)(const char* source, char* outputPath, int* outputMode);
/* Word 2: the MIDI to melody conversion of one file. */
typedef void (*WaveRunZav2UviEntry)(const char* midiPath);
/* Word 3: the Split .BIN dialog; the dialog's result (1 for OK, 2 for
 * Cancel).  On 1 the split has run and binPath (a host buffer of
 * WAVE_HOST_PATH_BUFFER_SIZE bytes) holds the absolute path of the split
 * .BIN: its log lies in the same folder.  Otherwise binPath is untouched. */
typedef int (*WaveBinSplitDialogEntry)(char* binPath);
/* Word 8: the Wave Split dialog; the dialog's result (1 for OK, 2 for
 * Cancel). */
typedef int (*WaveSplitDialogEntry)(void);
/* Word 9: the ZAV2UVI dialog; the chosen MIDI path in a library buffer of
 * WAVE_HOST_PATH_BUFFER_SIZE bytes (the next call overwrites it), or NULL on
 * Cancel. */
typedef const char* (*WaveZav2UviDialogEntry)(void);

/* Host callbacks (words 10 to 19). */

/* Word 10: formats an error with its values, posts it and clears the
 * assembly's success.  Word 11: formats and posts a plain message. */
typedef void (*WaveHostErrorPrintf)(const char* format, ...);
typedef void (*WaveHostPrintf)(const char* format, ...);
/* Word 12: a message box with the application's title; the button pressed.
 * The style and answer values are those of the platform's message box. */
typedef int (*WaveHostMessageBox)(const char* text, unsigned style);
/* Word 13: writes the converted file's path (the source with `extension` in
 * place of its own) into outputPath (WAVE_HOST_PATH_BUFFER_SIZE bytes) and
 * answers 1 when the conversion must run. */
typedef int (*WaveHostPrepareOutput)(const char* source, char* outputPath, const char* extension);
/* Word 14: 1 when the file can be opened for binary reading, else 0. */
typedef int (*WaveHostFileExists)(const char* path);
/* Word 15: the path, then extension texts ended by NULL; 1 when the path's
 * extension equals one of them without regard to case. */
typedef int (*WaveHostHasExtension)(const char* path, ...);
/* Words 16 to 19 answer a path in a host buffer that the next call of any of
 * them overwrites; copy it before calling again. */
typedef const char* (*WaveHostChangeFileExt)(const char* path, const char* extension);
typedef const char* (*WaveHostReplaceFileName)(const char* path, const char* name);
/* Word 18: the file below the program folder, or NULL when it can't be read. */
typedef const char* (*WaveHostFindInProgramFolder)(const char* relativePath);
/* Word 19: the same below a subfolder of the program folder. */
typedef const char* (*WaveHostFindInProgramSubfolder)(const char* relativePath, const char* subfolder);

/* Word order of the table; every word is pointer-sized. */
enum WaveHostInterfaceWord {
    WAVE_HOST_WORD_TAG = 0,
    WAVE_HOST_WORD_CONVERT_SLOT = 1,            /* address of a WaveConvertEntry */
    WAVE_HOST_WORD_RUN_ZAV2UVI_SLOT = 2,        /* address of a WaveRunZav2UviEntry */
    WAVE_HOST_WORD_BIN_SPLIT_DIALOG_SLOT = 3,   /* address of a WaveBinSplitDialogEntry */
    WAVE_HOST_WORD_CONVERSION_FAILED = 4,       /* int*: set to 1 when a conversion fails */
    WAVE_HOST_WORD_OUTPUT_MODE = 5,             /* int*: 16, or 32 to pad word lists */
    WAVE_HOST_WORD_ZAV2UVI_LOG_PATH = 6,        /* const char*: NUL-terminated, host-owned, read at use */
    WAVE_HOST_WORD_HOST_VALUE = 7,              /* kept by the library, never read */
    WAVE_HOST_WORD_WAVE_SPLIT_DIALOG_SLOT = 8,  /* address of a WaveSplitDialogEntry */
    WAVE_HOST_WORD_ZAV2UVI_DIALOG_SLOT = 9,     /* address of a WaveZav2UviDialogEntry */
    WAVE_HOST_WORD_ERROR_PRINTF = 10,           /* WaveHostErrorPrintf */
    WAVE_HOST_WORD_PRINTF = 11,                 /* WaveHostPrintf */
    WAVE_HOST_WORD_MESSAGE_BOX = 12,            /* WaveHostMessageBox */
    WAVE_HOST_WORD_PREPARE_OUTPUT = 13,         /* WaveHostPrepareOutput */
    WAVE_HOST_WORD_FILE_EXISTS = 14,            /* WaveHostFileExists */
    WAVE_HOST_WORD_HAS_EXTENSION = 15,          /* WaveHostHasExtension */
    WAVE_HOST_WORD_CHANGE_FILE_EXT = 16,        /* WaveHostChangeFileExt */
    WAVE_HOST_WORD_REPLACE_FILE_NAME = 17,      /* WaveHostReplaceFileName */
    WAVE_HOST_WORD_FIND_IN_PROGRAM_FOLDER = 18, /* WaveHostFindInProgramFolder */
    WAVE_HOST_WORD_FIND_IN_PROGRAM_SUBFOLDER = 19, /* WaveHostFindInProgramSubfolder */
    WAVE_HOST_WORD_CLOSING_TAG = 20
};

typedef struct WaveHostInterface {
    uintptr_t tag;
    uintptr_t convertSlot;
    uintptr_t runZav2UviSlot;
    uintptr_t binSplitDialogSlot;
    uintptr_t conversionFailed;
    uintptr_t outputMode;
    uintptr_t zav2UviLogPath;
    uintptr_t hostValue;
    uintptr_t waveSplitDialogSlot;
    uintptr_t zav2UviDialogSlot;
    uintptr_t errorPrint;
    uintptr_t print;
    uintptr_t messageBox;
    uintptr_t prepareOutput;
    uintptr_t fileExists;
    uintptr_t hasExtension;
    uintptr_t changeFileExt;
    uintptr_t replaceFileName;
    uintptr_t findInProgramFolder;
    uintptr_t findInProgramSubfolder;
    uintptr_t closingTag;
} WaveHostInterface;

#ifdef __cplusplus
static_assert(sizeof(WaveHostInterface) == WAVE_HOST_INTERFACE_WORD_COUNT * sizeof(uintptr_t),
              "one pointer-sized word per table entry");
#else
_Static_assert(sizeof(WaveHostInterface) == WAVE_HOST_INTERFACE_WORD_COUNT * sizeof(uintptr_t),
               "one pointer-sized word per table entry");
#endif

/* The handshake export "WV_Tran_Var": the table's address; 1 when both tags
 * match.  A table rejected at the closing tag may already have its slots
 * written: the host clears them before freeing the library. */
typedef int (*WaveTranVarExport)(uintptr_t* table);

#define WAVE_HANDSHAKE_EXPORT_NAME "WV_Tran_Var"

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
