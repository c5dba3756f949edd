// The USB device over the pelcon stand-in: binding the library, choosing
// the device, its time-outs and its messages.
#include "usb/usb_device.h"

#include "build_paths.h"
#include "other_process_lock.h"
#include "pelcon_sim_session.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

using testing_pelcon::Line;
using testing_pelcon::PelconPath;
using testing_pelcon::PelconSimSession;

// Line takes the transfer length apart from these bytes: the identification frame is 64 bytes
// long, 0x0A first and zeros after it.
const std::vector<uint8_t> kIdentify = {0x0A};
const std::vector<uint8_t> kIceAnswer = {0x0A};

// A device of the ICE's kind with pelcon bound.
std::unique_ptr<UsbDevice> BoundIce()
{
    // The kind must be set before Load, which refuses kind 0. Load also opens the device, so a
    // test has to set up its PelconSimSession and any foreign lock before calling this. EXPECT is
    // used because gtest's ASSERT macros need a function returning void.
    auto device = std::make_unique<UsbDevice>();
    device->SetDeviceKind(kIceDeviceKind);
    EXPECT_TRUE(device->Load(PelconPath()));
    return device;
}

// Each device writes its own transcript, so a test can tell which of the two was spoken to.
std::string TwoIces()
{
    return "[Pelcon]\nDevices=2\n[Device0]\nTranscript=ice0.log\n[Device1]\nTranscript=ice1.log\n";
}


// Kind 0 is refused before the library is tried, so even a path that loads elsewhere gives false,
// and no error text is set.
TEST(UsbDevice, KindZeroLoadsNothing)
{
    UsbDevice device;
    EXPECT_FALSE(device.Load(PelconPath()));
    EXPECT_FALSE(device.IsLoaded());
    EXPECT_EQ(device.GetErrorText(), "");
}

