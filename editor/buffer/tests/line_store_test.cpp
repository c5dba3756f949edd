/*
 * Runs edits on LineStore objects with very small block limits and checks that the division into
 * blocks never shows in the lines. Make fills a store with numbered lines, and Texts reads them
 * back by index. Fixed cases compare against written lists, while the random test applies each
 * edit to a plain vector as well and compares text, flags and numbers at the end. The remaining
 * tests look at very long lines and at the number of blocks.
 */
#include "editor/line_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using editor::EditLine;
using editor::LineStore;

std::vector<std::string> Texts(const LineStore& store)
{
    std::vector<std::string> texts;
    for (int i = 0; i < store.LineCount(); ++i)
        texts.emplace_back(store.Line(i).text);
    return texts;
}

// Lines are numbered from 1 with no flags, so the line at index i starts with number i + 1, which
// the later checks on numbers rely on.
LineStore Make(int blockLines, const std::vector<std::string>& texts, int blockBytes = LineStore::kDefaultBlockBytes)
{
    LineStore store(blockLines, blockBytes);
    int number = 0;
    for (const std::string& text : texts)
        store.AppendLine(text, 0, ++number);
    return store;
}

// Each edit applied to a store of every small block size, so that edits land
// at block ends, split blocks and empty them.
TEST(LineStoreTest, EditsGiveTheSameLinesAtEveryBlockSize)
{
    // The edit is a plain function pointer, so the lambdas in the table must not capture anything.
    struct Case {
        const char* name;
        std::vector<std::string> before;
        void (*edit)(LineStore&);
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"insert", {"abc", "def"}, [](LineStore& s) { s.InsertText(1, 1, "XY"); }, {"abc", "dXYef"}},
        {"insert past the end clamps", {"ab"}, [](LineStore& s) { s.InsertText(0, 9, "!"); }, {"ab!"}},
        {"remove", {"abcdef"}, [](LineStore& s) { s.RemoveText(0, 1, 3); }, {"aef"}},
        {"remove clamps", {"abc"}, [](LineStore& s) { s.RemoveText(0, 2, 10); }, {"ab"}},
        {"split inside", {"a", "bcd", "e"}, [](LineStore& s) { s.SplitLine(1, 1); }, {"a", "b", "cd", "e"}},
        {"split at start", {"a", "bcd"}, [](LineStore& s) { s.SplitLine(1, 0); }, {"a", "", "bcd"}},
        {"split at end", {"ab"}, [](LineStore& s) { s.SplitLine(0, 2); }, {"ab", ""}},
        {"join", {"a", "bc", "d", "e"}, [](LineStore& s) { s.JoinLine(1); }, {"a", "bcd", "e"}},
        {"join empty", {"a", "", "d"}, [](LineStore& s) { s.JoinLine(1); }, {"a", "d"}},
        {"remove lines", {"0", "1", "2", "3", "4", "5"}, [](LineStore& s) { s.RemoveLines(1, 4); }, {"0", "5"}},
        {"remove lines past the end", {"0", "1", "2"}, [](LineStore& s) { s.RemoveLines(1, 9); }, {"0"}},
        {"split then join every line",
         {"ab", "cd", "ef", "gh", "ij"},
         [](LineStore& s) {
             // Each split adds a line, so original line i has moved to 2 * i when its turn comes:
             // after "ab" becomes "a", "b", "cd" stands at 2.
             for (int i = 0; i < 5; ++i)
                 s.SplitLine(2 * i, 1);
             // Each join takes a line away again, so the next pair of halves starts just one line
             // further on.
             for (int i = 0; i < 5; ++i)
                 s.JoinLine(i);
         },
         {"ab", "cd", "ef", "gh", "ij"}},
    };
    for (const Case& c : cases) {
        // Three bytes are fewer than many of the lines hold, so the byte limit divides the store
        // even where the line limit would not.
        for (int blockBytes : {LineStore::kDefaultBlockBytes, 3}) {
            for (int blockLines = 1; blockLines <= 4; ++blockLines) {
                SCOPED_TRACE(std::string(c.name) + ", block size " + std::to_string(blockLines) + " lines, " +
                             std::to_string(blockBytes) + " bytes");
                LineStore store = Make(blockLines, c.before, blockBytes);
                c.edit(store);
                EXPECT_EQ(Texts(store), c.after);
                EXPECT_EQ(store.LineCount(), static_cast<int>(c.after.size()));
            }
        }
    }
}

