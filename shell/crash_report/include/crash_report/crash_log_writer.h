// The buffered writer of the crash log. It runs inside a signal handler, so
// it formats by hand into a fixed buffer and writes with write(2) only: no
// allocation, no locale, no stdio.
#pragma once

#include <cstddef>
#include <cstdint>

namespace crash_report {

class CrashLogWriter {
public:
    explicit CrashLogWriter(int fd) : fd_(fd) {}
    ~CrashLogWriter() { Flush(); }
    CrashLogWriter(const CrashLogWriter&) = delete;
    CrashLogWriter& operator=(const CrashLogWriter&) = delete;

    CrashLogWriter& Text(const char* text);
    CrashLogWriter& Text(const char* text, size_t length);
    // At most `limit` bytes of the text.
    CrashLogWriter& TextCut(const char* text, size_t limit);
    CrashLogWriter& Char(char c);
    // Zero-padded to at least `digits` lower-case hexadecimal digits.
    CrashLogWriter& Hex(uint64_t value, int digits);
    CrashLogWriter& Unsigned(uint64_t value);
    CrashLogWriter& Signed(int64_t value);
    // Decimal, zero-padded to `digits`.
    CrashLogWriter& Padded(uint64_t value, int digits);
    // Decimal, left-justified in a field of `width` characters.
    CrashLogWriter& LeftJustified(int64_t value, int width);
    CrashLogWriter& Blanks(int count);
    CrashLogWriter& LineBreak(); // CR LF
    // Writes out what is pending; false once any write has failed.
    bool Flush();

private:
    CrashLogWriter& Number(uint64_t value, unsigned base, int digits);

    static constexpr size_t kCapacity = 8192;
    char buffer_[kCapacity];
    size_t pending_ = 0;
    int fd_;
    bool failed_ = false;
};

} // namespace crash_report
