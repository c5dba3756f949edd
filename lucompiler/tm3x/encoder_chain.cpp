/*
 * Joins the pieces of a chain into one list and notes for each possible first byte, a bit per
 * link, which links may take a text that begins with it.
 */
#include "tm3x/encoder_chain.h"

#include <cassert>

namespace lubrik {

EncoderChain::EncoderChain(std::span<const std::span<const ChainLink>> pieces)
{
    for (std::span<const ChainLink> piece : pieces)
        links_.insert(links_.end(), piece.begin(), piece.end());
    // A 65th link would need a shift by 64, which is undefined for a 64-bit value.
    assert(links_.size() <= 64); // a bit each
    for (size_t index = 0; index < links_.size(); ++index) {
        const ChainLink& link = links_[index];
        const uint64_t bit = uint64_t{1} << index;
        if (link.firstBytes.empty())
            everyText_ |= bit;
        if (link.nameOnly)
            nameOnly_ |= bit;
        for (int byte = 0; byte < 256; ++byte)
            if (link.firstBytes.empty() || link.firstBytes.find(static_cast<char>(byte)) != std::string_view::npos)
                offered_[static_cast<size_t>(byte)] |= bit;
    }
}

} // namespace lubrik
