// The records in which the compiler keeps what it learns from a script.
// Ranges (first, last) are inclusive and 1-based into another list; a record
// whose last is below its first has no entries.
#pragma once

#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // False when the reader found no "LOCATE_" in the text (no word of the
    // line declares a label); a line made otherwise is searched.
    bool mayDeclareLabels = true;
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
    // The name is copied straight into place: a path made while its line is
    // split would otherwise copy it twice, the second time from bytes just
    // written, which stalls.
    CPath(std::string_view name, int line, int first, int last, int background)
        : name(name), first(first), last(last), line(line), flags(background & kBackground) {}
    std::string name;
    int first;
    int last;
    int line;
    int flags;
};

// A long script's paths, and the repeat bodies made for its commands, lie
// in large pages: a fault per 2 MiB of records instead of per 4 KiB, which
// a virtual machine makes dear.
using PathList = std::vector<CPath, platform::LargePageAllocator<CPath>>;

// A view of bytes that the command list keeps, in 12 bytes instead of a
// string_view's 16: a long script has hundreds of thousands of commands,
// and each byte of their records is a byte more to fault in and to walk.
#pragma pack(push, 4)
class KeptText {
public:
    KeptText() = default;
    KeptText(std::string_view text) : data_(text.data()), size_(static_cast<uint32_t>(text.size())) {}
    operator std::string_view() const { return {data_, size_}; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](size_t index) const { return data_[index]; }
    friend bool operator==(KeptText kept, std::string_view text) { return std::string_view(kept) == text; }
    template <typename Stream>
    friend auto operator<<(Stream& out, KeptText kept) -> decltype(out << std::string_view())
    {
        return out << std::string_view(kept);
    }

private:
    const char* data_ = nullptr;
    uint32_t size_ = 0;
};
#pragma pack(pop)

// Text and code are views of bytes that the command list keeps. The line
// lies between them so that both views start on eight bytes.
struct CCommand {
    CCommand(std::string_view text, int line, int column, int endColumn, std::string_view code)
        : text(text), line(line), code(code), column(column), endColumn(endColumn) {}
    KeptText text;
    int line;
    // The encoded form: a byte string with its own length (value bytes may be 0).
    KeptText code;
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
