// Writes a user's file without ever losing the old one: the bytes go to a
// temporary file beside the target, every write and the close are checked,
// and only then is the temporary renamed over the target. A target that is
// read-only (its owner's write bit clear) or no regular file is refused;
// when no temporary can be made the write fails, never falling back on a
// write into the old file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether Commit waits until the bytes are on the disk. A file that a later
// run makes again when it is missing or cut (an intermediate of a build)
// needs no wait; a user's file, and a result of the build, keep it.
enum class Durability { kSynced, kUnsynced };

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target, Durability durability = Durability::kSynced);
    ~AtomicFileWriter(); // discards the temporary unless Commit succeeded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    bool Write(std::string_view bytes);
    bool Write(const void* data, size_t size);
    // Hands what is buffered to the file now, so that a write that fails
    // shows here rather than at the commit; false when one failed.
    bool Flush();
    // Starts writing the bytes written so far to disk without waiting for
    // them, so that a Sync later has less to wait for.
    void StartWriteback();
    // Makes the bytes written so far durable without replacing the target,
    // so that the wait for the disk may lie before the caller's last work;
    // false when it failed (the reason in Error(), and Commit fails too).
    bool Sync();
    // The committed file shows this modification time in place of that of
    // its last write (where its file system takes a time given).
    void SetModifiedTime(std::filesystem::file_time_type time) { modifiedTime_ = time; }
    // Closes (synced first, unless the writer was made kUnsynced) and renames
    // over the target; false (and the target untouched) when any write, the
    // sync, the close or the rename failed.
    bool Commit();
    const std::string& Error() const { return error_; }
    // The target was refused because it is read-only; Error() says so.
    bool ReadOnly() const { return readOnly_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FILE* file_ = nullptr;
    bool failed_ = false;
    bool synced_ = false; // nothing written since the last Sync
    Durability durability_;
    bool readOnly_ = false;
    std::optional<std::filesystem::file_time_type> modifiedTime_;
    std::string error_;
};

// One-shot form of the writer.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr, Durability durability = Durability::kSynced);

// Takes away an output whose new version could not be written, so that the
// old one is not read as the new one's result. Only a regular file that its
// owner may write goes: a folder, a device or a file made read-only stays.
void RemoveStaleOutput(const std::filesystem::path& target);

// Takes away the temporaries in `folder` that writers no longer running left
// behind (a process killed while it wrote): only regular files of this
// user under the writer's own form of name. The temporary of a writer that
// still runs, in this process or another, and every other file stay.
void RemoveAbandonedTemporaries(const std::filesystem::path& folder);

// The modification time a file written in `folder` now shows, by the clock
// and to the grain of the file system that holds the folder (a temporary
// made there and taken away at once): a file written there later never
// shows an earlier one. Nothing when no file can be made there.
std::optional<std::filesystem::file_time_type> NewFileTime(const std::filesystem::path& folder);

} // namespace platform
