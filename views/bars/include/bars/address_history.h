// The address box of a tabbed bar, without its window: the texts that
// showed an address, newest first and each once (compared without regard
// to case), at most 16; and the caption's address label. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// The caption shows no address.
inline constexpr std::uint32_t kUnknownAddress = 0xFFFFFFFF;

// "%04X", or "????" while the address is unknown.
std::string ShownAddressLabel(std::uint32_t address);

class AddressHistory {
public:
    static constexpr size_t kMaxEntries = 16;

    // Puts a text that resolved first; the oldest goes past 16. False, and
    // nothing changes, when the text is listed already.
    bool Add(std::string_view text);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

} // namespace views
