/*
 * Checks the text of the crash log, first the file time format alone and then the whole log
 * written from made-up facts. The fixture builds a small fake process in which the registers, the
 * memory map file and the readable buffer agree on the same addresses, so the log can be predicted
 * almost to the byte. A test changes the facts it is about and then calls Log(), which returns the
 * written text. An address changed in one of the three places must be changed in the others too.
 */
#include "crash_report/crash_log.h"

#include "log_capture.h"
#include "platform/temporary_folder.h"

#include <csignal>
#include <gtest/gtest.h>

namespace crash_report {
namespace {

TEST(CrashLog, FileTimesAreLocalMonthDayYearInEvenSeconds)
{
    struct Case {
        int64_t seconds;
        // Seconds added to the UTC time before it is split into a date: 951782400 with -60 falls
        // back over midnight to 2/28/2000 23:59:00.
        long offset;
        const char* text;
    } cases[] = {
        {0, 0, "1/1/1970 00:00:00"},
        {1797259559, 0, "12/14/2026 14:45:58"}, // odd seconds go down to even
        {1797259559, 3600, "12/14/2026 15:45:58"},
        {951782400, -60, "2/28/2000 23:59:00"}, // 2000-02-29 00:00 UTC
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureLog([&](CrashLogWriter& log) { WriteFileTime(log, c.seconds, c.offset); }), c.text);
}

class CrashLogTest : public testing::Test {
protected:
    static constexpr uintptr_t kCode = 0x55550000;
    static constexpr uintptr_t kStack = 0x55560000;

    CrashLogTest()
    {
        // The literal is split after the escape because E is a hex digit and would be read as part
        // of it. Four bytes and 60 zeros give the File Size of 64 in the log.
        module_ = folder_.Write("lib/libdemo.so", std::string("\x7f" "ELF", 4) + std::string(60, '\0'));
        // The first three ranges follow each other without a gap and count as one image, the
        // unnamed one included: 0x55553000 - 0x55550000 is the logged Image Size of 0x00003000.
        // The stack range holds 16 bytes, which is one line of the stack dump.
        maps_ = folder_.Write("maps",
            "55550000-55551000 r-xp 00000000 08:01 42 " + module_.string() + "\n"
            "55551000-55552000 rw-p 00001000 08:01 42 " + module_.string() + "\n"
            "55552000-55553000 rw-p 00000000 00:00 0 \n"
            "55560000-55560010 rw-p 00000000 00:00 0                          [stack]\n");
        // One buffer spans everything from the code to the end of the stack, 0x10010 bytes, so
        // what is not filled in below reads as zero instead of failing.
        std::vector<unsigned char> memory(kStack + 0x10 - kCode, 0);
        std::memcpy(memory.data(), "\x7f" "ELF", 4);
        std::memcpy(memory.data() + 0x10, "\x90\xcc", 2);
        // The dump shows little-endian words, so the bytes of "ABCD" (41 42 43 44) appear as
        // 44434241.
        std::memcpy(memory.data() + (kStack - kCode), "ABCDEFGHIJKLMNOP", 16);
        memory_ = std::make_unique<BufferReader>(kCode, std::move(memory));

        facts_.programName = "ambrel";
        facts_.programPath = "/opt/ambrel/ambrel";
        facts_.applicationName = "Varlo IDE";
        facts_.userName = "ann";
        facts_.systemName = "Linux";
        facts_.systemRelease = "6.1.0";
        facts_.processors = 8;
        facts_.now = 1797259559;
        facts_.exceptionCode = kAccessViolation;
        facts_.fault = {SIGSEGV, SEGV_MAPERR, 0x10, kStack, true, true, false};
        // Points at the bytes 90 cc placed at offset 0x10, inside the first mapping, so this one
        // address yields both the module name and the code bytes.
        facts_.registers.rip = kCode + 0x10;
        facts_.registers.rsp = kStack;
        facts_.registers.cs = 0x33;
        facts_.registers.rax = 0x1234;
        // 2^47 bytes are 134217728 MBytes. The free figure is one byte less and is expected to
        // print the same number, so the writer must not simply round down.
        facts_.memory = {4096ull << 20, 1024ull << 20, 0, 0, 1ull << 47, (1ull << 47) - 1, 75};
    }

