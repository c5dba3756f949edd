/*
 * Turns a line's display cells into coloured runs and finds the places where colouring may begin
 * in the middle of a line. One scanner, ScanSource, splits source cells into comments, strings,
 * words and numbers and reports to a sink. With ColouringSink the reports reach RunBuilder, which
 * adds the selection and special words and merges runs; with RestartCollector they become restart
 * places. Sharing the scanner keeps both results in step, so cells coloured from a found restart
 * match those of a full walk. Pane lines skip the scanner and go straight to RunBuilder.
 */
#include "editor/line_colouring.h"

#include "editor/edit_line.h"
#include "editor/keyword_hash.h"
#include "editor/text_encoding.h"

#include "platform/no_case.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cctype>
#include <string>

namespace editor {

namespace {

// The trailing space belongs to the match: a line's expanded cells end in a space, and the
// comparison takes the whole run, not a prefix.
constexpr std::array<std::string_view, 25> kLuSectionHeaders{
    "[Files] ", "[Device] ", "[Paths] ", "[Key] ", "[Input_States] ", "[Output_States] ", "[Macros] ",
    "[random] ", "[configure] ", "[wavemark] ", "[IR_STATES] ", "[SPEC_CTRL] ", "[MACRO_FILES] ", "[ASM] ",
    "[PCM_FILES] ", "[MLD_MARK] ", "[RTC_FUNCTION] ", "[TIMER0_FUNCTION] ", "[TIMER1_FUNCTION] ",
    "[SPEAKER_TYPE] ", "[EVENT] ", "[RHYTHMS] ", "[INSTRUMENTS] ", "[Core] ", "[Instrument_Table] "};

// A separator closes the plain text before it and opens the next. "P0=1" therefore reaches the
// special-word search as "P0" and then "=", with 1 coloured as a number.
constexpr std::string_view kSeparators = "=?+-.!<>:(";
constexpr std::string_view kProductionTestMode = "PRODUCTIONTESTMODE";
constexpr int kRegisterWords = 101; // M0..M100 and X0..X100

bool IsLetter(unsigned char c)
{
    return std::isalpha(c) || c == '@' || c == '_';
}

// "#" and "`" may open a word but not continue one, so "a#b" is scanned as "a" and "#b".
bool StartsWord(unsigned char c)
{
    return IsLetter(c) || c == '#' || c == '`';
}

bool IsLetterOrDigit(unsigned char c)
{
    return IsLetter(c) || std::isdigit(c);
}

// Gives 0 past the end, which belongs to none of the character classes here, so callers can look
// ahead without checking the length.
unsigned char At(std::string_view text, size_t i)
{
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

bool IsHexSuffix(unsigned char c)
{
    return c == 'H' || c == 'h';
}

// The end of the number at `i` (a digit), 0 when the characters form none:
// "0x" and hexadecimal digits; decimal digits with an optional "H"; decimal
// digits, hexadecimal digits and a required "H".
size_t NumberEnd(std::string_view text, size_t i)
{
    // Without a hexadecimal digit after the "x" this branch is skipped and "0x" ends as the number
    // "0"; the scanner then rejects it because a letter follows.
    if (At(text, i) == '0' && (At(text, i + 1) == 'x' || At(text, i + 1) == 'X') && std::isxdigit(At(text, i + 2))) {
        size_t end = i + 2;
        while (std::isxdigit(At(text, end)))
            ++end;
        return end;
    }
    size_t decimalEnd = i;
    while (std::isdigit(At(text, decimalEnd)))
        ++decimalEnd;
    if (IsHexSuffix(At(text, decimalEnd)))
        return decimalEnd + 1;
    size_t hexEnd = decimalEnd;
    while (std::isxdigit(At(text, hexEnd)))
        ++hexEnd;
    if (hexEnd == decimalEnd)
        return decimalEnd;
    // Hexadecimal letters after the decimal digits need the suffix: "12FFh" ends at 5, while
    // "12FF" gives 0 and stays plain text.
    return IsHexSuffix(At(text, hexEnd)) ? hexEnd + 1 : 0;
}

// Plain text is searched for the special words in pieces that never cross a
// multiple of this many display columns, and the scan closes its plain text
// at the first token after one: colouring can then start again at such a
// place and give the colours a walk from the line's start gives.
constexpr int kColourSpan = 1024;

int SpanOf(int column)
{
    return column / kColourSpan;
}

// Collects the runs of a line. Every flush paints the text since the last
// one: its selected part in class 4, the rest through the special words.
class RunBuilder {
public:
    // `startColumn`: the line's display column of the first cell.
    RunBuilder(std::string_view expanded, LineSelection selection, bool colouring, int startColumn = 0)
        : text_(expanded), selection_(selection), colouring_(colouring), startColumn_(startColumn)
    {
        // Turns the selection from line columns into indices of text_, so the painting below works
        // in cell indices. A whole selection also covers the final space cell.
        if (selection_.whole) {
            selection_.start = 0;
            selection_.end = static_cast<int>(text_.size());
        } else {
            selection_.start = Relative(selection_.start);
            selection_.end = Relative(selection_.end);
        }
    }

    // `plain`: no special words (a ";" comment).
    void Flush(size_t upTo, int colourClass, bool plain = false)
    {
        // pending_ never moves back, so a flush up to a place already painted does nothing. The
        // scanner relies on this when it flushes before a token with no text waiting.
        const int from = pending_;
        const int to = static_cast<int>(std::min(upTo, text_.size()));
        pending_ = std::max(pending_, to);
        if (from >= to)
            return;
        // Splits the stretch in three, of which parts may be empty. Cells 10..20 with a selection
        // of 14..50 give 10..14 unselected and 14..20 selected; a selection of 2..5 clamps to
        // 10..10 and leaves the stretch unselected.
        const int selectedFrom = std::clamp(selection_.start, from, to);
        const int selectedTo = std::clamp(selection_.end, selectedFrom, to);
        PaintUnselected(from, selectedFrom, colourClass, plain);
        Emit(selectedFrom, selectedTo, kClassSelected);
        PaintUnselected(selectedTo, to, colourClass, plain);
    }

    std::vector<ColourRun> Take() { return std::move(runs_); }

private:
    int Relative(int column) const
    {
        // INT_MAX stands for an open end and must stay beyond the cells, so it is not shifted.
        // Other columns left of the first cell become 0.
        return column == INT_MAX ? column : std::max(0, column - startColumn_);
    }

    void PaintUnselected(int from, int to, int colourClass, bool plain)
    {
        while (from < to) {
            // Spans are counted in line columns and then turned back into cell indices: with
            // startColumn_ 1000 the first piece ends at cell 24, which is column 1024. Pieces are
            // thus cut at the same columns wherever colouring began.
            const int spanEnd = (SpanOf(startColumn_ + from) + 1) * kColourSpan - startColumn_;
            const int pieceEnd = std::min(to, spanEnd);
            PaintPiece(from, pieceEnd, colourClass, plain);
            from = pieceEnd;
        }
    }

    void Emit(int from, int to, int colourClass)
    {
        if (from >= to)
            return;
        // Joins a run to the one before when they touch and share a class, so cutting text into
        // pieces leaves no seams in the result.
        if (!runs_.empty() && runs_.back().colourClass == colourClass &&
            runs_.back().start + runs_.back().length == from) {
            runs_.back().length += to - from;
            return;
        }
        runs_.push_back({from, to - from, colourClass});
    }

    std::string_view Slice(int from, int to) const
    {
        return text_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    }

    void PaintPiece(int from, int to, int colourClass, bool plain)
    {
        // Tested before colouring_, so section headers are coloured in pane lines too. The piece
        // must reach the end of the cells, which rules out a header followed by other text.
        if (to == static_cast<int>(text_.size()) && IsLuSectionHeader(Slice(from, to))) {
            Emit(from, to, kClassString);
            return;
        }
        if (!colouring_ || plain || text_[static_cast<size_t>(from)] == ';') {
            Emit(from, to, colourClass);
            return;
        }
        // Upper-casing byte by byte keeps the length, so an index found in the copy is also an
        // offset from `from`.
        std::string upper(Slice(from, to));
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Port words come before register words, and those before the production test word. At
        // most one port is painted in a piece, but the text on either side may each hold a
        // register word: in the comment "// P1 M5", P1 gets the port class and M5 the keyword
        // class.
        if (const size_t port = FindPortWord(upper); port != std::string::npos) {
            const int at = from + static_cast<int>(port);
            PaintWithRegisterWord(from, at, colourClass, std::string_view(upper).substr(0, port));
            Emit(at, at + 2, kClassPort);
            PaintWithRegisterWord(at + 2, to, colourClass, std::string_view(upper).substr(port + 2));
            return;
        }
        if (PaintRegisterWord(from, to, colourClass, upper))
            return;
        // Reached only when the piece has neither a port nor a register word; the text around the
        // match keeps its class.
        if (const size_t word = upper.find(kProductionTestMode); word != std::string::npos) {
            const int at = from + static_cast<int>(word);
            const int end = at + static_cast<int>(kProductionTestMode.size());
            Emit(from, at, colourClass);
            Emit(at, end, kClassProductionTest);
            Emit(end, to, colourClass);
            return;
        }
        Emit(from, to, colourClass);
    }

    static bool IsLuSectionHeader(std::string_view run)
    {
        return std::any_of(kLuSectionHeaders.begin(), kLuSectionHeaders.end(),
                           [run](std::string_view header) { return platform::EqualsNoCase(run, header); });
    }

    // The first of P0..P6 whose first occurrence is followed by "=", "?",
    // a space, "+" or the end.
    static size_t FindPortWord(std::string_view upper)
    {
        // The digit decides, not the position: "P3 P1" yields P1.
        for (char digit = '0'; digit <= '6'; ++digit) {
            const char word[] = {'P', digit};
            const size_t at = upper.find(std::string_view(word, 2));
            if (at == std::string_view::npos)
                continue;
            const unsigned char next = At(upper, at + 2);
            if (next == 0 || next == '=' || next == '?' || next == ' ' || next == '+')
                return at;
        }
        return std::string_view::npos;
    }

    // The first of M0..M100, then X0..X100, whose first occurrence is
    // followed by "=", a space, ":", "." or the end; painted in class 12
    // with the text around it in `colourClass`. False, and nothing painted,
    // when there is none.
    bool PaintRegisterWord(int from, int to, int colourClass, std::string_view upper)
    {
        // The M words are tried in full before the X words, so an M word wins even when an X word
        // stands further left.
        for (char letter : {'M', 'X'}) {
            // The first place of each number's word, found in one pass.
            std::array<int, kRegisterWords> first;
            first.fill(-1);
            for (size_t at = upper.find(letter); at != std::string_view::npos; at = upper.find(letter, at + 1)) {
                int number = 0;
                // Records a place for the number read after one, two and three digits: "M100"
                // enters 1, 10 and 100. Which of them really ends there is decided in the loop
                // below.
                for (size_t digits = 1; digits <= 3 && std::isdigit(At(upper, at + digits)); ++digits) {
                    number = number * 10 + (At(upper, at + digits) - '0');
                    // Stops at numbers above 100 and at a second digit after a leading zero, so
                    // "M05" counts as M0 alone and is never taken for M5.
                    if (number >= kRegisterWords || (digits > 1 && At(upper, at + 1) == '0'))
                        break;
                    // Keeps the leftmost place, since later ones must not replace a first
                    // occurrence.
                    if (first[static_cast<size_t>(number)] < 0)
                        first[static_cast<size_t>(number)] = static_cast<int>(at);
                }
            }
            // Goes by rising number, so "M7 M2" paints M2.
            for (int number = 0; number < kRegisterWords; ++number) {
                const int at = first[static_cast<size_t>(number)];
                if (at < 0)
                    continue;
                // The length of the written number gives the end of the word: for "M42", number 4
                // ends before the "2" and is refused, while 42 ends three cells on.
                const size_t end = static_cast<size_t>(at) + 1 + std::to_string(number).size();
                const unsigned char next = At(upper, end);
                if (next == 0 || next == '=' || next == ' ' || next == ':' || next == '.') {
                    Emit(from, from + at, colourClass);
                    Emit(from + at, from + static_cast<int>(end), kClassKeyword);
                    Emit(from + static_cast<int>(end), to, colourClass);
                    return true;
                }
            }
        }
        return false;
    }

    // `upper` must be the upper-case copy of exactly the cells from..to, because offsets found in
    // it are added to `from`. An empty stretch paints nothing.
    void PaintWithRegisterWord(int from, int to, int colourClass, std::string_view upper)
    {
        if (!PaintRegisterWord(from, to, colourClass, upper))
            Emit(from, to, colourClass);
    }

    std::string_view text_;
    LineSelection selection_;
    bool colouring_;
    int startColumn_;
    // Index of the first cell not painted yet.
    int pending_ = 0;
    std::vector<ColourRun> runs_;
};

} // namespace

ColourState LineStartState(uint32_t flags)
{
    // The comment flag wins when both flags are set.
    return flags & kLineInComment ? ColourState::BlockComment
           : flags & kLineInString ? ColourState::String
                                   : ColourState::Code;
}

namespace {

// The scan of a source line's cells from a restart. The sink takes
// Flush(upTo, class, plain), Restart(at) where the scan may start again in
// code, and Inside(from, to, state) where it may start again at any cell
// of [from, to] inside a comment or a string.
template <typename Sink>
void ScanSource(std::string_view text, uint32_t flags, ColourRestart start, const EditorKeywordHash& keywords,
                uint32_t scheme, Sink& sink)
{
    // In generated lines keywords and numbers keep the base class; comments and strings are still
    // coloured.
    const int base = flags & kLineInGenerated ? kClassGenerated : kClassText;
    const size_t end = text.size();
    // Repeats the sink's own count of painted cells, because the scanner needs it for any sink and
    // RestartCollector keeps none.
    size_t pending = 0;
    auto flush = [&](size_t upTo, int colourClass, bool plain = false) {
        sink.Flush(upTo, colourClass, plain);
        pending = std::max(pending, std::min(upTo, end));
    };
    auto column = [&](size_t at) { return start.column + static_cast<int>(at); };
    // The comment or string from `from` to the closing `what`: cells where
    // a scan searching for `what` finds the same one.
    auto enclosed = [&](size_t from, std::string_view what, ColourState state, int colourClass) {
        const size_t found = text.find(what, from);
        sink.Inside(from, found == std::string_view::npos ? end : found, state);
        const size_t to = found == std::string_view::npos ? end : found + what.size();
        flush(to, colourClass);
        return to;
    };
    auto toEnd = [&](size_t from, bool semicolon) {
        // The rest of the line is comment whatever it holds, so the scan may start again at any of
        // these cells.
        sink.Inside(from, end, semicolon ? ColourState::SemicolonComment : ColourState::LineComment);
        flush(end, kClassComment, semicolon);
    };
    size_t i = 0;
    // Finishes what was open at the restart before looking for tokens. A comment or string leaves
    // `i` behind its closing mark, while a line comment takes all the cells and ends the scan.
    switch (start.state) {
    case ColourState::BlockComment: i = enclosed(0, "*/", ColourState::BlockComment, kClassComment); break;
    case ColourState::String: i = enclosed(0, "\"", ColourState::String, kClassString); break;
    case ColourState::LineComment:
    case ColourState::SemicolonComment:
        toEnd(0, start.state == ColourState::SemicolonComment);
        return;
    case ColourState::Code: break;
    }
    while (i < end) {
        // Cuts long plain text once a token begins in a later span than the waiting text. With
        // text waiting since column 1000 and a token at 1030, the flush makes i equal to pending,
        // which allows a restart just below.
        if (i > pending && SpanOf(column(i)) != SpanOf(column(pending)))
            flush(i, base);
        // No text is waiting here and no comment or string is open, so nothing to the left can
        // affect the colours that follow.
        if (i == pending)
            sink.Restart(i);
        const unsigned char c = At(text, i);
        if ((c == '/' && At(text, i + 1) == '/') || c == ';') {
            // Paints what comes before the mark first, so that the mark itself falls into the
            // comment's run.
            flush(i, base);
            toEnd(i + 1, c == ';');
            break;
        }
        if (c == '/' && At(text, i + 1) == '*') {
            flush(i, base);
            i = enclosed(i + 2, "*/", ColourState::BlockComment, kClassComment);
        } else if (c == '"') {
            flush(i, base);
            i = enclosed(i + 1, "\"", ColourState::String, kClassString);
        } else if (kSeparators.find(static_cast<char>(c)) != std::string_view::npos) {
            // The separator itself stays unflushed and becomes the start of the next plain text.
            flush(i, base);
            ++i;
        } else if (StartsWord(c)) {
            size_t wordEnd = i + 1;
            while (IsLetterOrDigit(At(text, wordEnd)))
                ++wordEnd;
            // A word that is no keyword is not flushed. It joins the plain text around it, where
            // RunBuilder can still find ports, registers and the production test word.
            if (base == kClassText) {
                if (const KeywordEntry* keyword = keywords.Find(text.substr(i, wordEnd - i), scheme)) {
                    flush(i, kClassText);
                    flush(wordEnd, keyword->id & kKeywordSecondColour ? kClassSecondKeyword : kClassKeyword);
                }
            }
            i = wordEnd;
        } else if (std::isdigit(c)) {
            const size_t numberEnd = NumberEnd(text, i);
            // A number must not run into a letter or digit. "12MOV" is stepped over as a whole
            // below, or its tail would be looked up as the keyword MOV.
            if (numberEnd != 0 && !IsLetterOrDigit(At(text, numberEnd)) && base == kClassText) {
                flush(i, kClassText);
                flush(numberEnd, kClassNumber);
                i = numberEnd;
            } else {
                while (IsLetterOrDigit(At(text, i)))
                    ++i;
            }
        } else {
            // Cells keep a code page 936 pair's bytes: its trail byte is no letter.
            i += static_cast<size_t>(CharLengthAt(text, static_cast<int>(i), TextEncoding::CodePage936));
        }
    }
    // Paints the plain text still waiting; after a comment that ran to the end it does nothing.
    flush(end, base);
}

// Passes flushes on to the RunBuilder and drops the restart reports, which plain colouring has no
// use for.
struct ColouringSink {
    RunBuilder& runs;
    void Flush(size_t upTo, int colourClass, bool plain) { runs.Flush(upTo, colourClass, plain); }
    void Restart(size_t) {}
    void Inside(size_t, size_t, ColourState) {}
};

// Takes the first restart at or after each multiple of `spacing`; inside a
// comment or a string only a multiple of kColourSpan, where the search for
// special words starts a piece anyway.
class RestartCollector {
public:
    // Rounds the spacing down to whole spans, with one span as the least: 5000 becomes 4096 and
    // 100 becomes 1024. The first wanted column is the multiple strictly after the start, so a
    // search never returns the place it began from.
    RestartCollector(int startColumn, int spacing)
        : startColumn_(startColumn), spacing_(std::max(kColourSpan, spacing / kColourSpan * kColourSpan)),
          next_((startColumn / spacing_ + 1) * spacing_)
    {
    }

