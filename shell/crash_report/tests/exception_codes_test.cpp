/*
 * Checks the two steps that name a crash: a signal with its details becomes an exception code, and
 * the code becomes the text used in the log. Each row is tested on both steps.
 */
#include "crash_report/exception_codes.h"

#include <csignal>
#include <gtest/gtest.h>

namespace crash_report {
namespace {

TEST(ExceptionCodes, FaultSignalsTakeTheCodesOfTheSameFaults)
{
    // The stack pointer decides between two codes for the same signal: address 0x10 is far from it
    // and gives an access violation, while sp - 8 lies just below it and gives a stack overflow.
    constexpr uintptr_t sp = 0x7ffd00000000;
    struct Case {
        FaultSignal fault;
        uint32_t code;
        const char* text;
    } cases[] = {
        {{SIGSEGV, SEGV_MAPERR, 0x10, sp, true, true, false}, 0xC0000005, "an Access Violation"},
        {{SIGSEGV, SEGV_MAPERR, sp - 8, sp, true, true, false}, 0xC00000FD, "a Stack Overflow"},
        {{SIGFPE, FPE_INTDIV, 0x401000, sp, true, false, false}, 0xC0000094, "an Integer Divide by Zero"},
        {{SIGFPE, FPE_INTOVF, 0x401000, sp, true, false, false}, 0xC0000095, "an Integer Overflow"},
        {{SIGFPE, FPE_FLTDIV, 0x401000, sp, true, false, false}, 0xC000008E, "a Float Divide by Zero"},
        {{SIGILL, ILL_ILLOPN, 0x401000, sp, true, false, false}, 0xC000001D, "an Illegal Instruction"},
        {{SIGILL, ILL_PRVOPC, 0x401000, sp, true, false, false}, 0xC0000096, "a Privileged Instruction"},
        {{SIGBUS, BUS_ADRERR, 0x401000, sp, true, false, false}, 0xC0000006, "an In Page Error"},
        {{SIGBUS, BUS_ADRALN, 0x401001, sp, true, false, false}, 0x80000002, "a Datatype Misalignment"},
        {{SIGTRAP, 0, 0, sp, false, false, false}, 0x80000003, "a Breakpoint"},
        {{SIGABRT, 0, 0, sp, false, false, true}, 0xE06D7363, "an Uncaught C++ Exception"},
        {{SIGABRT, 0, 0, sp, false, false, false}, 0x40000015, "an Unknown exception type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExceptionCodeOf(c.fault), c.code) << c.text;
        // Takes the expected code, not the computed one, so a wrong mapping does not also fail the
        // text.
        EXPECT_STREQ(ExceptionCodeText(c.code), c.text);
    }
}

} // namespace
} // namespace crash_report
