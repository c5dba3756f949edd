/*
 * Writes a dump from made-up facts and reads it back field by field to pin down its byte layout.
 * The expected order is magic, header, registers, then sections, each with kind, address, size and
 * bytes. Take moves one shared offset through the file, so the reads must follow the written order
 * exactly. A change to the layout has to be matched here.
 */
#include "crash_report/crash_dump.h"
#include "crash_report/exception_codes.h"

#include "log_capture.h"
#include "platform/temporary_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace crash_report {
namespace {

// Copies with memcpy because the offset need not be aligned for T. The length is not checked, so
// the caller must know that enough bytes remain.
template <typename T> T Take(const std::string& bytes, size_t& at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

TEST(CrashDump, HeaderRegistersMemoryAndMapReadBackAsDocumented)
{
    platform::TemporaryFolder folder;
    const std::string mapsText = "7ffd0000-7ffd0040 rw-p 00000000 00:00 0 [stack]\n";
    const auto maps = folder.Write("maps", mapsText);
    std::vector<unsigned char> memory(0x100, 0);
    // Each byte equals its offset, so a range copied from the wrong place shows up in the
    // comparison.
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = (unsigned char)i;
    BufferReader reader(0x7ffd0000, memory); // the stack; the code is unreadable
    const uint64_t registers[3] = {1, 2, 3};
    DumpFacts facts;
    facts.exceptionCode = kAccessViolation;
    facts.signal = 11;
    facts.signalCode = 1;
    facts.faultAddress = 0x10;
    facts.processId = 77;
    facts.threadId = 78;
    facts.registers = registers;
    facts.registerCount = 3;
    // From 0x7ffd0010 to 0x7ffd0040 the dump should hold 0x30 bytes, which are offsets 0x10 to
    // 0x3f of the buffer.
    facts.stackPointer = 0x7ffd0010;
    facts.stackEnd = 0x7ffd0040;
    facts.instructionPointer = 0x401000;

    const auto path = folder / "CRASH.DMP";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_TRUE(WriteCrashDump(fd, facts, reader, maps.c_str()));
    ::close(fd);

    const std::string dump = folder.Read("CRASH.DMP");
    ASSERT_EQ(dump.compare(0, 8, "AMBRDUMP"), 0);
    // Continues after the eight characters of the magic.
    size_t at = 8;
    EXPECT_EQ(Take<uint32_t>(dump, at), kDumpVersion);
    EXPECT_EQ(Take<uint32_t>(dump, at), kAccessViolation);
    EXPECT_EQ(Take<int32_t>(dump, at), 11);
    EXPECT_EQ(Take<int32_t>(dump, at), 1);
    EXPECT_EQ(Take<uint64_t>(dump, at), 0x10u);
    EXPECT_EQ(Take<uint32_t>(dump, at), 77u);
    EXPECT_EQ(Take<uint32_t>(dump, at), 78u);
    ASSERT_EQ(Take<uint32_t>(dump, at), 3u);
    // Steps over four bytes whose value is not checked.
    Take<uint32_t>(dump, at);
    for (uint64_t r : registers)
        EXPECT_EQ(Take<uint64_t>(dump, at), r);

    struct Section {
        uint32_t kind;
        uint64_t address;
        std::string bytes;
    };
    std::vector<Section> sections;
    for (;;) {
        Section section;
        section.kind = Take<uint32_t>(dump, at);
        Take<uint32_t>(dump, at);
        section.address = Take<uint64_t>(dump, at);
        const uint64_t size = Take<uint64_t>(dump, at);
        section.bytes = dump.substr(at, size);
        at += size;
        // The end section has a full header too, so it is read completely before the loop stops,
        // and it is not stored.
        if (section.kind == kDumpEnd)
            break;
        sections.push_back(section);
    }
    // Nothing may follow the end section.
    EXPECT_EQ(at, dump.size());
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].kind, kDumpMemory);
    EXPECT_EQ(sections[0].address, 0x7ffd0010u);
    EXPECT_EQ(sections[0].bytes, std::string(memory.begin() + 0x10, memory.begin() + 0x40));
    EXPECT_EQ(sections[1].kind, kDumpMemory);
    // An unreadable range still yields a section, only without bytes, so the count stays at three.
    EXPECT_EQ(sections[1].bytes, ""); // the code was unreadable
    EXPECT_EQ(sections[2].kind, kDumpMemoryMap);
    EXPECT_EQ(sections[2].bytes, mapsText);
}

} // namespace
} // namespace crash_report
