// The ICE operations' own state, one for the whole run: the program
// counter and RAM as last read (the views read them on the GUI thread while
// the run thread writes, so each word is atomic), the four extra register
// words and the connect and run flags.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace debugger {

inline constexpr uint32_t kIceRamBytes = 128;
inline constexpr uint32_t kDefaultKeyScanAddress = 0x1A1;
inline constexpr int kIceExtraWords = 4;

struct IceState {
    std::atomic<uint32_t> pcCopy{0};
    std::array<std::atomic<uint8_t>, kIceRamBytes> ramShadow{};
    std::array<std::atomic<uint32_t>, kIceExtraWords> extraWords{};
    // The next connect rebuilds the register table and checks the identity.
    std::atomic<bool> fullConnect{true};
    // The last free run ended by the user's stop request.
    std::atomic<bool> haltedByUser{false};
    // Connect is about to run to "@@_INIT".
    std::atomic<bool> runToInit{false};
    std::atomic<uint32_t> keyScanAddress{kDefaultKeyScanAddress};
};

} // namespace debugger
