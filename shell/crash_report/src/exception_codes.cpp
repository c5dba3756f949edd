/*
 * Translates a Linux signal into a Windows-style exception code, and such a code into a phrase for
 * people to read. ExceptionCodeOf chooses by signal number, then refines by signal code, by the
 * distance of the fault from the stack pointer or by the uncaught exception flag. The text table
 * also lists codes that this translation does not produce.
 */
#include "crash_report/exception_codes.h"

#include <csignal>

namespace crash_report {
namespace {

struct CodeText {
    uint32_t code;
    const char* text;
};

constexpr CodeText kTexts[] = {
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "an Uncaught C++ Exception"},
};

// A fault this close below the stack pointer (or just above it) is the
// stack running into its guard: pushes and frame set-ups touch there.
constexpr uintptr_t kStackReach = 64 * 1024;

bool IsStackOverflow(const FaultSignal& fault)
{
    // With the stack pointer at 0x7ffd0000, addresses 0x7ffc0000 to 0x7ffd0fff count as overflow.
    // Adding on the left avoids the wrap that subtracting from a small stack pointer would cause.
    return fault.address + kStackReach >= fault.stackPointer && fault.address < fault.stackPointer + 4096;
}

uint32_t FloatingPointCode(int code)
{
    switch (code) {
    case FPE_INTDIV: return kIntegerDivideByZero;
    case FPE_INTOVF: return 0xC0000095;
    case FPE_FLTDIV: return 0xC000008E;
    case FPE_FLTOVF: return 0xC0000091;
    case FPE_FLTUND: return 0xC0000093;
    case FPE_FLTRES: return 0xC000008F;
    case FPE_FLTSUB: return 0xC000008C;
    // Invalid operations end here, together with any code not listed above.
    default: return 0xC0000090;
    }
}

} // namespace

// The phrases carry their own article so that they fit into a sentence. They are string literals,
// so the caller must not free them.
const char* ExceptionCodeText(uint32_t code)
{
    for (const CodeText& entry : kTexts)
        if (entry.code == code)
            return entry.text;
    return "an Unknown exception type";
}

uint32_t ExceptionCodeOf(const FaultSignal& fault)
{
    switch (fault.signal) {
    case SIGSEGV: return IsStackOverflow(fault) ? kStackOverflow : kAccessViolation;
    case SIGBUS: return fault.code == BUS_ADRALN ? 0x80000002 : kInPageError;
    case SIGFPE: return FloatingPointCode(fault.code);
    case SIGILL: return fault.code == ILL_PRVOPC || fault.code == ILL_PRVREG ? 0xC0000096 : kIllegalInstruction;
    case SIGTRAP: return kBreakpoint;
    // abort raises the same signal in both cases; only the flag set by OnTerminate separates them.
    case SIGABRT: return fault.uncaughtException ? kUncaughtException : kFatalAppExit;
    default: return kFatalAppExit;
    }
}

} // namespace crash_report
