#include "target_access/fill_ram.h"

#include "paths/app_message.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

namespace debugger {
namespace {

// A leading hexadecimal number, as "%X" reads it; nothing without a digit.
std::optional<uint32_t> ParseHex(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i == text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    uint32_t value = 0;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(text[i]))
                                                       ? text[i] - '0'
                                                       : std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 10);
    return value;
}

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// A file to fill from: its size, told before any byte is read, and then
// only as many bytes as the fill takes.
class FillFile {
public:
    explicit FillFile(const std::string& path) : file_(platform::OpenRegularFile(path))
    {
        struct stat status {};
        if (file_ && ::fstat(::fileno(file_.get()), &status) == 0)
            size_ = static_cast<uint64_t>(status.st_size);
        else
            file_.reset();
    }
    bool IsOpen() const { return file_ != nullptr; }
    // The length the file gives: its size, held to 32 bits (a larger file is
    // too long for any RAM all the same).
    uint32_t Length() const { return static_cast<uint32_t>(std::min<uint64_t>(size_, UINT32_MAX)); }
    // The first `count` bytes; nothing when the file gives fewer.
    std::optional<std::string> Read(uint32_t count)
    {
        std::string bytes(count, '\0');
        if (std::fread(bytes.data(), 1, count, file_.get()) != count)
            return std::nullopt;
        return bytes;
    }

private:
    platform::FilePtr file_;
    uint64_t size_ = 0;
};

} // namespace

void TargetRamCells::Write(uint32_t cell, uint32_t value) { access_.WriteTargetValue(MakeTargetAddress(kSpaceRam, cell), value); }

uint32_t TargetRamCells::Read(uint32_t cell)
{
    int32_t value = 0;
    int32_t operation = kWindowRead;
    windows_.RamWindowAccessor(cell, &value, &operation);
    return static_cast<uint32_t>(value);
}

bool RunFillRam(FillRamSettings& settings, uint32_t ramSize, FillRamPrompt& prompt, FillRamCells& cells)
{
    for (;;) {
        FillRamEntries entries{Hex(settings.start), Hex(settings.length), Hex(settings.data), FillRamMode::kFillByData,
                               settings.filePath};
        if (!prompt.Ask(entries))
            return false;
        settings.filePath = entries.filePath;
        const std::optional<uint32_t> start = ParseHex(entries.start);
        if (!start || *start >= ramSize)
            continue;
        settings.start = *start;
        std::optional<FillFile> file;
        uint32_t length = 0;
        if (entries.mode == FillRamMode::kFillFromFile) {
            // A byte a cell, so that a saved file loads back; a file that does
            // not open asks again.
            file.emplace(entries.filePath);
            if (!file->IsOpen())
                continue;
            length = file->Length();
        } else {
            const std::optional<uint32_t> given = ParseHex(entries.length);
            if (!given)
                continue;
            length = *given;
            if (entries.mode == FillRamMode::kFillByData) {
                const std::optional<uint32_t> data = ParseHex(entries.data);
                if (!data || *data >= 0x10)
                    continue;
                settings.data = *data;
            }
        }
        settings.length = length;
        if (length == 0) {
            shell::AppMessageBox("Length can not be zero !!", platform::kMsgIconQuestion);
            continue;
        }
        if (uint64_t{settings.start} + length > ramSize) {
            shell::AppMessageBox("The length too long !!", platform::kMsgIconQuestion);
            continue;
        }
        std::string fileBytes;
        if (file) {
            // Checked against the RAM first: only what fits is read.
            std::optional<std::string> bytes = file->Read(length);
            if (!bytes)
                continue;
            fileBytes = std::move(*bytes);
        }
        std::string saved;
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t cell = settings.start + i;
            switch (entries.mode) {
            case FillRamMode::kFillByData: cells.Write(cell, settings.data); break;
            case FillRamMode::kFillFromFile: cells.Write(cell, static_cast<unsigned char>(fileBytes[i])); break;
            case FillRamMode::kSaveToFile: saved += static_cast<char>(cells.Read(cell)); break;
            }
        }
        // The whole file or none of it; a file that cannot be written asks again.
        if (entries.mode == FillRamMode::kSaveToFile && !platform::WriteFileAtomically(entries.filePath, saved, nullptr))
            continue;
        return true;
    }
}

} // namespace debugger
