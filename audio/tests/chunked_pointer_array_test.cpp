/*
 * Checks how the array gains and gives back chunks of 1024 pointers, and that it deletes the
 * elements it holds, by counting the live objects.
 */
#include "containers/chunked_pointer_array.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

struct Counted {
    static inline int alive = 0;
    int value;
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
};

TEST(ChunkedPointerArray, GrowsAndShrinksByChunks)
{
    {
        ChunkedPointerArray<Counted> array;
        array.Init(1, 2, 3);
        // One element more than a chunk holds, so the last one, at index 1024, opens the second
        // chunk.
        for (int i = 0; i < 1025; ++i)
            array.Add(new Counted(i));
        EXPECT_EQ(array.GetChunkCount(), 2);
        EXPECT_EQ(array.GetAt(1024)->value, 1024);

        // Removal deletes the element and moves the later ones down, so value 1 is now at index 0
        // and the second chunk is given back.
        array.RemoveAt(0);
        EXPECT_EQ(array.GetCount(), 1024);
        EXPECT_EQ(array.GetChunkCount(), 1);
        EXPECT_EQ(array.GetAt(0)->value, 1);
        EXPECT_EQ(array.GetAt(1023)->value, 1024);
        EXPECT_EQ(Counted::alive, 1024);

        array.Add(new Counted(2000));
        EXPECT_EQ(array.GetChunkCount(), 2);
        EXPECT_EQ(array.GetAt(1024)->value, 2000);
        EXPECT_EQ(array.GetInitValues(), (std::array<int32_t, 3>{1, 2, 3}));
    }
    // The array went out of scope with 1025 elements and must have deleted them all.
    EXPECT_EQ(Counted::alive, 0);

    ChunkedPointerArray<Counted> single;
    single.Add(new Counted(7));
    single.RemoveAt(0);
    EXPECT_EQ(single.GetCount(), 0);
    EXPECT_EQ(single.GetChunkCount(), 0);
    single.Add(new Counted(8));
    EXPECT_EQ(single.GetAt(0)->value, 8);
    EXPECT_EQ(single.GetChunkCount(), 1);
}

} // namespace
} // namespace vawen::test
