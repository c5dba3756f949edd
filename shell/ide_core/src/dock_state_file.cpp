/*
 * Packs bar names and a block of window state bytes into one byte vector and unpacks it again. The
 * layout is a four-byte magic, a version word, a name count, each name as a length word and its
 * bytes, and then the state up to the end. The state has no length of its own, so it must stay
 * last. Decoding gives either the complete result or nothing.
 */
#include "ide_core/dock_state_file.h"

#include <algorithm>

namespace shell {
namespace {

constexpr char kMagic[4] = {'A', 'L', 'C', '1'};
constexpr std::uint32_t kFirstVersion = 1;
// No frame has more bars than this; a larger count is a damaged file.
constexpr std::uint32_t kMaxNames = 256;

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word)
{
    // Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
    // Reader::Word relies on this.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool Word(std::uint32_t& word)
    {
        // at_ never passes the size, so this unsigned subtraction cannot wrap.
        if (bytes_.size() - at_ < 4)
            return false;
        word = 0;
        for (int i = 0; i < 4; ++i)
            word |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        return true;
    }
    bool Text(std::string& text, std::uint32_t length)
    {
        // The length comes from the file; comparing it with what is left avoids an overflow that
        // at_ + length could have.
        if (bytes_.size() - at_ < length)
            return false;
        text.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                    bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return true;
    }
    std::vector<std::uint8_t> Rest() const
    {
        return {bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.end()};
    }

private:
    // Only a reference, so the vector must outlive the reader.
    const std::vector<std::uint8_t>& bytes_;
    size_t at_ = 0;
};

} // namespace

std::vector<std::uint8_t> EncodeDockStateFile(const DockStateFile& file)
{
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutWord(out, kDockStateVersion);
    PutWord(out, static_cast<std::uint32_t>(file.names.size()));
    for (const std::string& name : file.names) {
        PutWord(out, static_cast<std::uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    out.insert(out.end(), file.state.begin(), file.state.end());
    return out;
}

std::optional<DockStateFile> DecodeDockStateFile(const std::vector<std::uint8_t>& bytes)
{
    // The size test must come first, because std::equal reads four bytes without checking the
    // vector's end.
    if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return std::nullopt;
    Reader reader(bytes);
    std::string magic;
    std::uint32_t version = 0, count = 0;
    if (!reader.Text(magic, 4) || !reader.Word(version) || version < kFirstVersion || version > kDockStateVersion ||
        !reader.Word(count) || count > kMaxNames)
        return std::nullopt;
    DockStateFile file;
    file.version = version;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        std::string name;
        if (!reader.Word(length) || !reader.Text(name, length))
            return std::nullopt;
        file.names.push_back(std::move(name));
    }
    file.state = reader.Rest();
    // A file without state bytes is refused, even when its names are intact.
    if (file.state.empty())
        return std::nullopt;
    return file;
}

// True also for a file with no names; the order of the names and extra existing names do not
// matter.
bool NamesAllExist(const DockStateFile& file, const std::vector<std::string>& existing)
{
    return std::all_of(file.names.begin(), file.names.end(), [&](const std::string& name) {
        return std::find(existing.begin(), existing.end(), name) != existing.end();
    });
}

} // namespace shell
