// Runs a crash-log writer into a temporary file and answers what it wrote.
#pragma once

#include "crash_report/crash_log_writer.h"
#include "crash_report/memory_reader.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace crash_report {

template <typename Write> std::string CaptureLog(Write write)
{
    FILE* file = std::tmpfile();
    {
        CrashLogWriter log(fileno(file));
        write(log);
    }
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

// Memory of `bytes` placed at `base`; everything else is unreadable.
class BufferReader : public MemoryReader {
public:
    BufferReader(uintptr_t base, std::vector<unsigned char> bytes) : base_(base), bytes_(std::move(bytes)) {}
    bool Read(uintptr_t address, void* out, size_t size) const override
    {
        if (address < base_ || address - base_ + size > bytes_.size())
            return false;
        std::memcpy(out, bytes_.data() + (address - base_), size);
        return true;
    }

private:
    uintptr_t base_;
    std::vector<unsigned char> bytes_;
};

} // namespace crash_report
