/*
 * Formats text and numbers into a fixed buffer and writes it to a file descriptor with plain write
 * calls. The formatting methods pass their characters through Char, which flushes a full buffer,
 * and return the writer so that calls can be chained. After a failed write, later output is
 * discarded while formatting goes on.
 */
#include "crash_report/crash_log_writer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace crash_report {

CrashLogWriter& CrashLogWriter::Char(char c)
{
    if (pending_ == kCapacity)
        Flush();
    buffer_[pending_++] = c;
    return *this;
}

CrashLogWriter& CrashLogWriter::Text(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        Char(text[i]);
    return *this;
}

CrashLogWriter& CrashLogWriter::Text(const char* text)
{
    return Text(text, std::strlen(text));
}

CrashLogWriter& CrashLogWriter::TextCut(const char* text, size_t limit)
{
    return Text(text, strnlen(text, limit));
}

CrashLogWriter& CrashLogWriter::Number(uint64_t value, unsigned base, int digits)
{
    // Twenty characters hold the longest decimal value, 18446744073709551615, so the base must be
    // at least 10.
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    for (int i = count; i < digits; ++i)
        Char('0');
    while (count > 0)
        Char(reversed[--count]);
    return *this;
}

CrashLogWriter& CrashLogWriter::Hex(uint64_t value, int digits)
{
    return Number(value, 16, digits);
}

CrashLogWriter& CrashLogWriter::Padded(uint64_t value, int digits)
{
    return Number(value, 10, digits);
}

CrashLogWriter& CrashLogWriter::Unsigned(uint64_t value)
{
    return Padded(value, 1);
}

CrashLogWriter& CrashLogWriter::Signed(int64_t value)
{
    if (value < 0) {
        Char('-');
        // Negating after the conversion to unsigned also works for the lowest int64_t, whose
        // magnitude has no positive int64_t.
        return Unsigned(uint64_t(0) - uint64_t(value));
    }
    return Unsigned(uint64_t(value));
}

CrashLogWriter& CrashLogWriter::LeftJustified(int64_t value, int width)
{
    // For -123 and width 6, sign and first digit count 2, two divisions make 4, and two blanks
    // follow.
    int length = value < 0 ? 2 : 1;
    for (uint64_t rest = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value); rest >= 10; rest /= 10)
        ++length;
    Signed(value);
    return Blanks(width - length);
}

CrashLogWriter& CrashLogWriter::Blanks(int count)
{
    for (int i = 0; i < count; ++i)
        Char(' ');
    return *this;
}

CrashLogWriter& CrashLogWriter::LineBreak()
{
    return Char('\r').Char('\n');
}

bool CrashLogWriter::Flush()
{
    size_t done = 0;
    while (done < pending_ && !failed_) {
        ssize_t written = ::write(fd_, buffer_ + done, pending_ - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failed_ = true;
        else
            done += size_t(written);
    }
    // Dropped after a failure too, so that Char has room again.
    pending_ = 0;
    return !failed_;
}

} // namespace crash_report
