/*
 * Parses the lines of a melody score into MelodyNote items. A line goes through CleanScoreLine
 * first, since the parsers expect upper case and plain blanks. ParseToneLine then appends notes,
 * rests and raw words without lengths, and ParseBeatLine fills in the lengths from the index where
 * that tone line began. Failures come back as a code and a text; items appended before a failure
 * stay in the voice.
 */
#include "melody/score_text.h"

#include "melody/beat_values.h"
#include "platform/no_case.h"
#include "word_list/data_list_compiler.h"

#include <cctype>
#include <cstdlib>

namespace vawen {
namespace {

// These codes select the message in TSong::NotifyFail, so a number changed here must be changed
// there too.
constexpr int kInvalidBuffer = 15007;
constexpr int kNoteOutOfRange = 15013;
constexpr int kIllegalBeat = 15020;
constexpr int kMoreBeatsThanItems = 15021;
constexpr int kFewerBeatsThanItems = 15022;

// Semitone above C of the scale degrees 1 to 7.
constexpr int kDegreeSemitone[8] = {0, 0, 2, 4, 5, 7, 9, 11};

std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string::npos)
            return tokens;
        size_t end = line.find(' ', pos);
        tokens.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
    }
}

// Blanks inside brackets belong to their token.
std::vector<std::string> ToneLineTokens(std::string line)
{
    // A ';' can stand in for a blank inside brackets because CleanScoreLine has cut the line at
    // the first one. "[1 2] 5" is split as "[1;2]" and "5", then gets its blank back.
    for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', open)) {
        size_t close = line.find(']', open);
        if (close == std::string::npos)
            break;
        for (size_t i = open; i < close; ++i)
            if (line[i] == ' ')
                line[i] = ';';
        open = close;
    }
    std::vector<std::string> tokens = SplitAtBlanks(line);
    for (std::string& token : tokens)
        for (char& c : token)
            if (c == ';')
                c = ' ';
    return tokens;
}

// The raw word of a bracket token, or -1.
int RawWordOf(const std::string& token, DataWordForm form)
{
    if (token.size() < 2 || token[0] != '[')
        return -1;
    int value = ParseHexWord(token.substr(1, token.size() - 2));
    return value < 0 ? value : ApplyDataWordForm(value, form);
}

// A letter name with its octave in brackets ("[C3]", "[F#6]"): how a score
// names a note outside the player's range. Some of them read as hexadecimal
// too, but they are notes, not data; a raw word can be written "[0C3]".
bool IsBracketNoteName(const std::string& token)
{
    if (token.size() < 4 || token.size() > 5 || token.front() != '[' || token.back() != ']')
        return false;
    const std::string name = token.substr(1, token.size() - 2);
    const bool sharp = name.size() == 3;
    return name[0] >= 'A' && name[0] <= 'G' && (!sharp || name[1] == '#') &&
           std::isdigit(static_cast<unsigned char>(name.back()));
}

// The step of a note token counted from C below the lowest octave, or
// nothing for a rest; an error for a token that is no note.
std::optional<ScoreLineError> ParseNoteToken(const std::string& token, std::optional<int>& step)
{
    ScoreLineError invalid{kInvalidBuffer, token};
    if (token.empty() || token.size() > 3)
        return invalid;
    char last = token.back();
    if (last < '0' || last > '7')
        return invalid;
    int level = 1;
    int highs = 0;
    bool sharp = false;
    for (size_t i = 0; i + 1 < token.size(); ++i) {
        switch (token[i]) {
        case 'H': level = 3; ++highs; break;
        case 'M': level = 2; break;
        case 'L': level = 0; break;
        case '#': sharp = true; break;
        default: return invalid;
        }
    }
    int degree = last - '0';
    step.reset();
    if (degree == 0)
        return std::nullopt;
    // A raised 7 is the C above it. It skips the level change for a plain 1 below, so "#7" gives
    // 24, one more than the 23 of "7".
    if (degree == 7 && sharp) {
        degree = 1;
        sharp = false;
    } else if (degree == 1 && !sharp) {
        // A plain 1 goes down a level here because the C rule below lifts it again: "1" gives 12
        // and "2" gives 14. A second H counts only for this degree: "H1" gives 36 and "HH1" gives
        // 48, the C above "H7" at 47.
        level = highs >= 2 ? 3 : highs == 1 ? 2 : level - 1;
    }
    int semitone = kDegreeSemitone[degree] + (sharp ? 1 : 0);
    // C counts as the top of the octave below.
    if (semitone == 0)
        ++level;
    step = 12 * level + semitone;
    return std::nullopt;
}

