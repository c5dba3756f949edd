/*
 * Runs the two command-style tools for the host, each inside GuardedEntry so that an exception
 * becomes a printed message instead of reaching the C caller.
 */
#include "dispatcher/tool_runners.h"

#include "bin_split/bin_splitter.h"
#include "dispatcher/entry_guard.h"
#include "dispatcher/wave_host_binding.h"
#include "files/file_bytes.h"
#include "midi/zav2uvi.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <sstream>

namespace vawen {
namespace {

std::filesystem::path FolderOf(const char* path)
{
    std::error_code ec;
    // Made absolute first, so a bare file name still yields its folder; a failed lookup leaves the
    // path empty and falls back to ".".
    std::filesystem::path folder =
        std::filesystem::absolute(platform::ResolveUserPath(path), ec).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

void RunZav2Uvi(const char* midiPath)
{
    if (!midiPath)
        return;
    GuardedEntry("convert", midiPath, false, [&] {
        std::ostringstream out;
        Zav2UviMain({"", midiPath}, out, FolderOf(midiPath));
        const char* messageFile = Host().zav2UviLogPath;
        // The text is gathered in memory and written once the converter has returned, so a
        // converter that throws leaves the message file untouched.
        if (messageFile && *messageFile)
            platform::WriteFileAtomically(platform::ResolveUserPath(messageFile), ToCrLf(out.str()));
        return true;
    });
}

void RunBinSplit(const char* binPath, unsigned epromType)
{
    static const char* const kSizeDigits[] = {"1", "2", "4", "8"};
    if (!binPath || epromType > 3)
        return;
    GuardedEntry("split", binPath, false, [&] {
        BinSplitMain({"", binPath, kSizeDigits[epromType]}, FolderOf(binPath));
        return true;
    });
}

} // namespace vawen
