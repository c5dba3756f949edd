/*
 * Checks that GetMarkedLines reports the program counter and trace lines only during a session and
 * only for the file asked about. A table of cases sets the answers of a small debugger class, and
 * each row is compared for file 2.
 */
#include "editor/debugger_services.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// Its fields are the answers, so a case can set them directly.
struct Stopped : DebuggerServices {
    bool session = true;
    uint32_t current = 0;
    uint32_t trace = 0;
    bool SessionActive() override { return session; }
    uint32_t CurrentSourcePosition() override { return current; }
    uint32_t TracePosition() override { return trace; }
};

uint32_t Packed(uint32_t file, uint32_t line) { return file << 20 | line; }

TEST(DebuggerServicesTest, MarkedLinesAreThoseOfTheFileDuringASession)
{
    struct Case {
        bool session;
        uint32_t current;
        uint32_t trace;
        MarkedLines expected; // for file 2
    };
    const Case cases[] = {
        {false, Packed(2, 7), Packed(2, 9), {kNoMarkedLine, kNoMarkedLine}},
        {true, Packed(2, 7), Packed(2, 9), {7, 9}},
        {true, Packed(1, 7), Packed(2, 0), {kNoMarkedLine, kNoMarkedLine}}, // other file; no line
        {true, Packed(2, 0xFFFFF), Packed(3, 9), {0xFFFFF, kNoMarkedLine}},
    };
    for (const Case& c : cases) {
        Stopped debugger;
        debugger.session = c.session;
        debugger.current = c.current;
        debugger.trace = c.trace;
        const MarkedLines lines = GetMarkedLines(debugger, 2);
        EXPECT_EQ(lines.programCounter, c.expected.programCounter) << c.current;
        EXPECT_EQ(lines.trace, c.expected.trace) << c.trace;
    }
    // The base class without overrides must report no marked line.
    DebuggerServices idle;
    EXPECT_EQ(GetMarkedLines(idle, 0).programCounter, kNoMarkedLine);
}

} // namespace
} // namespace editor
