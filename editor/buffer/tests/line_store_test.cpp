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
        texts.push_back(store.Line(i).text);
    return texts;
}

LineStore Make(int blockLines, const std::vector<std::string>& texts)
{
    LineStore store(blockLines);
    int number = 0;
    for (const std::string& text : texts)
        store.AppendLine(EditLine{text, 0, 0, ++number});
    return store;
}

// Each edit applied to a store of every small block size, so that edits land
// at block ends, split blocks and empty them.
TEST(LineStoreTest, EditsGiveTheSameLinesAtEveryBlockSize)
{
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
             for (int i = 0; i < 5; ++i)
                 s.SplitLine(2 * i, 1);
             for (int i = 0; i < 5; ++i)
                 s.JoinLine(i);
         },
         {"ab", "cd", "ef", "gh", "ij"}},
    };
    for (const Case& c : cases) {
        for (int blockLines = 1; blockLines <= 4; ++blockLines) {
            SCOPED_TRACE(std::string(c.name) + ", block size " + std::to_string(blockLines));
            LineStore store = Make(blockLines, c.before);
            c.edit(store);
            EXPECT_EQ(Texts(store), c.after);
            EXPECT_EQ(store.LineCount(), static_cast<int>(c.after.size()));
        }
    }
}

// A split at column 0 and the join of an empty line keep each line's flags
// and number with its text, so marks follow the text they stand on.
TEST(LineStoreTest, FlagsAndNumbersStayWithTheirText)
{
    for (int blockLines = 1; blockLines <= 4; ++blockLines) {
        LineStore store = Make(blockLines, {"one", "two", "three"});
        store.Line(1).flags = editor::kLineBookmark;
        store.SplitLine(1, 0);
        EXPECT_EQ(store.Line(1).number, 0);
        EXPECT_EQ(store.Line(2).text, "two");
        EXPECT_EQ(store.Line(2).flags, editor::kLineBookmark);
        EXPECT_EQ(store.Line(2).number, 2);

        const EditLine removed = store.JoinLine(1);
        EXPECT_EQ(removed.number, 0);
        EXPECT_EQ(store.Line(1).flags, editor::kLineBookmark);

        store.SplitLine(1, 1);
        EXPECT_EQ(store.Line(2).number, 0);
        const EditLine tail = store.JoinLine(1);
        EXPECT_EQ(tail.text, "wo");
        EXPECT_EQ(store.Line(1).number, 2);
    }
}

// Random edits against a vector of strings: block splits and merges never
// lose, duplicate or reorder a line.
TEST(LineStoreTest, RandomEditsMatchAPlainVector)
{
    for (int blockLines : {1, 2, 3, 4, 16}) {
        std::mt19937 random(static_cast<unsigned>(blockLines));
        std::vector<std::string> model{"start"};
        LineStore store = Make(blockLines, model);
        for (int step = 0; step < 3000; ++step) {
            const int line = static_cast<int>(random() % model.size());
            const int length = static_cast<int>(model[static_cast<size_t>(line)].size());
            const int column = length ? static_cast<int>(random() % (length + 1)) : 0;
            switch (random() % 4) {
            case 0:
                store.InsertText(line, column, "x" + std::to_string(step));
                model[static_cast<size_t>(line)].insert(static_cast<size_t>(column), "x" + std::to_string(step));
                break;
            case 1:
                store.RemoveText(line, column, 2);
                model[static_cast<size_t>(line)].erase(static_cast<size_t>(column), 2);
                break;
            case 2:
                store.SplitLine(line, column);
                if (column == 0) {
                    model.insert(model.begin() + line, "");
                } else {
                    std::string& text = model[static_cast<size_t>(line)];
                    model.insert(model.begin() + line + 1, text.substr(static_cast<size_t>(column)));
                    model[static_cast<size_t>(line)].resize(static_cast<size_t>(column));
                }
                break;
            default:
                if (line + 1 < static_cast<int>(model.size())) {
                    store.JoinLine(line);
                    model[static_cast<size_t>(line)] += model[static_cast<size_t>(line) + 1];
                    model.erase(model.begin() + line + 1);
                }
                break;
            }
        }
        EXPECT_EQ(Texts(store), model) << "block size " << blockLines;
        EXPECT_LE(store.BlockCount(), store.LineCount());
    }
}

TEST(LineStoreTest, BlocksStayBoundedAndMergeWhenEmptied)
{
    LineStore store(8);
    for (int i = 0; i < 1000; ++i)
        store.AppendLine(EditLine{std::to_string(i)});
    EXPECT_EQ(store.BlockCount(), 125);
    for (int i = 0; i < 1000; ++i)
        store.SplitLine(500, 0);
    EXPECT_LE(store.BlockCount(), 2000 / 4 + 1); // split blocks hold at least half the bound
    store.RemoveLines(0, 1990);
    EXPECT_EQ(store.LineCount(), 10);
    EXPECT_LE(store.BlockCount(), 3);
    EXPECT_EQ(store.Line(9).text, "999");
}

} // namespace
