/*
 * Gives vawen its host table: addresses of the entry slots it fills, of shared values and the log
 * path, and of callbacks. The table is filled first, then vawen's handshake stores its entries
 * through the slot addresses, after which callers reach vawen through WaveEntries(). The callbacks
 * format printf-style messages for the installed assembler services and pass path questions to the
 * program's path helpers. Slots, values and buffers are static, so the addresses in the table stay
 * good for the process.
 */
#include "binder/wave_host_table.h"

#include "binder/host_assembler_services.h"
#include "binder/host_file_callback.h"
#include "paths/app_message.h"
#include "paths/path_parts.h"
#include "paths/program_paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace shell {
namespace {

template <typename Function> uintptr_t Word(Function function)
{
    return reinterpret_cast<uintptr_t>(function);
}

char zav2UviLogPath[WAVE_HOST_PATH_BUFFER_SIZE] = "";

// Copies `text` with its NUL into a buffer of the agreed size; a text that
// does not fit leaves the buffer empty rather than cut.
bool CopyBounded(std::string_view text, char* buffer)
{
    // One byte is kept for the NUL, so the longest text that fits has WAVE_HOST_PATH_BUFFER_SIZE -
    // 1 characters.
    if (text.size() >= WAVE_HOST_PATH_BUFFER_SIZE) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return true;
}

std::string FormatV(const char* format, va_list args)
{
    if (!format)
        return {};
    // vsnprintf uses up the va_list it is given, so the measuring pass runs on a copy and the
    // writing pass on args itself.
    va_list counting;
    va_copy(counting, args);
    int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    // Covers a formatting error (negative) as well as an empty result.
    if (length <= 0)
        return {};
    // vsnprintf also writes a NUL: "x(3) : bad" measures 10, needs 11 bytes, and pop_back brings
    // the string back to 10.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return text;
}

void HostAsmErrorPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    // The text is formatted first and dropped here when no services are installed.
    if (HostAssemblerServices* services = GetHostAssemblerServices())
        services->PostError(text);
}

void HostAsmPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    if (HostAssemblerServices* services = GetHostAssemblerServices())
        services->PostNote(text);
}

int HostMessageBox(const char* text, unsigned style)
{
    return AppMessageBox(text ? text : "", style);
}

// The caller must end the extensions with a null pointer, since that is what stops the loop; a
// variadic function cannot learn how many arguments it got. A null path yields 0.
int HostHasExtension(const char* path, ...)
{
    va_list args;
    va_start(args, path);
    int found = 0;
    while (const char* extension = va_arg(args, const char*))
        found = found || (path && HasExtension(path, {extension}));
    va_end(args);
    return found;
}

// Words 16 to 19 answer into one host buffer, as the table's contract says.
std::string sharedPathAnswer;

// The pointer stays good until the next answer replaces the text. Taking path by value means the
// new text is built before the buffer changes, so a caller may pass an earlier answer back in as
// an argument.
const char* Answer(std::string path)
{
    sharedPathAnswer = std::move(path);
    return sharedPathAnswer.c_str();
}

const char* HostChangeFileExt(const char* path, const char* extension)
{
    return Answer(ChangeFileExt(path ? path : "", extension ? extension : ""));
}

const char* HostReplaceFileName(const char* path, const char* name)
{
    return Answer(ReplaceFileName(path ? path : "", name ? name : ""));
}

const char* HostFindInProgramFolder(const char* relativePath)
{
    auto found = FindInProgramFolder(relativePath ? relativePath : "");
    // A miss returns null and leaves the previous answer in the buffer.
    return found ? Answer(found->string()) : nullptr;
}

const char* HostFindInProgramSubfolder(const char* relativePath, const char* subfolder)
{
    auto found = FindInProgramSubfolder(relativePath ? relativePath : "", subfolder ? subfolder : "");
    return found ? Answer(found->string()) : nullptr;
}

} // namespace

