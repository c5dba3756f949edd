// The syntax trie under construction. Room for every node is reserved up
// front, so references to nodes stay valid while nodes are added; callers
// check HasRoom before a line's nodes are added, so no line is left half in.
#pragma once

#include "chip_description/chip_description.h"

#include <cstdint>
#include <vector>

namespace assembler::sym {

class TrieBuilder {
public:
    TrieBuilder()
    {
        nodes_.reserve(kMaxTrieNodes);
        nodes_.push_back({}); // node 0: the "none" of every link
    }

    bool HasRoom(size_t count) const { return nodes_.size() + count <= kMaxTrieNodes; }
    size_t Size() const { return nodes_.size(); }
    SyntaxTrieNode& operator[](std::uint16_t index) { return nodes_[index]; }

    // The node with this key and kind in the chain that starts at `head`
    // (0: empty), appended at the chain's end when there is none yet.
    std::uint16_t FindOrAppend(std::uint16_t& head, std::uint32_t key, std::uint32_t kind);
    // A new node at the end of the chain (before its class end), even when
    // an equal one is there.
    std::uint16_t AppendToChain(std::uint16_t& head, const SyntaxTrieNode& node);
    // A new node in no chain (emit records, range records).
    std::uint16_t AppendLoose(const SyntaxTrieNode& node);

    std::vector<SyntaxTrieNode> Take() { return std::move(nodes_); }

private:
    std::vector<SyntaxTrieNode> nodes_;
};

// The head of a chain kept in a start table, where -1 means empty.
class StartSlot {
public:
    explicit StartSlot(std::int32_t& slot) : slot_(slot), head_(slot < 0 ? 0 : std::uint16_t(slot)) {}
    ~StartSlot() { slot_ = head_ == 0 ? -1 : head_; }
    std::uint16_t& Head() { return head_; }

private:
    std::int32_t& slot_;
    std::uint16_t head_;
};

} // namespace assembler::sym
