/*
 * Formats the crash log from facts gathered beforehand, asking the system only for the memory map,
 * readable memory and the module files' size and time. WriteCrashLog fixes the order of the
 * blocks, and all of them append to the same buffered writer. Memory of the crashed process is
 * read through MemoryReader, so a bad address yields a placeholder or a skipped module. Dates are
 * computed by hand, because the C library's time functions are not meant for signal handlers.
 */
#include "crash_report/crash_log.h"

#include "crash_report/stack_dump.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crash_report {
namespace {

constexpr size_t kTextCut = 198;
// The processor type that the x86-64 architecture reports.
constexpr int kProcessorTypeX8664 = 8664;

// The result points into `path` and lives as long as it does; a path without a slash is returned
// whole.
const char* FileNamePart(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void WriteHeader(CrashLogWriter& log, const CrashFacts& facts, MemoryMapReader& maps)
{
    uintptr_t start = 0, end = 0;
    char module[4096];
    // The slash test turns away anonymous memory and kernel names such as [vdso], which are then
    // reported as "Unknown". The module buffer is looked at only after a mapping was found.
    const bool found = FindMapping(maps, uintptr_t(facts.registers.rip), start, end, module, sizeof module)
        && module[0] == '/';
    log.Text(facts.programName).Text(" caused ").Text(ExceptionCodeText(facts.exceptionCode))
        .Text(" (0x").Hex(facts.exceptionCode, 8).Text(") ").LineBreak();
    log.Text("in module ").Text(found ? FileNamePart(module) : "Unknown").Text(" at ")
        .Hex(facts.registers.cs, 4).Char(':').Hex(facts.registers.rip, 8).Char('.').LineBreak();
    log.LineBreak();
    log.Text("Exception handler called in ").Text(facts.applicationName).Char('.').LineBreak();
}

void WriteSystemSummary(CrashLogWriter& log, const CrashFacts& facts)
{
    log.Text("Error occurred at ");
    WriteFileTime(log, facts.now, facts.utcOffset);
    log.Char('.').LineBreak();
    log.Text(facts.programPath).Text(", run by ").TextCut(facts.userName, kTextCut).Char('.').LineBreak();
    log.Text("Operating system:  ").Text(facts.systemName).Text(" (").Text(facts.systemRelease).Text(").").LineBreak();
    log.Signed(facts.processors).Text(" processor(s), type ").Signed(kProcessorTypeX8664).Char('.').LineBreak();
    log.Signed(facts.memory.percentInUse).Text("% memory in use.").LineBreak();
    const struct {
        uint64_t bytes;
        const char* what;
    } lines[] = {
        {facts.memory.physical, " MBytes physical memory."},
        {facts.memory.physicalFree, " MBytes physical memory free."},
        {facts.memory.swap, " MBytes paging file."},
        {facts.memory.swapFree, " MBytes paging file free."},
        {facts.memory.addressSpace, " MBytes user address space."},
        {facts.memory.addressSpaceFree, " MBytes user address space free."},
    };
    for (const auto& line : lines)
        log.Unsigned(Megabytes(line.bytes)).Text(line.what).LineBreak();
}

void WriteAccessLine(CrashLogWriter& log, const CrashFacts& facts)
{
    // A signal sent by a process carries no fault address, so the line is left out for it.
    if (facts.exceptionCode != kAccessViolation || !facts.fault.hasAddress)
        return;
    log.Text(facts.fault.write ? "Write to" : "Read from").Text(" location ").Hex(facts.fault.address, 8)
        .Text(" caused an access violation.").LineBreak();
}

void WriteRegisterLine(CrashLogWriter& log, const char* (&names)[3], const uint64_t (&values)[3])
{
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            log.Text("  ");
        log.Text(names[i]).Text("0x").Hex(values[i], 16);
    }
    log.LineBreak();
}

void WriteContext(CrashLogWriter& log, const Registers& r)
{
    log.LineBreak().Text("Context:").LineBreak();
    const char* names[4][3] = {
        {"RDI:    ", "RSI: ", "RAX:   "},
        {"RBX:    ", "RCX: ", "RDX:   "},
        {"RIP:    ", "RBP: ", "SegCs: "},
        {"EFlags: ", "RSP: ", "SegSs: "},
    };
    // Paired with the names by position only: moving a register means changing both tables.
    const uint64_t values[4][3] = {
        {r.rdi, r.rsi, r.rax}, {r.rbx, r.rcx, r.rdx}, {r.rip, r.rbp, r.cs}, {r.eflags, r.rsp, r.ss}};
    for (int line = 0; line < 4; ++line)
        WriteRegisterLine(log, names[line], values[line]);
}

void WriteCodeBytes(CrashLogWriter& log, const MemoryReader& memory, uint64_t rip)
{
    log.LineBreak().Text("Bytes at CS:RIP:").LineBreak();
    for (uintptr_t i = 0; i < 16; ++i) {
        unsigned char byte;
        if (memory.Read(uintptr_t(rip) + i, &byte, 1))
            log.Hex(byte, 2).Char(' ');
        else
            log.Text("?? ");
    }
}

bool IsElfImage(const MemoryReader& memory, uintptr_t base)
{
    char magic[4];
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x escape.
    return memory.Read(base, magic, sizeof magic) && std::memcmp(magic, "\x7f" "ELF", 4) == 0;
}

// The image size is the span of addresses, the file size comes from the disk. If the file can no
// longer be opened, the entry is still written, with file size 0 and an empty time.
void WriteModuleEntry(CrashLogWriter& log, const CrashFacts& facts, int number, const char* path,
                      uintptr_t base, uintptr_t end)
{
    int64_t size = 0;
    int64_t modified = 0;
    bool known = false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fd >= 0 && ::fstat(fd, &status) == 0) {
        size = status.st_size;
        modified = status.st_mtim.tv_sec;
        known = true;
    }
    if (fd >= 0)
        ::close(fd);

