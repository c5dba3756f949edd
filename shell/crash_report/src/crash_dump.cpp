/*
 * Writes the binary dump front to back through one buffered writer: the header, the registers, two
 * pieces of memory, the memory map and an end mark. Memory is probed before it is copied, because
 * a section's size precedes its bytes. The map's size is filled in later, so the descriptor must
 * be seekable.
 */
#include "crash_report/crash_dump.h"

#include "crash_report/crash_log_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace crash_report {
namespace {

constexpr uint64_t kPage = 4096;

// Values go out as they lie in memory, which on x86-64 is the little-endian order the format asks
// for. Text with a length serves as the raw output, so zero bytes pass through.
class DumpWriter {
public:
    explicit DumpWriter(int fd) : out_(fd) {}
    void U32(uint32_t value) { Raw(&value, sizeof value); }
    void U64(uint64_t value) { Raw(&value, sizeof value); }
    void Raw(const void* data, size_t size) { out_.Text(static_cast<const char*>(data), size); }
    void SectionHead(uint32_t kind, uint64_t address, uint64_t size)
    {
        U32(kind);
        U32(0);
        U64(address);
        U64(size);
    }
    bool Flush() { return out_.Flush(); }

private:
    CrashLogWriter out_;
};

// The bytes from `address` that can be read, up to `size`, page by page.
uint64_t ReadableLength(const MemoryReader& memory, uint64_t address, uint64_t size)
{
    uint64_t length = 0;
    // Static, so the page takes no room on the signal stack; calls running at the same time would
    // share it.
    static unsigned char probe[kPage];
    while (length < size) {
        // The first piece ends at a page boundary, so one read never spans two pages. For address
        // 0x1F80 and size 256 the pieces are 128 bytes up to 0x2000 and 128 after it; if the
        // second page is unreadable, the answer is 128.
        const uint64_t chunk = kPage - (address + length) % kPage < size - length
            ? kPage - (address + length) % kPage : size - length;
        if (!memory.Read(uintptr_t(address + length), probe, size_t(chunk)))
            break;
        length += chunk;
    }
    return length;
}

void WriteMemory(DumpWriter& out, const MemoryReader& memory, uint64_t address, uint64_t size)
{
    size = ReadableLength(memory, address, size);
    out.SectionHead(kDumpMemory, address, size);
    static unsigned char chunk[kPage];
    for (uint64_t done = 0; done < size;) {
        const uint64_t piece = size - done < kPage ? size - done : kPage;
        if (!memory.Read(uintptr_t(address + done), chunk, size_t(piece)))
            std::memset(chunk, 0, size_t(piece)); // unmapped since the first pass
        out.Raw(chunk, size_t(piece));
        done += piece;
    }
}

// The map's length is known only once it is read, so its size field is
// patched afterwards.
bool WriteMemoryMap(DumpWriter& out, int fd, const char* mapsPath)
{
    out.SectionHead(kDumpMemoryMap, 0, 0);
    // The head must have reached the file before lseek, or the position would not lie just behind
    // the size field, the last 8 bytes of the head.
    if (!out.Flush())
        return false;
    const off_t sizeField = ::lseek(fd, 0, SEEK_CUR) - off_t(sizeof(uint64_t));
    const int maps = ::open(mapsPath, O_RDONLY | O_CLOEXEC);
    uint64_t total = 0;
    static char chunk[kPage];
    // An interrupted read is tried again; any other error ends the text there. If the map cannot
    // be opened, the section stays empty with size 0 and this alone is no failure.
    for (ssize_t got; maps >= 0 && ((got = ::read(maps, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR));) {
        if (got < 0)
            continue;
        out.Raw(chunk, size_t(got));
        total += uint64_t(got);
    }
    if (maps >= 0)
        ::close(maps);
    if (!out.Flush())
        return false;
    // pwrite leaves the file position alone, so the end mark still lands after the map text.
    return ::pwrite(fd, &total, sizeof total, sizeField) == ssize_t(sizeof total);
}

} // namespace

bool WriteCrashDump(int fd, const DumpFacts& facts, const MemoryReader& memory, const char* mapsPath)
{
    DumpWriter out(fd);
    out.Raw(kDumpMagic, sizeof kDumpMagic);
    out.U32(kDumpVersion);
    out.U32(facts.exceptionCode);
    out.U32(uint32_t(facts.signal));
    out.U32(uint32_t(facts.signalCode));
    out.U64(facts.faultAddress);
    out.U32(facts.processId);
    out.U32(facts.threadId);
    out.U32(facts.registerCount);
    out.U32(0);
    for (uint32_t i = 0; i < facts.registerCount; ++i)
        out.U64(facts.registers[i]);

    // A stack end at or below the pointer gives an empty section instead of a wrapped, huge size.
    // The limit keeps the part nearest the stack pointer, the innermost frames.
    uint64_t stackSize = facts.stackEnd > facts.stackPointer ? facts.stackEnd - facts.stackPointer : 0;
    if (stackSize > kDumpStackLimit)
        stackSize = kDumpStackLimit;
    WriteMemory(out, memory, facts.stackPointer, stackSize);
    // 128 bytes on either side: for 0x401200 the range is 0x401180 up to 0x401280.
    WriteMemory(out, memory, facts.instructionPointer - 128, 256);
    const bool mapped = WriteMemoryMap(out, fd, mapsPath);
    out.SectionHead(kDumpEnd, 0, 0);
    // The end mark is written even when the map failed. Earlier write errors show up here, since
    // Flush stays false after one.
    return out.Flush() && mapped;
}

} // namespace crash_report
