/*
 * Checks the byte form of a message by writing to a memory stream, comparing the bytes and loading
 * them back. Further cases cover the lengths at which strings and counts change to a longer form,
 * and damaged input that Load must refuse. Expected bytes with zeros in them are built with an
 * explicit length, because a plain literal would end at the first zero.
 */
#include "transfer/transfer_message.h"

#include "memory_stream.h"

#include <gtest/gtest.h>

namespace transfer {
namespace {

// The inner scope destroys the writer before the bytes are copied, so the result does not depend
// on when the writer hands its data on.
std::string Written(const CMessage& message)
{
    MemoryStream stream;
    {
        ArchiveWriter out(stream);
        message.Serialize(out);
    }
    return stream.Bytes();
}

TEST(TransferMessage, SerialisesKindNamesAndValuesInTheArchiveForm)
{
    CMessage message;
    message.kind = 3;
    message.names = {"sub", "sub\\a.txt"};
    message.values = {kMakeFolder, 0x12345678};
    // Kind 4 bytes, name count 2, names 1 + 3 and 1 + 9, value count 2, values 4 + 4: 30 in all,
    // numbers with the low byte first.
    EXPECT_EQ(Written(message), std::string("\x03\x00\x00\x00"
                                            "\x02\x00" "\x03" "sub" "\x09" "sub\\a.txt"
                                            "\x02\x00" "\x00\x00\x00\x00" "\x78\x56\x34\x12", 30));

    MemoryStream stream(Written(message));
    ArchiveReader in(stream);
    CMessage loaded;
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.kind, 3);
    EXPECT_EQ(loaded.names, message.names);
    EXPECT_EQ(loaded.values, message.values);
}

TEST(TransferMessage, LongStringsAndCountsTakeTheirEscapes)
{
    // A length up to 254 takes one byte. From 255 on, ff leads to a 16-bit length, and from 0xFFFE
    // on, ff ff ff leads to a 32-bit one. 0xFFFE cannot use the 16-bit form, since ff fe ff marks
    // a wide string, as the damaged cases below show.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {254, "\xfe"},
        {255, std::string("\xff\xff\x00", 3)},
        {0xFFFD, "\xff\xfd\xff"},
        {0xFFFE, std::string("\xff\xff\xff\xfe\xff\x00\x00", 7)},
    };
    for (const Case& c : cases) {
        MemoryStream stream;
        ArchiveWriter(stream).String(std::string(c.length, 'n'));
        EXPECT_EQ(stream.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
        ArchiveReader in(stream);
        std::string text;
        ASSERT_TRUE(in.String(text, 0x10000)) << c.length;
        EXPECT_EQ(text.size(), c.length);
    }
    MemoryStream counts;
    {
        ArchiveWriter out(counts);
        // Counts escape later than strings: 0xFFFE still fits two bytes, while 0x10000 becomes ff
        // ff and four more bytes, 2 + 6 = 8 together.
        out.Count(0xFFFE);
        out.Count(0x10000);
    }
    EXPECT_EQ(counts.Bytes(), std::string("\xfe\xff" "\xff\xff\x00\x00\x01\x00", 8));
}

TEST(TransferMessage, DamagedStreamsAreRefused)
{
    // Kind 3, one name "a" and one value 7: 4 + 2 + 2 + 2 + 4 = 14 bytes. The literal is split
    // before "a" because a is a hex digit and would join the escape.
    const std::string good = std::string("\x03\x00\x00\x00\x01\x00\x01" "a" "\x01\x00\x07\x00\x00\x00", 14);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 1)},
        {"fewer values than names",
         std::string("\x03\x00\x00\x00\x02\x00\x01" "a" "\x01" "b" "\x01\x00\x07\x00\x00\x00", 16)},
        {"a count past the limit", std::string("\x03\x00\x00\x00\xff\xff\xff\xff\xff\xff", 10)},
        {"a name past the limit", std::string("\x03\x00\x00\x00\x01\x00\xff\xff\xff\xff\xff\xff\x7f", 13)},
        {"a wide string", std::string("\x03\x00\x00\x00\x01\x00\xff\xfe\xff\x01" "a\x00", 12)},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes);
        ArchiveReader in(stream);
        CMessage message;
        EXPECT_FALSE(message.Load(in)) << c.what;
    }
    // The undamaged bytes must load, which shows that the refusals above come from the damage and
    // not from a mistake in the common base.
    MemoryStream stream(good);
    ArchiveReader in(stream);
    CMessage message;
    EXPECT_TRUE(message.Load(in));
}

} // namespace
} // namespace transfer