    log.Text("Module ").Signed(number).LineBreak();
    log.Text(path).LineBreak();
    log.Text("Image Base: 0x").Hex(base, 8).Text("  Image Size: 0x").Hex(end - base, 8).LineBreak();
    // ELF images carry neither a checksum nor a link time stamp.
    log.Text("Checksum:   0x").Hex(0, 8).Text("  Time Stamp: 0x").Hex(0, 8).LineBreak();
    log.Text("File Size:  ").LeftJustified(size, 10).Text("  File Time:  ");
    if (known)
        WriteFileTime(log, modified, facts.utcOffset);
    log.LineBreak();
    // Nor a version resource: the fields stay empty.
    log.Text("Version Information:").LineBreak();
    log.Text("   Company:    ").LineBreak();
    log.Text("   Product:    ").LineBreak();
    log.Text("   FileDesc:   ").LineBreak();
    log.Text("   FileVer:    0.0.0.0").LineBreak();
    log.Text("   ProdVer:    0.0.0.0").LineBreak();
    log.LineBreak();
}

// One entry per ELF file mapped from its start: base is its first mapping,
// the size reaches to the end of the last mapping of the same file that
// follows without a gap of other files.
void ListLoadedModules(CrashLogWriter& log, const CrashFacts& facts, const MemoryReader& memory,
                       MemoryMapReader& maps)
{
    int number = 1;
    char current[4096] = "";
    uintptr_t base = 0, end = 0;
    // Writes the module collected so far, if there is one, and clears it, so a repeated call
    // writes nothing.
    auto finish = [&] {
        if (current[0] != '\0')
            WriteModuleEntry(log, facts, number++, current, base, end);
        current[0] = '\0';
    };
    maps.ForEach([&](const Mapping& mapping) {
        const bool sameFile = std::strcmp(mapping.path, current) == 0;
        // Memory without a path that starts exactly where the module ends is counted as its
        // zero-filled data. A file mapped at 0x1000-0x3000 followed by such memory at
        // 0x3000-0x4000 gets the size 0x3000; with a gap between them the module ends at 0x3000.
        const bool zeroFilledData = mapping.path[0] == '\0' && mapping.start == end;
        // An empty `current` equals the empty path of anonymous memory, so the first test is
        // needed to keep such memory from counting as a module.
        if (current[0] != '\0' && (sameFile || zeroFilledData)) {
            end = mapping.end;
            return true;
        }
        finish();
        // Only a readable mapping of the file's first bytes can show the ELF mark, hence offset 0.
        // Data files mapped from their start fail the last test.
        if (mapping.path[0] == '/' && mapping.offset == 0 && mapping.readable
            && IsElfImage(memory, mapping.start)) {
            // Copied, since the mapping's path is valid only until the next line is read.
            const size_t length = strnlen(mapping.path, sizeof current - 1);
            std::memcpy(current, mapping.path, length);
            current[length] = '\0';
            base = mapping.start;
            end = mapping.end;
        }
        return true;
    });
    // No further mapping follows the last module to close it, so it is written here.
    finish();
}

