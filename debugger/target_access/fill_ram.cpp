#include "target_access/fill_ram.h"

#include "paths/app_message.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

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
        std::string fileBytes;
        uint32_t length = 0;
        if (entries.mode == FillRamMode::kFillFromFile) {
            // A byte a cell, so that a saved file loads back; an unreadable file asks again.
            const std::optional<std::string> bytes = platform::ReadRegularFile(entries.filePath);
            if (!bytes)
                continue;
            fileBytes = *bytes;
            length = static_cast<uint32_t>(std::min<size_t>(fileBytes.size(), UINT32_MAX));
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
