/*
 * Tests reading, refusing and installing chip tables, with the compiled demo chip as the good
 * case. The parser tests serialize it, damage or cut the bytes and expect ParseBol to refuse them.
 * The file tests go through LoadBolFile or LoadChipDescription with a recording host, so that they
 * can check both the message shown and the tables still installed afterwards.
 */
#include "assembler/instruction_set.h"

#include "assembler/testing/recording_host.h"
#include "demo_chip.h"
#include "platform/message_box.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace assembler {
namespace {

using testing::DemoChip;
using testing::RecordingHost;

// Where each count of the demo chip's .BOL stands.
struct BolOffsets {
    // Walks the layout in file order, so each offset builds on the one before, and a change to the
    // format must be followed here. The offsets fit only a file serialized from the same
    // description.
    explicit BolOffsets(const ChipDescription& d)
    {
        // The magic and the word count take four bytes each, then come two bytes per word.
        nameCount = 8 + 2 * d.words.size();
        size_t at = nameCount + 4;
        firstName = at;
        // A name is its text, a line feed, and four bytes each for start node and word index.
        for (const ChipName& name : d.names)
            at += name.text.size() + 1 + 8;
        trieCount = at + 1;
        dataClassCount = trieCount + 4 + 12 * d.trie.size();
        // The character starts have a fixed number and so no count of their own in the file.
        suffixCount = dataClassCount + 4 + 4 * d.dataClassStarts.size() + 4 * kCharacterStartCount;
        ioRegisterCount = suffixCount + 4 + 8 * d.suffixes.size();
        ioBitOffset = ioRegisterCount + 8;
        programSize = ioRegisterCount + 12;
        program = programSize + 4;
    }
    size_t nameCount, firstName, trieCount, dataClassCount, suffixCount, ioRegisterCount, ioBitOffset,
        programSize, program;
};

// Overwrites in place, so the length and all later offsets stay as they were.
void PutU32(std::string& bytes, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(v >> (8 * i));
}

std::uint32_t GetU32(const std::string& bytes, size_t at)
{
    std::uint32_t v = 0;
    // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return v;
}

TEST(BolReader, ReadsBackWhatTheCompilerWrote)
{
    ChipDescription demo = DemoChip();
    std::optional<ChipDescription> read = ParseBol(SerializeBol(demo));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->words, demo.words);
    ASSERT_EQ(read->names.size(), demo.names.size());
    for (size_t i = 0; i < demo.names.size(); ++i) {
        EXPECT_EQ(read->names[i].text, demo.names[i].text);
        EXPECT_EQ(read->names[i].startNode, demo.names[i].startNode);
        EXPECT_EQ(read->names[i].wordIndex, demo.names[i].wordIndex);
    }
    EXPECT_EQ(read->trie, demo.trie);
    EXPECT_EQ(read->dataClassStarts, demo.dataClassStarts);
    EXPECT_EQ(read->characterStarts, demo.characterStarts);
    EXPECT_EQ(read->suffixes, demo.suffixes);
    // Literal numbers from here tie the result to the sample chip, not just to whatever the
    // compiler returned.
    EXPECT_EQ(read->ioRegisterCount, 7u);
    EXPECT_EQ(read->ioBitCount, 5u);
    EXPECT_EQ(read->ioBitOffset, demo.ioBitOffset);
    EXPECT_EQ(read->program, demo.program);
    EXPECT_EQ(read->firstFamilyClass, 10u);
}

// Tries each length from 0 to one byte short, so even the last byte must be needed.
TEST(BolReader, RefusesEveryTruncation)
{
    std::string bytes = SerializeBol(DemoChip());
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ParseBol(std::string_view(bytes).substr(0, size))) << "cut at " << size;
}

TEST(BolReader, RefusesCountsAndOffsetsBeyondTheirTables)
{
    const ChipDescription demo = DemoChip();
    const BolOffsets at(demo);
    const std::uint32_t names = static_cast<std::uint32_t>(demo.names.size());
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Each entry spoils one field. In a name, the start node lies 1 byte after the text and the
    // word index 5. Setting the register count to the number of names makes the sum too large by
    // the 5 bits, and a bit offset 8 bytes before the program's end leaves no room for their 20
    // bytes.
    const Case cases[] = {
        {"magic in the wrong byte order", [](std::string& b) { PutU32(b, 0, 0x351255AA); }},
        {"word count past the end", [](std::string& b) { PutU32(b, 4, 0x7FFFFFFF); }},
        {"more name lines than the count", [&](std::string& b) { PutU32(b, at.nameCount, names - 1); }},
        {"fewer name lines than the count", [&](std::string& b) { PutU32(b, at.nameCount, names + 1); }},
        {"name count beyond the name table", [&](std::string& b) { PutU32(b, at.nameCount, 0xFFFFFFFF); }},
        {"code list beyond the word table",
         [&](std::string& b) { PutU32(b, at.firstName + demo.names[0].text.size() + 5, 0x10000); }},
        {"start node beyond the trie",
         [&](std::string& b) { PutU32(b, at.firstName + demo.names[0].text.size() + 1, 5000); }},
        {"trie larger than 4096 nodes", [&](std::string& b) { PutU32(b, at.trieCount, 4097); }},
        {"seven data classes", [&](std::string& b) { PutU32(b, at.dataClassCount, 7); }},
        {"suffix count past the end", [&](std::string& b) { PutU32(b, at.suffixCount, 0x20000000); }},
        {"IO names beyond the names", [&](std::string& b) { PutU32(b, at.ioRegisterCount, names); }},
        {"IO bit values beyond the program",
         [&](std::string& b) { PutU32(b, at.ioBitOffset, static_cast<std::uint32_t>(demo.program.size()) - 8); }},
        {"program larger than 65536 bytes", [&](std::string& b) { PutU32(b, at.programSize, 0x10001); }},
        {"decode list running backward",
         [&](std::string& b) {
             // The program opens with the link to its first entry; the mask drops the two bytes
             // read beyond it. Writing that entry's own offset into its link makes it point to
             // itself, which a forward list forbids.
             std::uint32_t first = GetU32(b, at.program) & 0xFFFF;
             b[at.program + first] = static_cast<char>(first & 0xFF);
             b[at.program + first + 1] = static_cast<char>(first >> 8);
         }},
    };
    std::string good = SerializeBol(demo);
    // The undamaged bytes must parse, or the refusals below would prove nothing.
    ASSERT_TRUE(ParseBol(good));
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from adding up.
        std::string bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(ParseBol(bytes)) << c.what;
    }
}

