// Fixed-size elements in blocks, handed out from a free bitmap. Elements
// are never freed singly: their owners clear an in-use mark, and a full
// current block makes the pool sweep its blocks for one at most three
// quarters in use before it takes a new block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace assembler {

// A handle is a multiple of 32, so its low bits never look like a small
// state word; 0 is none.
using NodeHandle = uint32_t;
inline constexpr uint32_t kNodeHandleStep = 32;

class NodePool {
public:
    // Tells from an element's own mark whether it is in use.
    using InUse = std::function<bool(const uint8_t* element)>;
    // Asked when a block cannot be had: true retries, false gives up.
    using OutOfMemory = std::function<bool()>;

    NodePool(size_t elementSize, size_t elementsPerBlock, InUse inUse);

    // The element's bytes are zero only in a new block; the caller marks it.
    // None when memory ran out and the caller declined to retry.
    NodeHandle Allocate(const OutOfMemory& outOfMemory = {});
    uint8_t* At(NodeHandle handle) const;
    // Every element free and zero, as in a new pool; the first block stays
    // for the next build, which then costs no allocation.
    void ReleaseAll();

    size_t BlockCount() const { return blocks_.size(); }
    size_t CurrentBlock() const { return current_; }
    size_t UsedInCurrentBlock() const { return used_; }

private:
    struct Block {
        std::unique_ptr<uint8_t[]> bytes;
        std::vector<uint32_t> freeBits; // a set bit is taken
        size_t reach = 0; // one past the last element ever handed out
    };
    bool MakeRoom(const OutOfMemory& outOfMemory);
    size_t Rebuild(size_t block); // the sweep: answers the number in use
    void ClearBits(Block& block) const;

    size_t elementSize_;
    size_t perBlock_;
    InUse inUse_;
    std::vector<Block> blocks_;
    size_t current_ = 0;
    size_t used_ = 0;
    size_t cursor_ = 0; // word of the bitmap to look at first
};

} // namespace assembler
