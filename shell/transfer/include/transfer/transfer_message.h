// One message of the folder transfer: a kind and parallel lists of names
// (paths relative to a folder, '\' between parts) and values.
#pragma once

#include "transfer/transfer_archive.h"

#include <string>
#include <vector>

namespace transfer {

// Values of a name: a folder to create, a folder to remove, a file to
// delete; any other value is the checksum of a file whose bytes follow.
enum TransferValue : uint32_t { kMakeFolder = 0, kRemoveFolder = 1, kDeleteFile = 2 };

class CMessage {
public:
    static constexpr int32_t kNew = -1;
    static constexpr int32_t kFolderListing = 3;

    int32_t kind = kNew;
    std::vector<std::string> names;
    std::vector<uint32_t> values; // one per name

    void Clear()
    {
        names.clear();
        values.clear();
    }
    void Serialize(ArchiveWriter& archive) const;
    // Appends to the lists. False for a broken stream, a count above the
    // limits below, or fewer values than names (a request has no values).
    bool Load(ArchiveReader& archive);

    static constexpr uint32_t kMaxEntries = 100000;
    static constexpr size_t kMaxName = 4096;
};

} // namespace transfer
