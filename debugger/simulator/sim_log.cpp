/*
 * Carries out the log commands of a simulated program. The code words of a command's range are
 * first noted as recent data addresses, then the command itself runs: dump and sound treat those
 * words as RAM addresses, while plot takes its two from fixed places after the pc. The .LOG and
 * .SND files open on first use and stay open in the shared log state, so later commands append to
 * them. Closing copies the .LOG into a numbered .DAT file, found through the path kept from the
 * last opening.
 */
#include "simulator/sim_log.h"

#include "paths/path_parts.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

namespace debugger {
namespace {

constexpr int kDumpValuesPerLine = 16;
constexpr int32_t kDatFiles = 100;

std::string Format(const char* format, unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    return std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local) ? text : "";
}

} // namespace

uint32_t SimLog::RamValue(uint32_t address) const
{
    const auto& read = run_.usbIceConnected ? hooks_.iceRamShadow : hooks_.ramImage;
    return read ? read(address) : 0;
}

void SimLog::SimLogCommand(int command, int32_t first, int32_t last)
{
    // A range whose end lies before its start passes this check and is simply empty: nothing is
    // noted, and a dump or sound command writes no cell.
    if (first < 0 || last >= kCodeAddressLimit)
        return;
    // Without a codeWord hook the address is -1, which Note ignores.
    for (int32_t address = first; address <= last; ++address)
        sim_.recent.Note(hooks_.codeWord ? hooks_.codeWord(address) : -1);
    switch (command) {
    case kLogPlot:
        Plot();
        break;
    case kLogRefresh:
        if (hooks_.refreshViews)
            hooks_.refreshViews();
        break;
    case kLogDump:
        Dump(first, last);
        break;
    case kLogSound:
        WriteSoundBytes(first, last);
        break;
    case kLogClose:
        CloseIntoDatFile();
        break;
    default:
        break;
    }
}

bool SimLog::OpenLog()
{
    SimLogState& log = sim_.log;
    if (log.file.is_open())
        return true;
    const std::string target = shell_.BuildTargetPath();
    if (target.empty())
        return false;
    // The path outlives the open stream, because closing into a .DAT file needs it after a full
    // plot log has already been closed.
    log.path = shell::ChangeFileExt(target, ".LOG");
    log.file.open(log.path, std::ios::binary | std::ios::app);
    if (!log.file)
        return false;
    // The limit counts the lines since this opening, not those an appended file already held.
    log.lineCount = 0;
    WriteLog("\n\n\n\t" + (hooks_.now ? hooks_.now() : LocalTimeText()));
    return true;
}

void SimLog::WriteLog(std::string_view text)
{
    for (char c : text) {
        // The stream is binary, so the CR has to be written here; the flush below lets the file be
        // read while it is still open.
        if (c == '\n')
            sim_.log.file.put('\r');
        sim_.log.file.put(c);
    }
    sim_.log.file.flush();
}

// The point of the cells named at pc + 2 and pc + 3.
void SimLog::Plot()
{
    if (!sim_.plotStarted) {
        sim_.plotStarted = 1;
        if (hooks_.enterPlot)
            hooks_.enterPlot();
    }
    const auto cellOf = [this](int32_t address) { return RamValue(hooks_.codeWord ? hooks_.codeWord(address) : 0); };
    const uint32_t x = cellOf(sim_.pc + 2);
    const uint32_t y = cellOf(sim_.pc + 3);
    if (hooks_.plotPoint)
        hooks_.plotPoint(static_cast<int>(x), static_cast<int>(y));
    if (!OpenLog())
        return;
    // Twelve bits: the low byte of x above the low four bits of y. With x = 0x12 and y = 0x34 this
    // is 0x120 + 4 = 0x124, logged as "124". The mask also keeps the index into the 4096 counters
    // in range.
    const uint32_t value = (x * 16 + (y & 15)) & 0xFFF;
    WriteLog(Format("%03X\n", value));
    ++sim_.log.valueCounts[value];
    // A further plot after this reopens the same file, adds a new heading and counts from 0 again.
    if (++sim_.log.lineCount >= kPlotLogLines) {
        sim_.log.file.close();
        run_.stopFlag = 1;
    }
}

// Each instruction's cells under an "IP:" heading, 16 a line.
void SimLog::Dump(int32_t first, int32_t last)
{
    if (!OpenLog())
        return;
    SimLogState& log = sim_.log;
    std::string text;
    for (int32_t address = first; address <= last; ++address) {
        const unsigned cell = RamValue(hooks_.codeWord ? hooks_.codeWord(address) : 0);
        // lastAddress and byteColumn survive between calls, so a second dump at the same pc
        // continues the current row instead of starting a heading.
        if (log.lastAddress != sim_.pc) {
            log.lastAddress = sim_.pc;
            text += Format("\n\nIP:%05X", static_cast<unsigned>(sim_.pc.load())) + Format("   %02X", cell);
            log.byteColumn = 1;
        } else if (log.byteColumn >= kDumpValuesPerLine) {
            text += Format("\n           %02X", cell);
            log.byteColumn = 1;
        } else {
            text += Format(", %02X", cell);
            ++log.byteColumn;
        }
    }
    WriteLog(text);
}

bool SimLog::OpenSound()
{
    std::ofstream& sound = sim_.log.sound;
    if (sound.is_open())
        return true;
    const std::string target = shell_.BuildTargetPath();
    if (target.empty())
        return false;
    sound.open(shell::ChangeFileExt(target, ".SND"), std::ios::binary | std::ios::app);
    return static_cast<bool>(sound);
}

void SimLog::WriteSoundBytes(int32_t first, int32_t last)
{
    if (!OpenSound())
        return;
    // The cast keeps the low byte of each cell.
    for (int32_t address = first; address <= last; ++address)
        sim_.log.sound.put(static_cast<char>(RamValue(hooks_.codeWord ? hooks_.codeWord(address) : 0)));
    sim_.log.sound.flush();
}

bool SimLog::SimWriteSoundWord(uint16_t word)
{
    if (!OpenSound())
        return false;
    // Low byte first: 0x1234 is stored as 34 12.
    sim_.log.sound.put(static_cast<char>(word & 0xFF)).put(static_cast<char>(word >> 8));
    return static_cast<bool>(sim_.log.sound.flush());
}

// The log goes into the next LOG%02d.DAT beside the build target; it is
// deleted only once its copy is written.
void SimLog::CloseIntoDatFile()
{
    SimLogState& log = sim_.log;
    // Closing comes before reading, so that the copy holds everything written and the next log
    // command opens a fresh file.
    if (log.file.is_open())
        log.file.close();
    if (log.path.empty())
        return;
    const std::optional<std::string> bytes = platform::ReadRegularFile(log.path);
    if (!bytes)
        return;
    const std::string dat = shell::ReplaceFileName(log.path, Format("LOG%02d.DAT", static_cast<unsigned>(log.datCounter)));
    // The number is used up even when the write below fails; after 99 it returns to 0, so
    // LOG00.DAT is the next target again.
    log.datCounter = (log.datCounter + 1) % kDatFiles;
    if (!platform::WriteFileAtomically(dat, *bytes))
        return;
    std::error_code ignored;
    std::filesystem::remove(log.path, ignored);
}

} // namespace debugger