TEST(BolReader, KeepsFifteenSuffixEntriesAndDropsTheRest)
{
    ChipDescription many = DemoChip();
    many.suffixes.clear();
    // Seventeen entries lettered A to Q; the fifteenth, and so the last one kept, is O.
    for (int i = 0; i < 17; ++i)
        many.suffixes.push_back({static_cast<std::uint8_t>('A' + i), static_cast<std::uint8_t>(i), 0x31, 0xFF});
    std::optional<ChipDescription> read = ParseBol(SerializeBol(many));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->suffixes.size(), 15u);
    EXPECT_EQ(read->suffixes.back().letter, 'O');
    EXPECT_EQ(read->program, many.program); // the rest of the file still read in step
}

TEST(BolReader, RefusesANameLineLongerThan4096Characters)
{
    ChipDescription demo = DemoChip();
    // The limit is inclusive: a name of exactly that length still loads, and one more character is
    // refused.
    demo.names.back().text = std::string(kMaxBolNameLine, 'N');
    EXPECT_TRUE(ParseBol(SerializeBol(demo)));
    demo.names.back().text += 'N';
    EXPECT_FALSE(ParseBol(SerializeBol(demo)));
}

// Each test gets its own folder, host and empty set, so no tables or boxes carry over.
class BolFileLoad : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps line feed bytes unchanged on Windows. The stream is a temporary, so
        // the file is closed before the next statement loads it.
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    }

    platform::TemporaryFolder folder;
    RecordingHost host;
    InstructionSet set;
};

TEST_F(BolFileLoad, LoadsAFileFoundWithoutRegardToCase)
{
    // Written in lower case and asked for in upper case; on a case-sensitive file system this
    // loads only if the path is resolved.
    Write("demo16.bol", SerializeBol(DemoChip()));
    ASSERT_TRUE(LoadBolFile(set, folder.Path() / "DEMO16.BOL", host));
    EXPECT_TRUE(set.Loaded());
    EXPECT_EQ(set.Tables().names.size(), DemoChip().names.size());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(BolFileLoad, RefusalsShowTheirMessageAndKeepThePreviousTables)
{
    Write("DEMO16.BOL", SerializeBol(DemoChip()));
    ASSERT_TRUE(LoadBolFile(set, folder.Path() / "DEMO16.BOL", host));
    // A copy, so that a failed load which altered the set would show up in the comparison.
    const ChipDescription before = set.Tables();

    std::string swapped = SerializeBol(DemoChip());
    PutU32(swapped, 0, 0x351255AA); // bytes AA 55 12 35
    Write("SWAPPED.BOL", swapped);
    // Two bytes, too few even for the magic.
    Write("SHORT.BOL", swapped.substr(0, 2));
    Write("TRUNCATED.BOL", SerializeBol(DemoChip()).substr(0, 100));

    struct Case {
        const char* file;
        std::string_view text;
    };
    for (const Case& c : {Case{"MISSING.BOL", kBolMissingText}, Case{"SWAPPED.BOL", kBolNotNewerText},
                          Case{"SHORT.BOL", kBolNotNewerText}, Case{"TRUNCATED.BOL", kBolNotNewerText}}) {
        // Cleared so that the comparison below demands exactly one box for this file.
        host.boxes.clear();
        EXPECT_FALSE(LoadBolFile(set, folder.Path() / c.file, host)) << c.file;
        EXPECT_EQ(host.boxes, (std::vector<RecordingHost::Box>{{std::string(c.text), platform::kMsgIconQuestion}}))
            << c.file;
        EXPECT_TRUE(set.Loaded());
        EXPECT_EQ(set.Tables().program, before.program) << c.file;
        EXPECT_EQ(set.Tables().trie, before.trie) << c.file;
    }
    // The loop compares with the constants only; these lines pin the wording itself.
    EXPECT_EQ(kBolMissingText, "Can't find the symbol file !!!");
    EXPECT_EQ(kBolNotNewerText, "The symbol is not the newer version, please update it !!!");
}

TEST_F(BolFileLoad, TakesTheCompilersTablesDirectly)
{
    ASSERT_TRUE(LoadChipDescription(set, DemoChip(), host));
    EXPECT_EQ(set.Tables().program, DemoChip().program);

    ChipDescription broken = DemoChip();
    // One register more than there are names, which validation refuses.
    broken.ioRegisterCount = static_cast<std::uint32_t>(broken.names.size()) + 1;
    EXPECT_FALSE(LoadChipDescription(set, broken, host));
    // One box in all: the successful load before it showed none.
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(set.Tables().ioRegisterCount, 7u);
}

} // namespace
} // namespace assembler