// Lines past what a block's 16-bit line ends can reach stand in blocks of
// their own; growing into one, joining two and shrinking back keep every
// other line.
TEST(LineStoreTest, LongLinesStandAlone)
{
    const std::string big(70000, 'x');
    LineStore store = Make(LineStore::kDefaultBlockLines, {"a", "b", "c", "d"});
    store.InsertText(1, 1, big);
    store.AppendLine(big);
    EXPECT_EQ(store.Text(1), "b" + big);
    EXPECT_EQ(store.Text(4), big);
    // The lower pair is joined first; joining at 1 before it would move "d" up to index 2.
    store.JoinLine(3); // "d" and the appended line
    store.JoinLine(1); // "b..." and "c"
    EXPECT_EQ(Texts(store), (std::vector<std::string>{"a", "b" + big + "c", "d" + big}));
    store.RemoveText(1, 1, 70000);
    store.RemoveText(2, 1, 70000);
    EXPECT_EQ(Texts(store), (std::vector<std::string>{"a", "bc", "d"}));
    // "d" was the fourth line made and keeps its number through both the join and the removal, as
    // the first line of a join does.
    EXPECT_EQ(store.Line(2).number, 4);
    EXPECT_EQ(store.BlockCount(), 1); // merged again
}

// A split at column 0 and the join of an empty line keep each line's flags
// and number with its text, so marks follow the text they stand on.
TEST(LineStoreTest, FlagsAndNumbersStayWithTheirText)
{
    for (int blockLines = 1; blockLines <= 4; ++blockLines) {
        LineStore store = Make(blockLines, {"one", "two", "three"});
        store.SetFlags(1, editor::kLineBookmark);
        // At column 0 the new empty line goes in above: it gets number 0, and "two" moves down to
        // index 2 with its bookmark and number.
        store.SplitLine(1, 0);
        EXPECT_EQ(store.Line(1).number, 0);
        EXPECT_EQ(store.Line(2).text, "two");
        EXPECT_EQ(store.Line(2).flags, editor::kLineBookmark);
        EXPECT_EQ(store.Line(2).number, 2);

        EXPECT_EQ(store.JoinLine(1), 0u); // the flags of the empty line removed
        EXPECT_EQ(store.Line(1).flags, editor::kLineBookmark);
        EXPECT_EQ(store.Line(1).number, 2);

        // Past column 0 it is the other way round: "t" keeps number 2 and the tail "wo" is the new
        // line with number 0.
        store.SplitLine(1, 1);
        EXPECT_EQ(store.Line(2).number, 0);
        store.JoinLine(1);
        EXPECT_EQ(store.Line(1).text, "two");
        EXPECT_EQ(store.Line(1).number, 2);
    }
}

