/*
 * Hands out fixed-size elements from blocks, with one bit per element to mark it taken. There is
 * no call to free a single element: when the current block is full, the pool asks the inUse
 * callback about the elements and reuses those no longer in use. An element must therefore count
 * as in use before a later allocation triggers such a scan, or it is handed out twice.
 */
#include "assembler/node_pool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace assembler {

namespace {

constexpr size_t kBitsPerWord = 32;

} // namespace

NodePool::NodePool(size_t elementSize, size_t elementsPerBlock, InUse inUse)
    : elementSize_(elementSize), perBlock_(elementsPerBlock), inUse_(std::move(inUse))
{
}

// All free, except the bits past the block's last element.
void NodePool::ClearBits(Block& block) const
{
    block.freeBits.assign((perBlock_ + kBitsPerWord - 1) / kBitsPerWord, 0u);
    // With 40 elements the second word has 8 real bits and becomes 0xFFFFFF00, so the missing
    // elements look taken.
    if (const size_t tail = perBlock_ % kBitsPerWord)
        block.freeBits.back() = ~((1u << tail) - 1);
}

size_t NodePool::Rebuild(size_t block)
{
    Block& b = blocks_[block];
    ClearBits(b);
    size_t inUse = 0;
    for (size_t i = 0; i < perBlock_; ++i) {
        if (inUse_(b.bytes.get() + i * elementSize_)) {
            b.freeBits[i / kBitsPerWord] |= 1u << (i % kBitsPerWord);
            ++inUse;
        }
    }
    return inUse;
}

bool NodePool::MakeRoom(const OutOfMemory& outOfMemory)
{
    // Takes the first block less than three quarters full, so that a nearly full one does not
    // bring on another scan soon. Reused elements keep their old bytes; new blocks are zeroed.
    for (size_t block = 0; block < blocks_.size(); ++block) {
        const size_t inUse = Rebuild(block);
        if (inUse < perBlock_ * 3 / 4) {
            current_ = block;
            used_ = inUse;
            cursor_ = 0;
            return true;
        }
    }
    for (;;) {
        Block block;
        block.bytes.reset(new (std::nothrow) uint8_t[perBlock_ * elementSize_]());
        if (block.bytes) {
            ClearBits(block);
            blocks_.push_back(std::move(block));
            current_ = blocks_.size() - 1;
            used_ = 0;
            cursor_ = 0;
            return true;
        }
        // The callback returns true to have the allocation tried again.
        if (!outOfMemory || !outOfMemory())
            return false;
    }
}

NodeHandle NodePool::Allocate(const OutOfMemory& outOfMemory)
{
    if ((blocks_.empty() || used_ == perBlock_) && !MakeRoom(outOfMemory))
        return 0;
    std::vector<uint32_t>& bits = blocks_[current_].freeBits;
    // Ends because used_ is below perBlock_, so some bit is still clear.
    while (bits[cursor_] == 0xFFFFFFFFu)
        cursor_ = (cursor_ + 1) % bits.size();
    const auto bit = static_cast<size_t>(std::countr_one(bits[cursor_]));
    bits[cursor_] |= 1u << bit;
    ++used_;
    const size_t inBlock = cursor_ * kBitsPerWord + bit;
    blocks_[current_].reach = std::max(blocks_[current_].reach, inBlock + 1);
    const size_t element = current_ * perBlock_ + inBlock;
    // Adding one keeps 0 free to mean failure; At must not be given 0.
    return static_cast<NodeHandle>((element + 1) * kNodeHandleStep);
}

uint8_t* NodePool::At(NodeHandle handle) const
{
    const size_t element = handle / kNodeHandleStep - 1;
    return blocks_[element / perBlock_].bytes.get() + (element % perBlock_) * elementSize_;
}

void NodePool::ReleaseAll()
{
    if (blocks_.size() > 1)
        blocks_.erase(blocks_.begin() + 1, blocks_.end());
    if (!blocks_.empty()) {
        Block& first = blocks_.front();
        // Nothing past reach was ever handed out, so those bytes are still zero.
        std::memset(first.bytes.get(), 0, first.reach * elementSize_);
        first.reach = 0;
        ClearBits(first);
    }
    current_ = 0;
    used_ = 0;
    cursor_ = 0;
}

} // namespace assembler
