// The steps of the folder transfer over one connection: list the
// destination folder for a peer, send files of the source folder, receive
// files into the destination. Every name from a peer is kept inside its
// folder: an absolute name, ".." or a link leading out is refused.
#pragma once

#include "transfer/transfer_archive.h"
#include "transfer/transfer_message.h"

#include <filesystem>
#include <string>

namespace transfer {

inline constexpr const char* kSourceFolderName = "WEB_VRL_SRC";
inline constexpr const char* kDestinationFolderName = "WEB_VRL_DST";

// What a running transfer remembers between messages.
struct TransferState {
    std::string lastRequestedFolder;
    bool sameFolderAgain = false;
    bool transferComplete = false;
};

// A file's bytes in the stream: the length as a count, then the bytes.
bool WriteFileContents(ArchiveWriter& archive, const std::filesystem::path& file);
// Reads one file's bytes into `file` (past them when null). False only when
// the stream broke; a file that could not be written shows in its checksum.
bool ReadFileContents(ArchiveReader& archive, const std::filesystem::path* file);

// The message, then the bytes of each named file (value 3 and above) of
// `sourceFolder`. False when a file or the connection failed.
bool SendFolderFiles(ArchiveWriter& out, const CMessage& message, const std::filesystem::path& sourceFolder);

// A request names one folder. When it is the last one asked for (without
// regard to case), marks the same folder again and answers 1; otherwise
// lists `destinationRoot` into the message (kind 3: folders with 0, files
// with their checksums), sends it and answers 0. Other messages: 1.
int AnswerFolderRequest(ArchiveWriter& out, CMessage& message, const std::filesystem::path& destinationRoot,
                        TransferState& state);

// Applies the message to `destinationRoot`, reading each file's bytes from
// the stream and checking its checksum; all good marks the transfer
// complete. False when a name was refused, a checksum differed or the
// stream broke.
bool ReceiveFolderFiles(ArchiveReader& in, const CMessage& message, const std::filesystem::path& destinationRoot,
                        TransferState& state);

} // namespace transfer
