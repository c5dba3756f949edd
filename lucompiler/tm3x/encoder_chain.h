// The chain of encoders of the command pass, laid out for the texts it is
// offered: a text goes only to the links that may take a text of its first
// byte, in the chain's order.
#pragma once

#include "tm3x/family_traits.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lubrik {

class EncoderChain {
public:
    explicit EncoderChain(std::span<const std::span<const ChainLink>> pieces);

    // The links that the text is offered to, a bit each, the first link's lowest.
    uint64_t Offered(std::string_view text) const
    {
        if (text.empty())
            return everyText_;
        const uint64_t offered = offered_[static_cast<unsigned char>(text[0])];
        return text.find(':') == std::string_view::npos ? offered : offered & ~nameOnly_;
    }
    const ChainLink& Link(int index) const { return links_[static_cast<size_t>(index)]; }

private:
    std::vector<ChainLink> links_;
    std::array<uint64_t, 256> offered_{};
    uint64_t nameOnly_ = 0;
    uint64_t everyText_ = 0; // the links without first bytes, which alone may take an empty text
};

} // namespace lubrik
