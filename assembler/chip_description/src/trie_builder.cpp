#include "trie_builder.h"

namespace assembler::sym {

std::uint16_t TrieBuilder::FindOrAppend(std::uint16_t& head, std::uint32_t key, std::uint32_t kind)
{
    for (std::uint16_t at = head; at != 0; at = nodes_[at].nextSibling)
        if (nodes_[at].key == key && nodes_[at].kind == kind)
            return at;
    return AppendToChain(head, {key, 0, 0, kind});
}

std::uint16_t TrieBuilder::AppendToChain(std::uint16_t& head, const SyntaxTrieNode& node)
{
    std::uint16_t added = AppendLoose(node);
    if (head == 0) {
        head = added;
        return added;
    }
    std::uint16_t last = head;
    while (nodes_[last].nextSibling != 0)
        last = nodes_[last].nextSibling;
    nodes_[last].nextSibling = added;
    return added;
}

std::uint16_t TrieBuilder::AppendLoose(const SyntaxTrieNode& node)
{
    nodes_.push_back(node);
    return static_cast<std::uint16_t>(nodes_.size() - 1);
}

} // namespace assembler::sym