    void Flush(size_t, int, bool) {}
    void Restart(size_t at) { Take(Column(at), ColourState::Code); }
    void Inside(size_t from, size_t to, ColourState state)
    {
        // A long comment or string can yield several restarts. With spacing 4096, next_ 4096 and
        // columns 5000..13000 it takes 5120, 8192 and 12288. Take moves next_ beyond the column
        // just taken, so the loop ends.
        for (;;) {
            const int column = std::max(Column(from), next_);
            const int aligned = (column + kColourSpan - 1) / kColourSpan * kColourSpan;
            if (aligned > Column(to))
                return;
            Take(aligned, state);
        }
    }
    std::vector<ColourRestart> Take() { return std::move(restarts_); }

private:
    int Column(size_t at) const { return startColumn_ + static_cast<int>(at); }
    void Take(int column, ColourState state)
    {
        if (column < next_)
            return;
        restarts_.push_back({column, state});
        // Moves to the next multiple after the taken column, which leaves at most one restart for
        // each stretch of `spacing` columns.
        next_ = (column / spacing_ + 1) * spacing_;
    }

    int startColumn_;
    int spacing_;
    int next_;
    std::vector<ColourRestart> restarts_;
};

} // namespace

LineColours ColourSourceLine(std::string_view text, uint32_t flags, LineSelection selection,
                             const EditorKeywordHash& keywords, uint32_t scheme)
{
    // The cells start at column 0 here, in the state the previous lines left behind.
    return ColourSourceCells(text, flags, {0, LineStartState(flags)}, selection, keywords, scheme);
}

LineColours ColourSourceCells(std::string_view cells, uint32_t flags, ColourRestart start, LineSelection selection,
                              const EditorKeywordHash& keywords, uint32_t scheme)
{
    // The builder and the scanner get the same start column, so both cut at the same multiples of
    // kColourSpan. The selection is still given in columns of the line.
    RunBuilder runs(cells, selection, true, start.column);
    ColouringSink sink{runs};
    ScanSource(cells, flags, start, keywords, scheme, sink);
    return {runs.Take(), kClassText};
}

std::vector<ColourRestart> FindColourRestarts(std::string_view cells, uint32_t flags, ColourRestart start,
                                              int spacing, const EditorKeywordHash& keywords, uint32_t scheme)
{
    // The restarts come back in columns of the line, not as indices into `cells`, and can be
    // passed as `start` with the cells from that column on.
    RestartCollector collector(start.column, spacing);
    ScanSource(cells, flags, start, keywords, scheme, collector);
    return collector.Take();
}

LineColours ColourPaneLine(std::string_view text, PaneMessageLine message, PaneLineKind kind,
                           LineSelection selection, int startColumn)
{
    const int base = kind == PaneLineKind::CurrentMessage ? kClassCurrentMessage
                     : kind == PaneLineKind::Bookmarked   ? kClassSecondKeyword
                                                          : kClassText;
    // The message type outranks the kind of line, so a warning keeps its class even when it is the
    // current message or bookmarked.
    const int lineClass = message == PaneMessageLine::Warning   ? kClassNumber
                          : message == PaneMessageLine::Message ? kClassString
                                                                : base;
    RunBuilder runs(text, selection, false, startColumn);
    runs.Flush(text.size(), lineClass);
    return {runs.Take(), lineClass};
}

} // namespace editor