// Only the end of the mapping is used; the start and the path are dropped.
uintptr_t StackEnd(MemoryMapReader& maps, uintptr_t stackPointer)
{
    uintptr_t start = 0, end = stackPointer;
    char path[64];
    FindMapping(maps, stackPointer, start, end, path, sizeof path);
    return end;
}

struct CivilDate {
    int64_t year;
    int month, day;
};

// Days since 1970-01-01 to the proleptic Gregorian date.
CivilDate CivilFromDays(int64_t days)
{
    // Counts from 0000-03-01 instead. With years starting in March the leap day comes last, so it
    // does not move the other months.
    days += 719468;
    // An era is 400 years, 146097 days. Division truncates toward zero, so negative days are
    // shifted first to round down: -1 gives era -1, not 0.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. For 1970-01-01 the day of the era is 135080,
    // and (135080 - 92 + 3 - 0) / 365 gives year 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months counted from March as 0; each five months from there have 153 days. Day 306 of the
    // year gives month 10, January, and day 1.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the year that began the March before, so they get one more:
    // 369 + 1600 + 1 = 1970.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

} // namespace

uint64_t Megabytes(uint64_t bytes)
{
    // One byte gives 1, 1048576 bytes still give 1, 1048577 give 2, and 0 stays 0.
    return (bytes + 0xFFFFF) >> 20;
}

void WriteFileTime(CrashLogWriter& log, int64_t secondsUtc, long utcOffset)
{
    const int64_t local = secondsUtc + utcOffset;
    int64_t days = local / 86400;
    int64_t second = local % 86400;
    // Times before 1970 leave a negative remainder, which is borrowed from the day before. A local
    // time of -1 becomes day -1, second 86399, and prints as 12/31/1969 23:59:58, the odd second
    // rounded down.
    if (second < 0) {
        second += 86400;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    log.Signed(date.month).Char('/').Signed(date.day).Char('/').Signed(date.year).Char(' ')
        .Padded(uint64_t(second / 3600), 2).Char(':').Padded(uint64_t(second / 60 % 60), 2).Char(':')
        .Padded(uint64_t(second % 60 / 2 * 2), 2);
}

void WriteCrashLog(CrashLogWriter& log, const CrashFacts& facts, const MemoryReader& memory, MemoryMapReader& maps)
{
    WriteHeader(log, facts, maps);
    WriteSystemSummary(log, facts);
    WriteAccessLine(log, facts);
    WriteContext(log, facts.registers);
    WriteCodeBytes(log, memory, facts.registers.rip);
    WriteStackDump(log, memory, uintptr_t(facts.registers.rsp), StackEnd(maps, uintptr_t(facts.registers.rsp)));
    ListLoadedModules(log, facts, memory, maps);
    // Written last, so a log without this line was cut short. Nothing here flushes: the tail
    // reaches the file with the writer's Flush or its destructor.
    log.LineBreak().Text("===== [end of ").Text(kCrashLogName).Text("] =====").LineBreak();
}

} // namespace crash_report