int FloorDivide(int value, int divisor)
{
    // Plain division rounds toward zero and would put -1 / 12 in octave 0; this gives -1, which
    // ParseToneLine refuses as out of range.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

std::optional<std::string> CleanScoreLine(const std::string& line)
{
    std::string text = platform::ToUpperAscii(line.substr(0, line.find(';')));
    for (char& c : text)
        if (std::isspace(static_cast<unsigned char>(c)))
            c = ' ';
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos)
        return std::nullopt;
    text.resize(end + 1);
    return text;
}

std::optional<ScoreLineError> ParseToneLine(const std::string& line, const Transposition& transposition,
                                            DataWordForm rawWordForm, std::vector<MelodyNote>& voice)
{
    std::vector<std::string> tokens = ToneLineTokens(line);
    size_t at = 0;
    while (at < tokens.size()) {
        MelodyNote item;
        // Gathers the raw words that stand before a note into that note's item. The name test
        // comes inside the loop because a name such as "[C3]" can also be read as a hexadecimal
        // word.
        for (int word; at < tokens.size() && (word = RawWordOf(tokens[at], rawWordForm)) >= 0; ++at) {
            if (IsBracketNoteName(tokens[at]))
                return ScoreLineError{kNoteOutOfRange, tokens[at]};
            item.rawWords.push_back(word);
        }
        // Catches the bracket names that did not read as a raw word and so ended the loop.
        if (at < tokens.size() && IsBracketNoteName(tokens[at]))
            return ScoreLineError{kNoteOutOfRange, tokens[at]};
        // Raw words at the end of the line have no note to lead, so they become an item of their
        // own.
        if (at == tokens.size()) {
            item.pitch = kRawWordsOnlyPitch;
            voice.push_back(std::move(item));
            break;
        }
        const std::string& token = tokens[at++];
        std::optional<int> step;
        if (auto error = ParseNoteToken(token, step))
            return error;
        // A rest has no step: it keeps the default pitch and is not transposed.
        if (step) {
            int s = *step + (transposition.down ? -transposition.amount : transposition.amount);
            item.pitch = ((s % 12) + 12) % 12;
            // The 1 is taken off because an octave runs from C sharp up to the next C. Steps 1 to
            // 48 are playable: 12 is C in octave 0, 13 is C sharp in octave 1. "5" raised by 3 is
            // 19 + 3 = 22, pitch 10 in octave 1.
            item.octave = FloorDivide(s - 1, 12);
            if (item.octave < 0 || item.octave > 3)
                return ScoreLineError{kNoteOutOfRange, token};
        }
        voice.push_back(std::move(item));
    }
    return std::nullopt;
}

std::optional<ScoreLineError> ParseBeatLine(const std::string& line, std::vector<MelodyNote>& voice, size_t first)
{
    size_t at = first;
    for (const std::string& token : SplitAtBlanks(line)) {
        char* end = nullptr;
        float beats = std::strtof(token.c_str(), &end);
        if (end == token.c_str() || !BeatCode(beats))
            return ScoreLineError{kIllegalBeat, {}};
        if (at >= voice.size())
            return ScoreLineError{kMoreBeatsThanItems, {}};
        voice[at++].beat = beats;
    }
    // Raw words that closed the tone line need no beat. Without this step two notes followed by
    // "[12]" would fail with two beats, one item short.
    if (at < voice.size() && voice[at].pitch == kRawWordsOnlyPitch) {
        voice[at].beat = 0.0f;
        ++at;
    }
    if (at != voice.size())
        return ScoreLineError{kFewerBeatsThanItems, {}};
    return std::nullopt;
}

} // namespace vawen
