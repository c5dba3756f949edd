/*
 * Pins the exact bytes that LayoutArchive writes and accepts, then the helpers that carry an
 * archive to and from a file. An archive built without arguments stores and one built from bytes
 * loads, so the count and object tests check the same bytes in both directions. The file helpers
 * take a callback that gets the archive and answers whether its part succeeded. Message boxes go
 * to a recording presenter, so the tests can compare their texts.
 */
#include "bars/layout_archive.h"
#include "bars/object_file.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace views {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(LayoutArchive, CountEncoding)
{
    struct Case {
        std::uint32_t count;
        Bytes bytes;
    };
    // Counts up to 0xFFFE take two bytes, low byte first. FF FF announces a 32-bit count, so
    // 0xFFFF itself needs the long form too. 70000 is 0x11170 and follows the marker as 70 11 01
    // 00.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0x2000, {0x00, 0x20}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        LayoutArchive store;
        store.WriteCount(c.count);
        EXPECT_EQ(store.Bytes(), c.bytes) << c.count;
        LayoutArchive load(c.bytes);
        // Starts at 1 so that the case for 0 passes only if ReadCount really stores its result.
        std::uint32_t count = 1;
        EXPECT_TRUE(load.ReadCount(count));
        EXPECT_EQ(count, c.count);
    }
    // The marker calls for four more bytes and only one follows.
    LayoutArchive cut(Bytes{0xFF, 0xFF, 0x01});
    std::uint32_t count = 0;
    EXPECT_FALSE(cut.ReadCount(count));
}

TEST(LayoutArchive, ObjectReferencesOfOneClass)
{
    LayoutArchive store;
    store.WriteNullObject();
    store.WriteObjectOf("CDWordArray", 0);
    store.WriteObjectOf("CDWordArray", 0);
    // The null object is the word 0. The first object of a class names it: FF FF, a schema word of
    // 0, the name length 0x000B for 11 letters, then the letters without a terminator. The second
    // object only refers back with 0x8001, the high bit plus class index 1.
    const Bytes expected = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00, 'C', 'D', 'W', 'o', 'r', 'd',
                            'A', 'r', 'r', 'a', 'y', 0x01, 0x80};
    EXPECT_EQ(store.Bytes(), expected);

    LayoutArchive load(expected);
    using Tag = LayoutArchive::ObjectTag;
    EXPECT_EQ(load.ReadObjectOf("CDWordArray", 0), Tag::kNull);
    EXPECT_EQ(load.ReadObjectOf("CDWordArray", 0), Tag::kObject);
    EXPECT_EQ(load.ReadObjectOf("CDWordArray", 0), Tag::kObject);
    EXPECT_EQ(load.Remaining(), 0u);
}

TEST(LayoutArchive, RefusesOtherTags)
{
    using Tag = LayoutArchive::ObjectTag;
    const Bytes newClass = {0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00, 'C', 'D', 'W', 'o', 'r', 'd', 'A', 'r', 'r', 'a', 'y'};
    // The first read takes in the class name, so `tail` is judged by an archive that already knows
    // one class.
    const auto after = [&](Bytes tail) {
        Bytes bytes = newClass;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        LayoutArchive load(bytes);
        load.ReadObjectOf("CDWordArray", 0);
        return load.ReadObjectOf("CDWordArray", 0);
    };
    EXPECT_EQ(after({0x02, 0x00}), Tag::kBad); // a reference to an object already read
    EXPECT_EQ(after({0x02, 0x80}), Tag::kBad); // a class that was never named
    EXPECT_EQ(after(newClass), Tag::kBad);     // the same class named twice
    EXPECT_EQ(after({0x01}), Tag::kBad);       // cut short
    LayoutArchive otherSchema(Bytes{0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00});
    EXPECT_EQ(otherSchema.ReadObjectOf("CDWordArray", 0), Tag::kBad);
    // Marker, schema and length are all well formed here; only the name differs from the one asked
    // for.
    LayoutArchive otherName(Bytes{0xFF, 0xFF, 0x00, 0x00, 0x03, 0x00, 'C', 'O', 'b'});
    EXPECT_EQ(otherName.ReadObjectOf("CDWordArray", 0), Tag::kBad);
}

TEST(ObjectFile, SavesAtomicallyAndReportsBadLoads)
{
    platform::ScopedRecordingPresenter messages;
    platform::TemporaryFolder folder;
    const std::string path = (folder / "a.lcd").string();
    ASSERT_TRUE(SaveObjectToFile(path, [](LayoutArchive& archive) {
        archive.Write32(0x01020304);
        return true;
    }));
    EXPECT_EQ(folder.Read("a.lcd"), std::string("\x04\x03\x02\x01", 4));

    std::uint32_t value = 0;
    EXPECT_TRUE(LoadObjectFromFile(path, [&](LayoutArchive& archive) { return archive.Read32(value); }));
    EXPECT_EQ(value, 0x01020304u);
    // The file holds four bytes, so the first Read32 succeeds and the second runs out, which makes
    // the callback answer false.
    EXPECT_FALSE(LoadObjectFromFile(path, [&](LayoutArchive& archive) {
        return archive.Read32(value) && archive.Read32(value);
    }));
    EXPECT_FALSE(LoadObjectFromFile((folder / "missing.lcd").string(), [](LayoutArchive&) { return true; }));
    // One text for the short file and one for the missing file; the successful load adds none.
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>(2, "The version are not equal, please contact Varlo for HELP !!!")));

    folder.Write("empty.lcd", "");
    // An empty file counts as loaded even though the callback answers false.
    EXPECT_TRUE(LoadObjectFromFile((folder / "empty.lcd").string(), [](LayoutArchive&) { return false; }));

    messages->Clear();
    EXPECT_FALSE(SaveObjectToFile((folder / "no/such/folder.lcd").string(), [](LayoutArchive&) { return true; }));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_TRUE(messages->Texts()[0].starts_with("Failed to write "));
}

} // namespace
} // namespace views
