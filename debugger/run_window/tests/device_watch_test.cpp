/*
 * Drives IceDeviceWatch through a fake notifier and a hand-set clock. BeginProgress of a core
 * whose view does nothing makes the registration; the tests then send removals and arrivals and
 * read usbDeviceChanged from the shared run state. A refusing notifier shows that a failure is not
 * retried.
 */
#include "run_window/device_watch.h"
#include "run_window/run_window_core.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

constexpr const char* kIce = "\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30}";

// The system's notifications, sent by the test.
struct FakeDeviceWatch : DeviceWatch {
    bool Register(Callback given) override
    {
        ++registrations;
        callback = std::move(given);
        return true;
    }
    void Send(DeviceEvent event, std::string_view name) { callback(event, name); }

    // Empty until Register has run; a Send before that would throw std::bad_function_call.
    Callback callback;
    int registrations = 0;
};

struct NoView : RunWindowView {
    bool IsVisible() override { return false; }
    void SetStatusText(const std::string&) override {}
    void ShowStopButton() override {}
    void ShowProgress(bool) override {}
    void SetProgress(int, const std::string&) override {}
    void StartProgressTimer(int) override {}
    void StopProgressTimer() override {}
    void HideProgressAfter(int) override {}
};

struct DeviceWatchTest : testing::Test {
    DebugRunState run;
    FakeDeviceWatch system;
    int64_t now = 10000;
    IceDeviceWatch watch{run, [] { return std::string(kIce); }};
    NoView view;
    // Declared last because it refers to view and watch above. Its clock reads now at each call,
    // so a test moves time by adding to that field.
    RunWindowCore core{view, watch, RunWindowSources{{}, {}, &system, [this] { return now; }}};
};

TEST_F(DeviceWatchTest, AReplugCountsOnlyAfterFifteenHundredMilliseconds)
{
    // The second begin must not register again, which the count of 1 checks.
    core.BeginProgress(64);
    core.BeginProgress(64);
    ASSERT_EQ(system.registrations, 1);

    struct Case {
        int64_t awayMs;
        int changed;
    };
    // 1499 ms is one short of kReplugMs; 1500 just meets it, as the comparison is >=.
    for (const Case c : {Case{1499, 0}, Case{1500, 1}}) {
        run.usbDeviceChanged = 0;
        system.Send(DeviceEvent::RemovalComplete, kIce);
        now += c.awayMs;
        // The same device in capitals, since both names are upper-cased before they are compared.
        system.Send(DeviceEvent::Arrival, "\\\\?\\USB#VID_5A4E&PID_0ACE#ICE0#{6F1C2A30}");
        EXPECT_EQ(run.usbDeviceChanged, c.changed) << c.awayMs;
    }
}

TEST_F(DeviceWatchTest, AnotherDeviceChangesNothing)
{
    core.BeginProgress(64);
    system.Send(DeviceEvent::RemovalComplete, kIce);
    now += 5000;
    system.Send(DeviceEvent::Arrival, "\\\\?\\usb#vid_1234&pid_0001#MOUSE");
    system.Send(DeviceEvent::RemovalComplete, "\\\\?\\usb#vid_1234&pid_0001#MOUSE");
    EXPECT_EQ(run.usbDeviceChanged, 0);
}

TEST(IceDeviceWatch, AFailedRegistrationIsNotTriedAgain)
{
    struct Refusing : DeviceWatch {
        bool Register(Callback) override
        {
            ++tries;
            return false;
        }
        int tries = 0;
    } system;
    DebugRunState run;
    IceDeviceWatch watch(run, {});
    watch.RegisterOnce(&system, {});
    watch.RegisterOnce(&system, {});
    EXPECT_EQ(system.tries, 1);
}

} // namespace
} // namespace debugger
