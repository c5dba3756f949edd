/*
 * Writes the EQU lines that split the key pins between matrix scan lines and direct keys.
 * EmitKeyEquates picks the writers by key mode and reads the shared compile context; the mixed
 * writers treat their ports as one chain of pins, scan lines first and direct keys right after
 * them. A pair that does not fit leaves a line of plain text in the output instead of an equate.
 * EmitMatrixEquates also changes the context, by setting the total key count when both key entries
 * are given.
 */
#include "tq40k/assembly/key_port_equates.h"

#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "triggers/nibble_literals.h"

#include <algorithm>
#include <string>

namespace lubrik {
namespace {

void KeyLine(TextOutput& out, std::string_view port, int bits)
{
    out << "KeyP" << port << "\tEQU\t" << Nib(bits) << "\n";
}

// Scan lines of a matrix of S keys: one line per started group of four up
// to 32 keys, then one more line per key.
int ScanLineCount(int scanKeys)
{
    // 5 to 8 keys give 2 lines, 32 give 8, 33 give 9 and 36 give 12.
    return scanKeys <= 32 ? (scanKeys + 3) / 4 : scanKeys - 24;
}

// The four bits of port `index` of a chain in which pins [first, first+count) are set.
int ChainBits(int index, int first, int count)
{
    int bits = 0;
    for (int pin = 0; pin < 4; ++pin) {
        // With first 3 and count 3, port 0 gets pin 3 (1000B) and port 1 gets pins 4 and 5
        // (0011B).
        int chainPin = index * 4 + pin;
        if (chainPin >= first && chainPin < first + count)
            bits |= 1 << pin;
    }
    return bits;
}

} // namespace

void EmitMatrixEquates(TextOutput& out)
{
    CompileContext& context = Context();
    const bool bothGiven = context.directKeyEntry && context.scanKeyEntry;
    // With both entries given only the scan keys form the matrix, so the direct keys must not add
    // lines to it.
    const int keys = bothGiven ? context.scanKeyCount : context.command.totalKeyCount;
    if (keys <= 16) {
        int lines = std::max(0, (keys + 3) / 4);
        // One low bit per scan line: 10 keys make 3 lines, so MRXB is 7 and its complement MRX is
        // 8. No keys give 0 and 15.
        int used = (1 << lines) - 1;
        out << "MRXB\tEQU\t" << Nib(used) << "\n";
        out << "MRX\tEQU\t" << Nib(15 - used) << "\n";
    } else {
        // The first group of 16 is always full; the others name their scan lines.
        for (int group = 2; 16 * (group - 1) < keys; ++group) {
            // For 40 keys, group 2 has 16 keys and mask 15, group 3 has the last 8 and mask 3.
            int rest = std::min(16, keys - 16 * (group - 1));
            int used = (1 << ((rest + 3) / 4)) - 1;
            std::string number = std::to_string(group);
            out << "MRXB_" << number << "\tEQU\t" << Nib(used) << "\n";
            out << "MRX_" << number << "\tEQU\t" << Nib(15 - used) << "\n";
        }
        out << "MRXB\tEQU\t#1111B\nMRX\tEQU\t#0000B\n";
    }
    // Derived from the two separate counts, so a second call gives the same total.
    if (bothGiven)
        context.command.totalKeyCount = context.directKeyCount + context.scanKeyCount;
}

void EmitKeyPortsP2P3P6(TextOutput& out)
{
    static constexpr std::string_view kPorts[] = {"2", "3", "6"};
    const CompileContext& context = Context();
    const int scan = context.scanKeyCount;
    const int direct = context.directKeyCount;
    out << "KeyP1\tEQU\t#0000B\n";
    if (scan < 5 || scan > 36)
        return;
    // From here on scanLines is both the number of pins taken and the chain position of the first
    // free pin, out of 12.
    const int scanLines = ScanLineCount(scan);
    if (scan >= 35) {
        // Eleven or twelve scan lines: whatever pin is left is marked.
        for (int port = 0; port < 3; ++port)
            KeyLine(out, kPorts[port], ChainBits(port, scanLines, 12 - scanLines));
        return;
    }
    // 10 scan keys and 3 direct keys use pins 0 to 2 and 3 to 5, which gives P2 8, P3 3 and P6 0.
    if (direct >= 1 && direct <= 12 - scanLines) {
        for (int port = 0; port < 3; ++port) {
            int bits = ChainBits(port, scanLines, direct);
            if (port == 1 && scan >= 13 && scan <= 16 && direct == 1)
                bits = 0x3; // the template reads one direct key there as two pins
            KeyLine(out, kPorts[port], bits);
        }
        return;
    }
    // Ports wholly filled by scan lines still get their zero equate before the text that stops the
    // assembler.
    for (int port = 0; port < 2 && scanLines >= 4 * (port + 1); ++port)
        KeyLine(out, kPorts[port], 0);
    out << kInvalidKeyCombination;
}

void EmitKeyPortsP3(TextOutput& out)
{
    const CompileContext& context = Context();
    const int scan = context.scanKeyCount;
    const int direct = context.directKeyCount;
    out << "KeyP2\tEQU\t#0000B\n";
    if (scan < 5 || scan > 16)
        return;
    // The port has four pins: two scan lines leave the upper two, three leave pin 3, four leave
    // none. A pair outside these cases keeps -1.
    int bits = -1;
    if (scan <= 8 && direct == 1)
        bits = 0x4;
    else if (scan <= 8 && direct == 2)
        bits = 0xC;
    else if (scan >= 9 && scan <= 12 && direct == 1)
        bits = 0x8;
    else if (scan >= 13 && direct == 0)
        bits = 0;
    if (bits < 0)
        out << kInvalidKeyCombination;
    else
        KeyLine(out, "3", bits);
}

void EmitKeyPortsByCount(TextOutput& out, int keyCount, uint32_t portDigits)
{
    for (; portDigits != 0; portDigits >>= 4) {
        std::string port = std::to_string(portDigits & 15);
        // 6 keys on 0x321 give P1 15, P2 3 and P3 0; ports past the last key are still written, as
        // zero.
        int bits = keyCount >= 4 ? 15 : keyCount > 0 ? (1 << keyCount) - 1 : 0;
        KeyLine(out, port, bits);
        keyCount = std::max(0, keyCount - 4);
    }
}

void EmitKeyPortsZero(TextOutput& out, uint32_t portDigits)
{
    const int pins = Context().model.ioPinCount;
    // Port i of the list exists from 4 * i + 1 pins on; a 24-pin model has four key ports.
    for (int index = 0; portDigits != 0; ++index, portDigits >>= 4) {
        // The first port is written whatever the pin count. With 0x6123, 8 pins give P3 and P2,
        // and 12 pins add P1.
        if (index > 0 && pins < 4 * index + 1)
            break;
        if (index == 4 && pins == 24)
            break;
        KeyLine(out, std::to_string(portDigits & 15), 0);
    }
}

void EmitKeyEquates(TextOutput& out)
{
    CompileContext& context = Context();
    const int pins = context.model.ioPinCount;
    switch (context.command.keyMode) {
    case 2:
        out << "@_key_type_@\tEQU\t#1\n";
        EmitMatrixEquates(out);
        if (pins == 8)
            EmitKeyPortsP3(out);
        else
            EmitKeyPortsP2P3P6(out);
        break;
    case 1:
        out << "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nMRX32\tEQU\t#1111B\nMRX48\tEQU\t#1111B\nMRX64\tEQU\t#1111B\n";
        // Keys beyond the pin count are cut off here, and the port list grows with the device: P2
        // and P3, then P1 to P3, then P6 as well.
        EmitKeyPortsByCount(out, std::min(context.command.totalKeyCount, pins),
                            pins > 12 ? 0x6321 : pins > 8 ? 0x321 : 0x32);
        break;
    default:
        EmitMatrixEquates(out);
        EmitKeyPortsZero(out, 0x6123);
        break;
    }
}

} // namespace lubrik