// Random edits against a vector of lines: block splits and merges, by lines
// and by bytes, never lose, duplicate or reorder a line, its flags or its
// number.
TEST(LineStoreTest, RandomEditsMatchAPlainVector)
{
    struct ModelLine {
        std::string text;
        uint32_t flags = 0;
        int number = 0;
        // Compares all three members, so the one comparison after the edits covers text, flags and
        // number.
        bool operator==(const ModelLine&) const = default;
    };
    for (int blockBytes : {LineStore::kDefaultBlockBytes, 12}) {
        for (int blockLines : {1, 2, 3, 4, 16}) {
            // The seed depends on the line limit alone, so both byte limits see the same edits for
            // a given line limit.
            std::mt19937 random(static_cast<unsigned>(blockLines));
            std::vector<ModelLine> model(40);
            for (int i = 0; i < 40; ++i)
                model[static_cast<size_t>(i)] = {"line" + std::to_string(i), 0, i + 1};
            LineStore store(blockLines, blockBytes);
            for (const ModelLine& line : model)
                store.AppendLine(line.text, 0, line.number);
            for (int step = 0; step < 3000; ++step) {
                // The model never runs empty, because a join needs a following line and so leaves
                // at least one.
                const int line = static_cast<int>(random() % model.size());
                ModelLine& at = model[static_cast<size_t>(line)];
                const int length = static_cast<int>(at.text.size());
                // The range includes the column after the last byte, so edits at the line's end
                // occur too.
                const int column = length ? static_cast<int>(random() % (length + 1)) : 0;
                switch (random() % 5) {
                case 0:
                    store.InsertText(line, column, "x" + std::to_string(step));
                    at.text.insert(static_cast<size_t>(column), "x" + std::to_string(step));
                    break;
                case 1:
                    // Near the end fewer than two bytes are left; the store must clamp the count
                    // as string::erase does.
                    store.RemoveText(line, column, 2);
                    at.text.erase(static_cast<size_t>(column), 2);
                    break;
                case 2:
                    store.SplitLine(line, column);
                    if (column == 0) {
                        model.insert(model.begin() + line, ModelLine{});
                    } else {
                        // The tail is taken and the head shortened before the insert, which may
                        // move the vector's elements and leave `at` dangling. The tail starts with
                        // no flags and number 0.
                        ModelLine tail{at.text.substr(static_cast<size_t>(column))};
                        at.text.resize(static_cast<size_t>(column));
                        model.insert(model.begin() + line + 1, tail);
                    }
                    break;
                case 3:
                    at.flags = static_cast<uint32_t>(step % 1024) | editor::kLineBookmark;
                    store.SetFlags(line, at.flags);
                    break;
                default:
                    if (line + 1 < static_cast<int>(model.size())) {
                        store.JoinLine(line);
                        // An empty first line vanishes and the next keeps its own flags and
                        // number. Otherwise the first line's are kept and those of the joined line
                        // are dropped.
                        if (at.text.empty()) {
                            model.erase(model.begin() + line);
                        } else {
                            at.text += model[static_cast<size_t>(line) + 1].text;
                            model.erase(model.begin() + line + 1);
                        }
                    }
                    break;
                }
            }
            std::vector<ModelLine> lines;
            store.ForEachLine([&lines](int, const EditLine& line) {
                lines.push_back({std::string(line.text), line.flags, line.number});
            });
            EXPECT_TRUE(lines == model) << "block size " << blockLines << " lines, " << blockBytes << " bytes";
            std::vector<std::pair<int, int>> marked;
            for (const LineStore::MarkedLine& line : store.MarkedLines())
                marked.emplace_back(line.line, line.slot);
            std::vector<std::pair<int, int>> expected;
            // Lines whose slot bits are zero are left out, and the rest must come in line order.
            // The slot is the masked value itself, without a shift.
            for (size_t i = 0; i < model.size(); ++i)
                if (const int slot = static_cast<int>(model[i].flags & editor::kLineSlotMask))
                    expected.emplace_back(static_cast<int>(i), slot);
            EXPECT_EQ(marked, expected);
            // With one line to a block, a single empty block left behind would already exceed
            // this.
            EXPECT_LE(store.BlockCount(), store.LineCount());
        }
    }
}

TEST(LineStoreTest, BlocksStayBoundedAndMergeWhenEmptied)
{
    LineStore store(8);
    for (int i = 0; i < 1000; ++i)
        store.AppendLine(std::to_string(i));
    // Appending fills each block before starting another: 1000 lines / 8 = 125 blocks.
    EXPECT_EQ(store.BlockCount(), 125);
    for (int i = 0; i < 1000; ++i)
        store.SplitLine(500, 0);
    EXPECT_LE(store.BlockCount(), 2000 / 4 + 1); // split blocks hold at least half the bound
    // The second argument is a count: of 2000 lines the last ten remain, "990" to "999". They need
    // at least two blocks of eight; one more is allowed.
    store.RemoveLines(0, 1990);
    EXPECT_EQ(store.LineCount(), 10);
    EXPECT_LE(store.BlockCount(), 3);
    EXPECT_EQ(store.Line(9).text, "999");
}

} // namespace