WaveEntrySlots& WaveEntries()
{
    static WaveEntrySlots slots;
    return slots;
}

int& AudioConversionFailed()
{
    static int failed = 0;
    return failed;
}

int& AudioWordWidth()
{
    static int width = 16;
    return width;
}

bool SetZav2UviLogPath(std::string_view path)
{
    return CopyBounded(path, zav2UviLogPath);
}

const char* Zav2UviLogPath()
{
    return zav2UviLogPath;
}

int AudioRebuildCheck(const char* source, char* outputPath, const char* extension)
{
    // A null source gives an empty output, and a null outputPath is skipped; neither changes the
    // answer.
    if (outputPath)
        CopyBounded(source ? ChangeFileExt(source, extension ? extension : "") : std::string(), outputPath);
    return 1;
}

int FillWaveHostInterface(uintptr_t* table)
{
    WaveEntrySlots& slots = WaveEntries();
    table[WAVE_HOST_WORD_TAG] = WAVE_HOST_INTERFACE_TAG;
    table[WAVE_HOST_WORD_CONVERT_SLOT] = Word(&slots.convertAudioFile);
    table[WAVE_HOST_WORD_RUN_ZAV2UVI_SLOT] = Word(&slots.runZav2Uvi);
    table[WAVE_HOST_WORD_BIN_SPLIT_DIALOG_SLOT] = Word(&slots.binSplitDialog);
    table[WAVE_HOST_WORD_CONVERSION_FAILED] = Word(&AudioConversionFailed());
    table[WAVE_HOST_WORD_OUTPUT_MODE] = Word(&AudioWordWidth());
    // Hands over the buffer's address, so a path set later through SetZav2UviLogPath is seen
    // without filling the table again.
    table[WAVE_HOST_WORD_ZAV2UVI_LOG_PATH] = Word(static_cast<const char*>(zav2UviLogPath));
    table[WAVE_HOST_WORD_HOST_VALUE] = 0; // kept by vawen and never read
    table[WAVE_HOST_WORD_WAVE_SPLIT_DIALOG_SLOT] = Word(&slots.waveSplitDialog);
    table[WAVE_HOST_WORD_ZAV2UVI_DIALOG_SLOT] = Word(&slots.zav2UviDialog);
    table[WAVE_HOST_WORD_ERROR_PRINTF] = Word(&HostAsmErrorPrintf);
    table[WAVE_HOST_WORD_PRINTF] = Word(&HostAsmPrintf);
    table[WAVE_HOST_WORD_MESSAGE_BOX] = Word(&HostMessageBox);
    table[WAVE_HOST_WORD_PREPARE_OUTPUT] = Word(&AudioRebuildCheck);
    table[WAVE_HOST_WORD_FILE_EXISTS] = Word(&HostFileExists);
    table[WAVE_HOST_WORD_HAS_EXTENSION] = Word(&HostHasExtension);
    table[WAVE_HOST_WORD_CHANGE_FILE_EXT] = Word(&HostChangeFileExt);
    table[WAVE_HOST_WORD_REPLACE_FILE_NAME] = Word(&HostReplaceFileName);
    table[WAVE_HOST_WORD_FIND_IN_PROGRAM_FOLDER] = Word(&HostFindInProgramFolder);
    table[WAVE_HOST_WORD_FIND_IN_PROGRAM_SUBFOLDER] = Word(&HostFindInProgramSubfolder);
    table[WAVE_HOST_WORD_CLOSING_TAG] = WAVE_HOST_INTERFACE_TAG;
    return 1;
}

void ClearWaveEntrySlots()
{
    // Assigns in place: the slots go back to null while the slot addresses already handed out stay
    // valid.
    WaveEntries() = WaveEntrySlots{};
}

bool BindAudioLibrary(const std::filesystem::path& programFolder)
{
    return BindCompanionLibrary("vawen", WAVE_HANDSHAKE_EXPORT_NAME, kWaveHostTableFiller, programFolder) != nullptr;
}

} // namespace shell
