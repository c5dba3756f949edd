// The records in which the compiler keeps what it learns from a script.
// Ranges (first, last) are inclusive and 1-based into another list; a record
// whose last is below its first has no entries.
#pragma once

#include <string>
#include <string_view>

namespace lubrik {

struct CTextItem {
    CTextItem(std::string text, int number, int value, int column)
        : text(std::move(text)), number(number), value(value), column(column) {}
    std::string text;
    int number;
    int value;
    int column;
};

// A prepared script line; its text is kept by the compiler until the sections are split.
struct SourceLine {
    std::string_view text;
    int number;
    int column;
};

struct CInputState {
    CInputState(std::string name, int line, int first, int last)
        : name(std::move(name)), first(first), last(last), line(line) {}
    std::string name;
    int first; // 1-based range in the trigger list
    int last;
    int line;
};

struct CVoiceFile {
    CVoiceFile(std::string name, int line) : name(std::move(name)), line(line) {}
    std::string name;
    std::string labelName; // set by the section parser
    int line;
};

// Output states and [SDFILES] entries; first and last index the command list.
struct COutputState {
    COutputState(std::string name, int line, int first, int last, int backgroundFlag, int used)
        : name(std::move(name)), first(first), last(last), line(line), used(used), backgroundFlag(backgroundFlag) {}
    std::string name;
    int first;
    int last;
    int line;
    int used;           // a background command names the state
    int backgroundFlag; // declared in its background form
};

struct CMacroState {
    CMacroState(std::string name, int line, int first, int last, int reserved, int backgroundFlag)
        : name(std::move(name)), first(first), last(last), line(line), reserved(reserved),
          backgroundFlag(backgroundFlag) {}
    std::string name;
    int first;
    int last;
    int line;
    int reserved;
    int backgroundFlag;
};

struct CEventEntry {
    CEventEntry(std::string name, int line, int first, int last)
        : name(std::move(name)), first(first), last(last), line(line) {}
    std::string name;
    int first;
    int last;
    int line;
};

// An instrument named in [INSTRUMENTS] (older section parsers only).
struct CInstrumentFile {
    CInstrumentFile(std::string name, int line) : name(std::move(name)), line(line) {}
    std::string name;
    int line;
};

struct CPath {
    static constexpr int kBackground = 0x1;
    // Bits 1 to 5 belong to the block tracker of the path checks; a new
    // path starts with them clear.
    CPath(std::string name, int line, int first, int last, int background)
        : name(std::move(name)), first(first), last(last), line(line), flags(background & kBackground) {}
    std::string name;
    int first;
    int last;
    int line;
    int flags;
};

// Text and code are views of bytes that the command list keeps.
struct CCommand {
    CCommand(std::string_view text, int line, int column, int endColumn, std::string_view code)
        : text(text), code(code), line(line), column(column), endColumn(endColumn) {}
    std::string_view text;
    // The encoded form: a byte string with its own length (value bytes may be 0).
    std::string_view code;
    int line;
    int column;
    int endColumn;
    int asmLine = 0; // recorded when the code is written
};

// Lines of one [ASM] macro, a 1-based range of the ASM line list.
struct CAsmMacro {
    CAsmMacro(std::string name, int firstLine, int lastLine)
        : name(std::move(name)), firstLine(firstLine), lastLine(lastLine) {}
    std::string name;
    int firstLine;
    int lastLine;
};

// A model of the device settings file, as views into the compiler's read of
// that file: a file of many models is not copied name by name.
struct CDeviceEntry {
    std::string_view section;
    std::string_view lumoCode;
};

} // namespace lubrik

namespace lubrik {

// One entry of a trigger dispatch table: in input state `state` (0-based)
// the trigger goes to path `path` (1-based).
struct TriggerEntry {
    int state;
    int path;
    bool operator==(const TriggerEntry&) const = default;
};

} // namespace lubrik
