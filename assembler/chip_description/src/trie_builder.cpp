#include "trie_builder.h"

namespace assembler::sym {

namespace {

// A class end closes its chain: its sibling word holds shift amounts.
bool IsClassEnd(const SyntaxTrieNode& node) { return static_cast<std::uint8_t>(node.kind) == kTrieClassEnd; }

} // namespace

std::uint16_t TrieBuilder::FindOrAppend(std::uint16_t& head, std::uint32_t key, std::uint32_t kind)
{
    for (std::uint16_t at = head; at != 0; at = nodes_[at].nextSibling) {
        if (nodes_[at].key == key && nodes_[at].kind == kind)
            return at;
        if (IsClassEnd(nodes_[at]))
            break;
    }
    return AppendToChain(head, {key, 0, 0, kind});
}

// A node goes in before a class end, which stays last (an alternative that
// is a prefix of another, "A ; A B"). A second class end in one chain would
// be an alternative that repeats an earlier one: the first one stands.
std::uint16_t TrieBuilder::AppendToChain(std::uint16_t& head, const SyntaxTrieNode& node)
{
    std::uint16_t* link = &head;
    while (*link != 0 && !IsClassEnd(nodes_[*link]))
        link = &nodes_[*link].nextSibling;
    if (*link != 0 && IsClassEnd(node))
        return *link;
    const std::uint16_t added = AppendLoose(node);
    if (*link != 0)
        nodes_[added].nextSibling = *link;
    *link = added;
    return added;
}

std::uint16_t TrieBuilder::AppendLoose(const SyntaxTrieNode& node)
{
    nodes_.push_back(node);
    return static_cast<std::uint16_t>(nodes_.size() - 1);
}

} // namespace assembler::sym