TEST(UsbDevice, LoadFailuresKeepTheirTexts)
{
    struct Case {
        std::filesystem::path library;
        std::string text;
    };
    // The first case fails when the library is opened, the second when its functions are bound;
    // the two steps keep different texts.
    const std::vector<Case> cases = {
        {"/nonexistent/DLL/pelcon.so", "Can't find USB pelcon.DLL, please check again !!!"},
        {PELCON_UNBINDABLE, "Init pelcon Function Failed!"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so a text left by the previous case cannot satisfy this
        // one.
        UsbDevice device;
        device.SetDeviceKind(kIceDeviceKind);
        EXPECT_FALSE(device.Load(c.library)) << c.library;
        EXPECT_EQ(device.GetErrorText(), c.text);
        EXPECT_FALSE(device.IsLoaded()) << c.library;
    }
}

TEST(UsbDevice, TakesTheIceByItsIdentificationAnswer)
{
    PelconSimSession sim("[Device0]\nTranscript=ice0.log\n");
    const std::unique_ptr<UsbDevice> device = BoundIce();
    EXPECT_TRUE(device->IsOpen());
    EXPECT_EQ(device->GetDeviceName(), "\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}");
    // The answer 0x0A is not zero, so one exchange decides and no second identification is sent.
    // The 500 ms time-out is set before it and cleared to 0 after it. The comparison comes before
    // ReadDeviceId, whose own transfers are not part of the expected lines.
    EXPECT_EQ(sim.Transcript(),
              (std::vector<std::string>{"T 500", Line('W', 64, kIdentify), Line('R', 16, kIceAnswer), "T 0"}));
    EXPECT_EQ(device->ReadDeviceId(), 0x28);
}

TEST(UsbDevice, NoDeviceFailsEveryTransfer)
{
    PelconSimSession sim("[Pelcon]\nDevices=0\n");
    const std::unique_ptr<UsbDevice> device = BoundIce();
    EXPECT_FALSE(device->IsOpen());
    const uint8_t frame[2] = {0x0F, 1};
    // Write looks for a device again, finds none and stops before pelcon's write is called. With
    // no lock held elsewhere and no lock failure, the text is that of a missing ICE.
    EXPECT_FALSE(device->Write(frame, sizeof frame));
    EXPECT_EQ(device->GetErrorText(), "Error: Can't Find ICE Device. Please Check it, or try it again!");
}

TEST(UsbDevice, ADeviceOfAnotherKindIsPassedAndKeepsNoLock)
{
    // The answer 0x10 stands in the table for kinds 4 and 5 only, so a search for kind 6 passes
    // this device over.
    PelconSimSession sim("[Device0]\nIdentification=0x10\n");
    const std::unique_ptr<UsbDevice> device = BoundIce();
    EXPECT_FALSE(device->IsOpen());
    // `device` is still alive here, so the lock can be free only because OpenDevice gave it up on
    // rejecting the device, not because a destructor ran.
    EXPECT_NE(DeviceLock::Take("\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}"), nullptr);
}

TEST(UsbDevice, TheFirstIceLockedByAnotherProcessIsLeftAlone)
{
    PelconSimSession sim(TwoIces());
    const std::string first = "\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}";
    // The lock has to be held before BoundIce, because Load already enumerates and would take the
    // first ICE.
    OtherProcessLock other(DeviceLockPath(first).string());
    ASSERT_TRUE(other.Held());

    const std::unique_ptr<UsbDevice> device = BoundIce();
    EXPECT_TRUE(device->IsOpen());
    EXPECT_EQ(device->GetDeviceName(), "\\\\?\\usb#vid_5a4e&pid_0ace#ICE1#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}");
    // Setting the time-out names no device, so "T " lines are allowed in this transcript; a write
    // or read line would mean that the locked ICE was addressed.
    for (const std::string& line : sim.Transcript("ice0.log"))
        EXPECT_EQ(line.rfind("T ", 0), 0u) << "sent to the locked ICE: " << line;
    EXPECT_EQ(sim.Transcript("ice1.log"),
              (std::vector<std::string>{"T 500", Line('W', 64, kIdentify), Line('R', 16, kIceAnswer), "T 0"}));
}

// The only ICE held by another program instance: attached but in use, and
// said so; one that is simply missing is not.
TEST(UsbDevice, AnIceThatAnotherProgramHoldsIsInUseNotMissing)
{
    PelconSimSession sim("[Device0]\nTranscript=ice0.log\n");
    const std::string name = "\\\\?\\usb#vid_5a4e&pid_0ace#ICE0#{6f1c2a30-7b1e-4c55-9a4e-0d3b5e7c9a10}";
    const std::unique_ptr<UsbDevice> device = BoundIce();
    // Our own lock must go first: the child's flock waits for a free lock and the OtherProcessLock
    // constructor waits for the child, so the test would hang if the device stayed open.
    device->Close();
    {
        // The inner scope ends the child: the destructor closes the pipe and waits for the process
        // to exit, so the lock is free again when the device is next opened.
        OtherProcessLock other(DeviceLockPath(name).string());
        ASSERT_TRUE(other.Held());
        EXPECT_FALSE(device->IsOpen());
        EXPECT_TRUE(device->InUseElsewhere());
        const uint8_t frame[2] = {0x0F, 1};
        EXPECT_FALSE(device->Write(frame, sizeof frame));
        EXPECT_EQ(device->GetErrorText(),
                  "Error: The ICE is in use by another program. Please end its debugging there, or try it again!");
    }
    EXPECT_TRUE(device->IsOpen());
    EXPECT_FALSE(device->InUseElsewhere());

    // With nothing left to enumerate no held device is skipped, so the in-use answer must not
    // linger from the earlier search.
    ASSERT_TRUE(sim.Control("remove"));
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(device->InUseElsewhere());
}

// An attached ICE whose lock file cannot be made (the run-time folder names
// a file): said with the lock's path and the reason, not as a missing ICE;
// once the folder is right the ICE opens.
TEST(UsbDevice, AnIceWhoseLockFileCannotBeMadeIsNotMissing)
{
    PelconSimSession sim("[Device0]\nTranscript=ice0.log\n");
    const std::unique_ptr<UsbDevice> device = BoundIce();
    // Closed so that the next IsOpen takes the lock anew, under the changed run-time folder.
    device->Close();
    // A regular file used as a folder: making anything below it fails with "Not a directory",
    // whatever rights the user running the test has.
    const std::filesystem::path file = sim.Folder() / "pelcon.ini";
    ::setenv("XDG_RUNTIME_DIR", file.c_str(), 1);
    const std::string expected = "The lock file of the ICE cannot be made: " + file.string() +
                                 "/ambrel-usb-#ICE0#.lock: Not a directory. Please check that path, and try again!";
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(device->InUseElsewhere());
    EXPECT_EQ(device->LockFailure(), expected);
    const uint8_t frame[2] = {0x0F, 1};
    EXPECT_FALSE(device->Write(frame, sizeof frame));
    EXPECT_EQ(device->GetErrorText(), expected);

    ::setenv("XDG_RUNTIME_DIR", sim.Folder().c_str(), 1);
    // A successful open also clears the failure text kept from the previous search.
    EXPECT_TRUE(device->IsOpen());
    EXPECT_EQ(device->LockFailure(), "");
}

TEST(UsbDevice, LongTransfersRunWithoutATimeOut)
{
    PelconSimSession sim("[Device0]\nTranscript=ice0.log\n");
    const std::unique_ptr<UsbDevice> device = BoundIce();
    // 65 bytes is the shortest transfer without a time-out and 64 the longest with one, so the two
    // writes test both sides of the limit.
    std::vector<uint8_t> bytes(65, 0);
    ASSERT_TRUE(device->Write(bytes.data(), 65));
    ASSERT_TRUE(device->Write(bytes.data(), 64));
    const std::vector<std::string> lines = sim.Transcript();
    // Opening has already written lines, so only the last four are compared; this check keeps
    // `end() - 4` inside the vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"T 0", Line('W', 65, {}), "T 1000", Line('W', 64, {})}));
}

TEST(UsbDevice, ARemovedIceIsLookedForAgain)
{
    PelconSimSession sim;
    const std::unique_ptr<UsbDevice> device = BoundIce();
    ASSERT_TRUE(device->IsOpen());
    ASSERT_TRUE(sim.Control("remove"));
    EXPECT_FALSE(device->IsOpen());
    const uint8_t frame[2] = {0x0F, 1};
    EXPECT_FALSE(device->Write(frame, sizeof frame));
    EXPECT_EQ(device->GetErrorText(), "Error: Can't Find ICE Device. Please Check it, or try it again!");
    ASSERT_TRUE(sim.Control("attach"));
    // IsOpen alone finds the ICE again after it is attached; neither Load nor any reset is needed.
    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(device->Write(frame, sizeof frame));
}

TEST(UsbDevice, APelconFailureGivesPelconsText)
{
    // Only frames starting with 0x0F fail. The identification starts with 0x0A, so the device
    // still opens.
    PelconSimSession sim("[Device0]\nFailWrite=0F\n");
    const std::unique_ptr<UsbDevice> device = BoundIce();
    const uint8_t frame[2] = {0x0F, 1};
    EXPECT_FALSE(device->Write(frame, sizeof frame));
    EXPECT_EQ(device->GetErrorText(), "The device did not take the transfer.");
    uint8_t reply[16];
    // A failed transfer does not close the device, so this read reaches pelcon too and its text
    // replaces that of the write.
    EXPECT_FALSE(device->Read(reply, sizeof reply));
    EXPECT_EQ(device->GetErrorText(), "The device has no reply to read.");
}

} // namespace
} // namespace debugger
