/*
 * Plays the host for vawen inside the test process. BindHostDouble creates a HostDouble, has it
 * lay out its table and hands that to BindWaveHost, which is to fill the entry slots. The
 * callbacks in the table are plain functions without a context argument, so they find the double
 * through the global current, record what they were told there and take their answers from it. A
 * double must therefore be bound before a callback or CurrentHostDouble is used.
 */
#include "host_double.h"

#include "platform/no_case.h"
#include "platform/paths.h"
#include "qxpcm/voice_file_paths.h"

#include <cstdarg>
#include <cstring>
#include <memory>

namespace vawen::test {
namespace {

std::unique_ptr<HostDouble> current;

std::string FormatV(const char* format, va_list args)
{
    // Longer messages are cut to 4095 characters, so a test can't compare more than that.
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

void Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    current->prints.push_back(FormatV(format, args));
    va_end(args);
}

void ErrorPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    current->errors.push_back(FormatV(format, args));
    va_end(args);
}

int MessageBox(const char* text, unsigned)
{
    current->boxes.push_back(text);
    return 1;
}

int PrepareOutput(const char* source, char* outputPath, const char* extension)
{
    current->prepared.push_back(std::string(source) + " -> " + extension);
    std::string output = ReplaceFileExtension(source, extension);
    // The + 1 copies the terminator too. The path is written whatever prepareAnswer is, and the
    // caller's buffer must have room for it.
    std::memcpy(outputPath, output.c_str(), output.size() + 1);
    return current->prepareAnswer;
}

int FileExists(const char* path)
{
    // With the error code, a path that can't be examined counts as missing instead of throwing
    // through the caller.
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::ResolveUserPath(path), ec) ? 1 : 0;
}

int HasExtension(const char* path, ...)
{
    va_list args;
    va_start(args, path);
    int found = 0;
    // The argument list has no count: it ends at a null const char*, which the caller must pass
    // last.
    while (const char* extension = va_arg(args, const char*))
        found |= platform::EqualsNoCase(GetFileExtension(path), extension);
    va_end(args);
    return found;
}

// As the program's callback does: the answer with '/' separators.
const char* ChangeFileExt(const char* path, const char* extension)
{
    // Static, so that the returned pointer outlives the call; the next call overwrites the answer.
    static std::string answer;
    answer = platform::ToForwardSlashes(ReplaceFileExtension(path, extension));
    return answer.c_str();
}

const char* FindInProgramFolder(const char* name)
{
    static std::string answer;
    // An empty installedFolder stands for a host that finds nothing.
    if (current->installedFolder.empty())
        return nullptr;
    std::filesystem::path file = platform::ResolveUserPath(name, current->installedFolder);
    if (!std::filesystem::exists(file))
        return nullptr;
    answer = file.string();
    return answer.c_str();
}

template <typename T> uintptr_t Word(T value)
{
    return reinterpret_cast<uintptr_t>(value);
}

} // namespace

std::vector<uintptr_t> HostDouble::Table()
{
    // Words not set below stay 0.
    std::vector<uintptr_t> table(WAVE_HOST_INTERFACE_WORD_COUNT, 0);
    table[WAVE_HOST_WORD_TAG] = WAVE_HOST_INTERFACE_TAG;
    // The slot words hold addresses of this double's own members, as do the words for
    // conversionFailed and outputMode. The double must stay at its place while the table is in
    // use.
    table[WAVE_HOST_WORD_CONVERT_SLOT] = Word(&convert);
    table[WAVE_HOST_WORD_RUN_ZAV2UVI_SLOT] = Word(&runZav2Uvi);
    table[WAVE_HOST_WORD_BIN_SPLIT_DIALOG_SLOT] = Word(&binSplitDialog);
    table[WAVE_HOST_WORD_CONVERSION_FAILED] = Word(&conversionFailed);
    table[WAVE_HOST_WORD_OUTPUT_MODE] = Word(&outputMode);
    table[WAVE_HOST_WORD_ZAV2UVI_LOG_PATH] = Word(static_cast<const char*>(zav2UviLogPath));
    table[WAVE_HOST_WORD_WAVE_SPLIT_DIALOG_SLOT] = Word(&waveSplitDialog);
    table[WAVE_HOST_WORD_ZAV2UVI_DIALOG_SLOT] = Word(&zav2UviDialog);
    table[WAVE_HOST_WORD_ERROR_PRINTF] = Word(&ErrorPrint);
    table[WAVE_HOST_WORD_PRINTF] = Word(&Print);
    table[WAVE_HOST_WORD_MESSAGE_BOX] = Word(&MessageBox);
    table[WAVE_HOST_WORD_PREPARE_OUTPUT] = Word(&PrepareOutput);
    table[WAVE_HOST_WORD_FILE_EXISTS] = Word(&FileExists);
    table[WAVE_HOST_WORD_HAS_EXTENSION] = Word(&HasExtension);
    table[WAVE_HOST_WORD_CHANGE_FILE_EXT] = Word(&ChangeFileExt);
    table[WAVE_HOST_WORD_FIND_IN_PROGRAM_FOLDER] = Word(&FindInProgramFolder);
    table[WAVE_HOST_WORD_CLOSING_TAG] = WAVE_HOST_INTERFACE_TAG;
    return table;
}

HostDouble& BindHostDouble(const std::filesystem::path& programFolder)
{
    // Set before the binding, so that a callback made during the handshake already finds the
    // double. The previous double is destroyed here, and references to it from an earlier call
    // dangle.
    current = std::make_unique<HostDouble>();
    std::vector<uintptr_t> table = current->Table();
    if (BindWaveHost(table.data(), programFolder) != 1)
        throw std::runtime_error("the handshake refused the host double");
    return *current;
}

HostDouble& CurrentHostDouble()
{
    return *current;
}

} // namespace vawen::test