    // Reads the map file anew for each log, so a test can change facts_ and call this again.
    std::string Log()
    {
        MemoryMapReader maps(maps_.c_str());
        return CaptureLog([&](CrashLogWriter& log) { WriteCrashLog(log, facts_, *memory_, maps); });
    }

    platform::TemporaryFolder folder_;
    std::filesystem::path module_;
    std::filesystem::path maps_;
    std::unique_ptr<BufferReader> memory_;
    CrashFacts facts_;
};

TEST_F(CrashLogTest, HoldsEveryBlockInOrderWithCrLfLines)
{
    const std::string text = Log();
    const char* blocks[] = {
        "ambrel caused an Access Violation (0xc0000005) \r\nin module libdemo.so at 0033:55550010.\r\n\r\n",
        "Exception handler called in Varlo IDE.\r\nError occurred at 12/14/2026 14:45:58.\r\n",
        "/opt/ambrel/ambrel, run by ann.\r\nOperating system:  Linux (6.1.0).\r\n8 processor(s), type 8664.\r\n",
        "75% memory in use.\r\n4096 MBytes physical memory.\r\n1024 MBytes physical memory free.\r\n"
        "0 MBytes paging file.\r\n0 MBytes paging file free.\r\n134217728 MBytes user address space.\r\n"
        "134217728 MBytes user address space free.\r\n",
        "Write to location 00000010 caused an access violation.\r\n\r\nContext:\r\n",
        "RDI:    0x0000000000000000  RSI: 0x0000000000000000  RAX:   0x0000000000001234\r\n",
        "RIP:    0x0000000055550010  RBP: 0x0000000000000000  SegCs: 0x0000000000000033\r\n",
        "\r\nBytes at CS:RIP:\r\n90 cc 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \r\n\r\nStack:\r\n",
        "0x55560000: 44434241 48474645 4c4b4a49 504f4e4d ABCDEFGHIJKLMNOP\r\n\r\n",
        "Module 1\r\n",
        "Image Base: 0x55550000  Image Size: 0x00003000\r\nChecksum:   0x00000000  Time Stamp: 0x00000000\r\n"
        "File Size:  64          File Time:  ",
        "Version Information:\r\n   Company:    \r\n   Product:    \r\n   FileDesc:   \r\n"
        "   FileVer:    0.0.0.0\r\n   ProdVer:    0.0.0.0\r\n\r\n",
        "\r\n===== [end of ERRORLOG.TXT] =====\r\n",
    };
    size_t at = 0;
    for (const char* block : blocks) {
        // Searching from the end of the previous block enforces the order but allows text in
        // between, such as the file time, which depends on when the temporary file was written.
        const size_t found = text.find(block, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << block << "\n" << text;
        at = found + std::strlen(block);
    }
    // The last block must also be the end of the log.
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(text.find("Module 2"), std::string::npos);
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        ASSERT_EQ(text[i - 1], '\r') << "bare line feed at " << i;
}

TEST_F(CrashLogTest, OnlyAnAccessViolationWithAnAddressHasTheAccessLine)
{
    facts_.fault.write = false;
    EXPECT_NE(Log().find("Read from location 00000010 caused an access violation."), std::string::npos);
    facts_.fault.hasAddress = false; // sent by kill(), not raised by the processor
    EXPECT_EQ(Log().find("caused an access violation."), std::string::npos);
    facts_.fault = {SIGFPE, FPE_INTDIV, kCode + 0x10, kStack, true, false, false};
    // The code is a field of its own beside the fault, so both have to change to describe the same
    // crash.
    facts_.exceptionCode = kIntegerDivideByZero;
    const std::string text = Log();
    EXPECT_EQ(text.rfind("ambrel caused an Integer Divide by Zero (0xc0000094) \r\n", 0), 0u);
    EXPECT_EQ(text.find("caused an access violation."), std::string::npos);
}

TEST_F(CrashLogTest, UnreadableCodeBytesAndAnUnknownModuleAreSaidSo)
{
    facts_.registers.rip = 0x10;
    const std::string text = Log();
    EXPECT_NE(text.find("in module Unknown at 0033:00000010."), std::string::npos);
    EXPECT_NE(text.find("Bytes at CS:RIP:\r\n?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? \r\n"), std::string::npos);
}

} // namespace
} // namespace crash_report
