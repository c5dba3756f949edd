// Long lines through their saved places: caret columns, hit testing and the
// painted cells and colours far along a line agree with a walk of the whole
// line, also after edits that move or drop places.
#include "view_fixture.h"

#include "editor/display_columns.h"
#include "editor/line_colouring.h"
#include "editor/line_lexer.h"
#include "editor/line_places.h"

#include <random>

namespace editor {
namespace {

using testing::Viewing;

constexpr int kTab = kDefaultTabSize;

// Pieces of assembly that make the colouring change state: comments that
// open and close, strings, ";" comments, keywords, numbers, special words,
// tabs, wide characters, and now and then a word longer than a place's span.
std::string LongLine(std::mt19937& random, TextEncoding encoding, size_t bytes, bool lineComments)
{
    const std::vector<std::string> pieces = {
        "mov a,#0x1F ", "\t", "label: ", "/* c */ ", "/* open ", " close */ ", "\"str\" ", "\"", "P3=1 ",
        "M10 x ", "12h ", "equ ", "a\tb ", "x+1 ", "0x", "//", "*", "/",
        encoding == TextEncoding::Utf8 ? "\xE4\xB8\xAD" : "\xD6\xD0", encoding == TextEncoding::Utf8 ? "\xC3\xBC " : "\xB0\xA1 ",
    };
    std::string line;
    while (line.size() < bytes) {
        const uint32_t pick = random() % 200;
        if (pick == 0)
            line += std::string(5000 + random() % 3000, 'w');
        else if (pick == 1 && lineComments)
            line += "; rest";
        else
            line += pieces[random() % pieces.size()];
    }
    return line;
}

std::vector<int> ClassPerCell(const LineColours& colours)
{
    std::vector<int> classes;
    for (const ColourRun& run : colours.runs)
        classes.insert(classes.end(), static_cast<size_t>(run.length), run.colourClass);
    return classes;
}

// The view's columns, bytes and painted cells of a line against a walk of
// the whole line, with the view scrolled to `columns`.
void ExpectAsWholeLine(Viewing& viewing, int line, const std::vector<int>& columns)
{
    CMEditView& view = viewing.view;
    const std::string text(viewing.document.LineText(line));
    const TextEncoding encoding = viewing.document.LineEncoding(line);
    const int width = DisplayWidth(text, kTab, encoding);
    const int step = static_cast<int>(text.size()) / 40 + 1;
    for (int byte = 0; byte <= static_cast<int>(text.size()); byte += step + byte % 13) {
        const int boundary = ByteColumnAt(text, DisplayColumnOf(text, byte, kTab, encoding), kTab, encoding, Snap::Left);
        ASSERT_EQ(view.DisplayColumn(line, boundary), DisplayColumnOf(text, boundary, kTab, encoding)) << boundary;
    }
    ASSERT_EQ(view.DisplayColumn(line, static_cast<int>(text.size())), width);
    for (int column = 0; column <= width + 2; column += width / 40 + 1 + column % 11)
        for (bool right : {false, true})
            ASSERT_EQ(view.TextAt({line, column}, right).column,
                      ByteColumnAt(text, column, kTab, encoding, right ? Snap::Right : Snap::Left))
                << column << (right ? " right" : " left");

    const std::string cells = ExpandLine(text, kTab, encoding).cells;
    const std::vector<int> classes = ClassPerCell(
        ColourSourceLine(cells, viewing.document.Line(line).flags, {}, viewing.environment.Keywords()));
    for (int column : columns) {
        view.PlaceCaret({line, column});
        view.BringCaretIntoView();
        ASSERT_EQ(view.Caret().column, DisplayColumnOf(text, ByteColumnAt(text, column, kTab, encoding, Snap::Left), kTab, encoding));
        const PaintedLine painted = view.PaintLine(line);
        const std::vector<int> paintedClasses = ClassPerCell(painted.colours);
        const int end = std::min(width, view.FirstColumn() + view.VisibleColumns() + 1);
        for (int at = std::max(0, view.FirstColumn() - 1); at < end; ++at) {
            const size_t cell = static_cast<size_t>(at - painted.firstColumn);
            ASSERT_LT(cell, painted.expanded.size()) << at;
            ASSERT_EQ(painted.expanded[cell], cells[static_cast<size_t>(at)]) << at;
            ASSERT_EQ(paintedClasses[cell], classes[static_cast<size_t>(at)]) << "column " << at << " of " << width;
        }
    }
}

std::vector<int> SpreadColumns(Viewing& viewing, int line)
{
    const int width = viewing.view.DisplayColumn(line, static_cast<int>(viewing.document.LineText(line).size()));
    return {0, 1500, width / 3, width / 2 + 7, width - 30, width};
}

TEST(LinePlacesTest, ALongLineIsLaidOutAndColouredAsAWalkFromItsStart)
{
    struct Case {
        TextEncoding encoding;
        bool lineComments;
        uint32_t seed;
    };
    for (const Case& c : {Case{TextEncoding::CodePage936, false, 1}, Case{TextEncoding::Utf8, false, 2},
                          Case{TextEncoding::CodePage936, true, 3}}) {
        std::mt19937 random(c.seed);
        Viewing viewing("short\r\n" + LongLine(random, c.encoding, 60000, c.lineComments) + "\r\nlast\r\n");
        ASSERT_EQ(viewing.document.LineEncoding(1), c.encoding);
        ExpectAsWholeLine(viewing, 1, SpreadColumns(viewing, 1));
        EXPECT_GT(viewing.view.Places().Found(1).size(), 5u) << c.seed;
    }
}

TEST(LinePlacesTest, ALineThatStartsInACommentOrAStringKeepsThatState)
{
    for (const char* opener : {"/* open\r\n", "\"open\r\n"}) {
        std::mt19937 random(7);
        Viewing viewing(opener + LongLine(random, TextEncoding::CodePage936, 30000, false) + "\r\n");
        ExpectAsWholeLine(viewing, 1, SpreadColumns(viewing, 1));
    }
}

TEST(LinePlacesTest, TypingAtTheEndKeepsThePlacesBeforeIt)
{
    std::mt19937 random(11);
    Viewing viewing(LongLine(random, TextEncoding::CodePage936, 50000, false) + "\r\n");
    CMEditView& view = viewing.view;
    view.KeyDown({ViewKey::End});
    view.BringCaretIntoView();
    view.PaintLine(0);
    const std::vector<LinePlace> before = view.Places().Found(0);
    const int end = static_cast<int>(viewing.document.LineText(0).size());
    view.TypeBytes("x");
    std::vector<LinePlace> kept = view.Places().Found(0);
    std::erase_if(kept, [&](const LinePlace& place) { return place.byte >= end; });
    std::vector<LinePlace> expected = before;
    std::erase_if(expected, [&](const LinePlace& place) { return place.byte >= end; });
    EXPECT_GT(expected.size(), 5u);
    EXPECT_EQ(kept, expected);
    ExpectAsWholeLine(viewing, 0, SpreadColumns(viewing, 0));
}

// A line of more than 64 KB that the lexer reads to its end (comments and
// strings that open and close, no line comment) and leaves in code, so that
// an edit near its end changes the next line's state: the document takes
// the state after it from the marks along it.
std::string LexedToItsEnd(std::mt19937& random, size_t bytes)
{
    const char* const pieces[] = {"mov a,#1 ", "/* c */ ", "/* open ", " close */ ", "\"str\" ", "\"", "*"};
    std::string line;
    while (line.size() < bytes || LexerStateAfter(line, 0, TextEncoding::CodePage936) != 0)
        line += pieces[random() % std::size(pieces)];
    return line;
}

// The state every line starts in is the one a lexing from the top gives.
void ExpectStatesFromTheTop(const CMEditDoc& document)
{
    uint32_t state = 0;
    for (int i = 0; i < document.LineCount(); ++i) {
        ASSERT_EQ(document.Line(i).flags & kLexerStateMask, state) << "line " << i;
        state = LexerStateAfter(document.LineText(i), state, document.LineEncoding(i));
    }
}

// Random edits in and around a long line: inserts and removals inside it,
// lines split off and joined back, and the long line above it that opens
// and closes a comment at its start and gets a string or a comment further on; after each
// the line reads as a walk from its start gives, in the state a lexing of
// the text above from the top gives.
TEST(LinePlacesTest, EditsMoveAndDropPlaces)
{
    std::mt19937 random(5);
    Viewing viewing(LexedToItsEnd(random, 70000) + "\r\n" + LongLine(random, TextEncoding::CodePage936, 40000, false) +
                    "\r\nbelow\r\n");
    CMEditDoc& document = viewing.document;
    CMEditView& view = viewing.view;
    int line = 1;
    ExpectAsWholeLine(viewing, line, SpreadColumns(viewing, line));
    for (int step = 0; step < 28; ++step) {
        const std::string text(document.LineText(line));
        const TextEncoding encoding = document.LineEncoding(line);
        const int column = static_cast<int>(random() % static_cast<uint32_t>(DisplayWidth(text, kTab, encoding) + 1));
        const int at = ByteColumnAt(text, column, kTab, encoding, Snap::Left);
        switch (step % 7) {
        case 0:
            view.PlaceCaret({line, column});
            view.TypeBytes(step % 4 ? "/*\t" : "word\"");
            break;
        case 1:
            view.PlaceCaret({line, std::max(1, column)}); // Backspace at 0 would join it to the line above
            view.KeyDown({ViewKey::Backspace});
            break;
        case 2: // a line above: the long line moves down
            document.SplitLine({0, 2});
            ++line;
            break;
        case 3:
            document.JoinLine(0);
            --line;
            break;
        case 4: // the line above opens a comment, then closes it again
            document.InsertText({line - 1, 0}, step % 4 ? "/*" : "\"");
            document.RelexFrom(line - 1, 0);
            break;
        case 5:
            document.SplitLine({line, at});
            document.JoinLine(line);
            document.RemoveText({line - 1, 0}, (step - 1) % 4 ? 2 : 1); // the opener of the step before
            document.RelexFrom(line - 1, 2);
            break;
        case 6: { // a quote or a comment in the middle or at the end of the line above
            const int length = static_cast<int>(document.LineText(line - 1).size());
            document.InsertText({line - 1, step % 2 ? length - 1 : length / 2}, step % 3 ? "\"" : "/*");
            document.RelexFrom(line - 1, 0);
            break;
        }
        }
        SCOPED_TRACE("step " + std::to_string(step));
        ExpectStatesFromTheTop(document);
        ExpectAsWholeLine(viewing, line, SpreadColumns(viewing, line));
    }
}

// Colouring started at any restart gives the colours of the whole line from
// there: also on a line of plain words without a token between them, whose
// special words (a port, a register) are coloured at their first place in a piece.
TEST(LinePlacesTest, ColouringFromARestartEndsAsTheWholeLine)
{
    std::mt19937 random(3);
    std::string plainWords;
    while (plainWords.size() < 40000)
        plainWords += "alpha P3 beta M10 gamma ";
    const EditorKeywordHash& keywords = BuildKeywordHash();
    for (const std::string& text : {LongLine(random, TextEncoding::CodePage936, 40000, true), plainWords}) {
        const std::string cells = ExpandLine(text, kTab, TextEncoding::CodePage936).cells;
        for (uint32_t flags : {0u, kLineInComment, kLineInString, kLineInGenerated}) {
            const std::vector<int> whole = ClassPerCell(ColourSourceLine(cells, flags, {5000, 9000, false}, keywords));
            const std::vector<ColourRestart> restarts =
                FindColourRestarts(cells, flags, {0, LineStartState(flags)}, 2048, keywords);
            ASSERT_GT(restarts.size(), 8u) << flags;
            for (const ColourRestart& restart : restarts) {
                const std::vector<int> tail = ClassPerCell(ColourSourceCells(
                    std::string_view(cells).substr(static_cast<size_t>(restart.column)), flags, restart,
                    {5000, 9000, false}, keywords));
                ASSERT_EQ(tail, std::vector<int>(whole.begin() + restart.column, whole.end()))
                    << "flags " << flags << " restart " << restart.column << " state "
                    << static_cast<int>(restart.state);
            }
        }
    }
}

} // namespace
} // namespace editor
