#include "tool_commands/pin_vector_file.h"

#include <cstdint>
#include <cstdio>

namespace shell {
namespace {

constexpr const char* kEnd = "\r\n";
constexpr const char* kAddressHigh = "+ ADR[16] ADR[15] ADR[14] ADR[13] ADR[12] ADR[11] ADR[10] ADR[9]  ADR[8]";
constexpr const char* kAddressLow = "+ ADR[7]  ADR[6]  ADR[5]  ADR[4]  ADR[3]  ADR[2]  ADR[1]  ADR[0]";

std::string Format(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string BuiltInHeader(int width)
{
    std::string header = std::string(".macro ROM88L") + kEnd + kAddressHigh + kEnd + kAddressLow + kEnd;
    switch (width) {
    case 6: header += std::string("+ D[5] D[4] D[3] D[2] D[1] D[0]") + kEnd; break;
    case 8: header += std::string("+ D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]") + kEnd; break;
    case 12:
        header += std::string("+ D[11] D[10] D[9] D[8] D[7] D[6]") + kEnd + "+ D[5] D[4] D[3] D[2] D[1] D[0]" + kEnd;
        break;
    case 16:
        header += std::string("+ D[15] D[14] D[13] D[12] D[11] D[10] D[9] D[8]") + kEnd +
                  "+ D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]" + kEnd;
        break;
    default: break;
    }
    header += std::string("ROM88L .rom") + kEnd + kAddressHigh + kEnd + kAddressLow + kEnd;
    switch (width) {
    // The first data line's line end follows.
    case 6: header += "+ /D[5] D[4] D[3] D[2] D[1] D[0]"; break;
    case 8: header += "+ /D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]"; break;
    case 12: header += std::string("+ /D[11] D[10] D[9] D[8] D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]") + kEnd; break;
    case 16:
        header += std::string("+ /D[15] D[14] D[13] D[12] D[11] D[10] D[9] D[8] D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]") +
                  kEnd;
        break;
    default: break;
    }
    return header;
}

const char* AddressFormat(size_t length)
{
    if (length <= 0x2000)
        return "%03X";
    if (length <= 0x20000)
        return "%04X";
    if (length <= 0x200000)
        return "%05X";
    return "%06X";
}

// One data item of the line: "/value" first, " /value" after it.
void AddItem(std::string& out, bool first, const char* format, unsigned value)
{
    out += first ? "/" : " /";
    out += Format(format, value);
}

// The 12-bit value of a word: its low byte gives the upper six bits, its
// high byte the lower six.
unsigned TwelveBitValue(unsigned word) { return ((word & 0x3F) << 6) | ((word >> 8) & 0x3F); }

} // namespace

std::string RenderPinVectorFile(int width, std::string_view image, bool tm9,
                                const std::optional<std::string>& templateText)
{
    std::string out = templateText ? *templateText : BuiltInHeader(width);
    if (width != 6 && width != 8 && width != 12 && width != 16)
        return out + ".eom" + kEnd;
    if (tm9)
        image.remove_prefix(std::min<size_t>(image.size(), 256));
    const char* addressFormat = AddressFormat(image.size());
    // 6 and 8 bits: a byte per item, 16 a line; 12 and 16 bits: a
    // little-endian word per item, 16 a line. An odd last byte stands alone
    // (in a word, with a high byte of 0).
    const bool bytes = width <= 8;
    const size_t lineBytes = bytes ? 16 : 32;
    for (size_t address = 0; address < image.size(); address += lineBytes) {
        out += std::string(kEnd) + "+ " + Format(addressFormat, static_cast<unsigned>(bytes ? address : address / 2));
        const std::string_view line = image.substr(address, lineBytes);
        if (bytes) {
            for (size_t i = 0; i < line.size(); ++i)
                AddItem(out, i == 0, "%02X", static_cast<uint8_t>(line[i]));
            continue;
        }
        for (size_t i = 0; i < line.size(); i += 2) {
            unsigned word = static_cast<uint8_t>(line[i]);
            if (i + 1 < line.size())
                word |= static_cast<unsigned>(static_cast<uint8_t>(line[i + 1])) << 8;
            AddItem(out, i == 0, width == 12 ? "%03X" : "%04X", width == 12 ? TwelveBitValue(word) : word);
        }
    }
    // Split after the question marks, which would otherwise read as a trigraph.
    const char* closingValue = width <= 8 ? "/FF" : width == 12 ? "/3FF" : "/FFFF";
    return out + kEnd + "+ ?????" + closingValue + kEnd + ".eom" + kEnd;
}

} // namespace shell
