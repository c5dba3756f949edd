/*
 * Sends numbered notifications to a frame that records its calls, and checks both the answer and
 * the resulting call. The answer and the action are independent: code 14 acts and answers 1, code
 * 16 answers 0 and does nothing. Codes without a handler answer 1 and leave the frame alone.
 */
#include "ide_core/ide_notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

class RecordingFrame : public FrameNotifyHost {
public:
    std::vector<std::string> calls;

    void OnRunStopped() override { calls.push_back("stopped"); }
    void OnStepUpdate() override { calls.push_back("step"); }
    void EnterDebugLayout() override { calls.push_back("enter"); }
    void LeaveDebugLayout() override { calls.push_back("leave"); }
    void ShowProgramCounter() override { calls.push_back("pc"); }
    // The two flags are written as digits, so "assemble 10" means keepTarget without beforeDebug.
    void Assemble(bool keepTarget, bool beforeDebug) override
    {
        calls.push_back("assemble " + std::to_string(keepTarget) + std::to_string(beforeDebug));
    }
    void ActivateFileView(const std::string& path) override { calls.push_back("activate " + path); }
    void ShowPackedPosition(std::uint32_t packed) override { calls.push_back("position " + std::to_string(packed)); }
    void ShowCodeAddress(std::uint32_t address) override { calls.push_back("address " + std::to_string(address)); }
    void OnBuildFinished() override { calls.push_back("finished"); }
    void OnDocumentOpened() override { calls.push_back("opened"); }
};

// Builds a notification from just the parts a case needs.
IdeNotification N(int code, int high = 0, std::intptr_t argument = 0, std::string path = {})
{
    return IdeNotification{code, high, argument, std::move(path)};
}

TEST(FrameNotificationTest, EachCodeActsAndAnswers)
{
    struct Case {
        IdeNotification notification;
        int answer;
        const char* call; // nullptr: nothing happens
    };
    // For code 6 the high part becomes keepTarget and the argument beforeDebug. Code 8 ignores a
    // position of 0; (5 << 20) | 12 is 5242880 + 12 = 5242892 and is passed on still packed. For
    // code 9, 0x123 is logged in decimal as 291.
    const Case cases[] = {
        {N(1), 0, "stopped"},
        {N(2), 0, "step"},
        {N(3), 0, "enter"},
        {N(4), 0, "leave"},
        {N(5), 0, "pc"},
        {N(6, 1, 0), 0, "assemble 10"},
        {N(6, 0, 1), 0, "assemble 01"},
        {N(7, 0, 0, "/src/a.asm"), 0, "activate /src/a.asm"},
        {N(8, 0, 0), 0, nullptr},
        {N(8, 0, (5 << 20) | 12), 0, "position 5242892"},
        {N(9, 0, 0x123), 0, "address 291"},
        {N(14), 1, "finished"},
        {N(16), 0, nullptr},
        {N(19), 0, "opened"},
        {N(10), 1, nullptr}, {N(11), 1, nullptr}, {N(12), 1, nullptr}, {N(13), 1, nullptr},
        {N(15), 1, nullptr}, {N(17), 1, nullptr}, {N(18), 1, nullptr}, {N(20), 1, nullptr},
        {N(0), 1, nullptr}, {N(-5), 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification.code);
        RecordingFrame frame;
        EXPECT_EQ(DispatchFrameNotification(c.notification, frame), c.answer);
        // Comparing the whole list also catches a second, unexpected call.
        EXPECT_EQ(frame.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace shell
