/*
 * Turns folder contents into messages and messages back into folder contents. The sender writes
 * the whole message first and then the bytes of its files in list order, with no names or markers
 * between them; the receiver walks the same list and takes the bytes as it reaches each file. Both
 * sides must therefore agree on which entries carry bytes, which is decided by a value above
 * kDeleteFile. The state passed in links successive messages: the last folder asked for and
 * whether a transfer went through.
 */
#include "transfer/folder_transfer.h"

#include "platform/confined_path.h"
#include "platform/no_case.h"
#include "platform/regular_file.h"
#include "transfer/file_checksum.h"

#include <fstream>

namespace transfer {
namespace {

constexpr size_t kPiece = 256;

// Depth first, with a folder's own entry ahead of its contents, so a reader that works in list
// order meets the folder before the files in it. Names stay relative to `root` at every depth. A
// folder that cannot be opened adds nothing, and a file without a checksum is left out.
void ListFolder(const std::filesystem::path& root, const std::filesystem::path& folder, CMessage& message)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().lexically_relative(root).generic_string();
        for (char& c : name)
            if (c == '/')
                c = '\\';
        if (entry.is_symlink(ec))
            continue; // what a link points at is not the folder's own
        if (entry.is_directory(ec)) {
            message.names.push_back(name);
            message.values.push_back(kMakeFolder);
            ListFolder(root, entry.path(), message);
        } else if (const auto checksum = FileChecksumOf(entry.path())) {
            message.names.push_back(name);
            message.values.push_back(*checksum);
        }
    }
}

} // namespace

// The length goes out before the bytes, so a file that then yields fewer makes this fail: the
// reader would take what follows as the rest of it. 700 bytes go as pieces of 256, 256 and 188.
bool WriteFileContents(ArchiveWriter& archive, const std::filesystem::path& file)
{
    const platform::FilePtr in = platform::OpenRegularFile(file);
    const std::optional<uint64_t> size = platform::RegularFileSize(file);
    if (!in || !size || *size > 0xFFFFFFFFu)
        return false;
    archive.Count(uint32_t(*size));
    char piece[kPiece];
    for (uint64_t left = *size; left > 0;) {
        const size_t chunk = left < kPiece ? size_t(left) : kPiece;
        if (std::fread(piece, 1, chunk, in.get()) != chunk)
            return false;
        archive.Bytes(piece, chunk);
        left -= chunk;
    }
    return archive.Flush();
}

// Reads the announced length to its end even when the file could not be opened, which leaves the
// stream at the next file's length. `out` closes on return, so a checksum taken afterwards sees
// the written bytes.
bool ReadFileContents(ArchiveReader& archive, const std::filesystem::path* file)
{
    uint32_t size;
    if (!archive.Count(size))
        return false;
    std::ofstream out;
    if (file)
        out.open(*file, std::ios::binary | std::ios::trunc);
    char piece[kPiece];
    for (uint32_t left = size; left > 0;) {
        const size_t chunk = left < kPiece ? left : kPiece;
        if (!archive.Bytes(piece, chunk))
            return false;
        if (out.is_open())
            out.write(piece, std::streamsize(chunk));
        left -= uint32_t(chunk);
    }
    return true;
}

bool SendFolderFiles(ArchiveWriter& out, const CMessage& message, const std::filesystem::path& sourceFolder)
{
    message.Serialize(out);
    for (size_t i = 0; i < message.names.size() && i < message.values.size(); ++i) {
        // Folders and deletions have no bytes in the stream.
        if (message.values[i] <= kDeleteFile)
            continue;
        const auto file = platform::ConfinedPath(sourceFolder, message.names[i]);
        if (!file || !WriteFileContents(out, *file))
            return false;
    }
    return out.Flush();
}

int AnswerFolderRequest(ArchiveWriter& out, CMessage& message, const std::filesystem::path& destinationRoot,
                        TransferState& state)
{
    if (message.names.size() != 1)
        return 1;
    if (platform::EqualsNoCase(message.names.front(), state.lastRequestedFolder)) {
        state.sameFolderAgain = true;
        return 1;
    }
    state.lastRequestedFolder = message.names.front();
    message.kind = CMessage::kFolderListing;
    // Drops the request's own name, which would otherwise be the first entry of the listing.
    message.Clear();
    ListFolder(destinationRoot, destinationRoot, message);
    message.Serialize(out);
    out.Flush();
    return 0;
}

bool ReceiveFolderFiles(ArchiveReader& in, const CMessage& message, const std::filesystem::path& destinationRoot,
                        TransferState& state)
{
    std::error_code ec;
    std::filesystem::create_directories(destinationRoot, ec);
    bool success = true;
    for (size_t i = 0; i < message.names.size() && i < message.values.size(); ++i) {
        const uint32_t value = message.values[i];
        const auto path = platform::ConfinedPath(destinationRoot, message.names[i]);
        // A refused name fails the transfer as a whole, but the entries after it are still
        // applied.
        if (!path) {
            success = false;
            if (value > kDeleteFile && !ReadFileContents(in, nullptr))
                return false; // the bytes of a refused file are read past
            continue;
        }
        switch (value) {
        case kMakeFolder:
            std::filesystem::create_directories(*path, ec);
            break;
        case kRemoveFolder:
            // symlink_status looks at the entry itself, so a link to a folder does not count as a
            // folder here.
            if (std::filesystem::is_directory(std::filesystem::symlink_status(*path, ec)))
                std::filesystem::remove(*path, ec); // only an empty one
            break;
        case kDeleteFile:
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(*path, ec)))
                std::filesystem::remove(*path, ec);
            break;
        default:
            if (!ReadFileContents(in, &*path))
                return false;
            // An unreadable file gives an empty optional, which differs from every value.
            if (FileChecksumOf(*path) != value)
                success = false; // also when the file could not be written
        }
    }
    if (success)
        state.transferComplete = true;
    return success;
}

} // namespace transfer
