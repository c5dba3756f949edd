// Fakes of the engine's hosts. The test's own thread plays the GUI thread:
// work and notices that workers hand over wait in a queue until the test
// pumps it, and every hand-over is written into one log, in the order the
// GUI thread saw it.
#pragma once

#include "engine/debugger_engine.h"
#include "lu_debug_info/lu_debug_info.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace debugger::testing {

using namespace std::chrono_literals;

// Holds a worker until the test opens it.
class Gate {
public:
    void Open() { open_.set_value(); }
    // An action that waits at the gate.
    std::function<void()> Waiter() const
    {
        return [opened = opened_] { opened.wait(); };
    }

private:
    std::promise<void> open_;
    std::shared_future<void> opened_ = open_.get_future().share();
};

// The log of what reached the GUI thread: "code 1", "show", "hide", ...
class GuiLog {
public:
    void Add(std::string entry);
    std::vector<std::string> Entries() const;
    int Count(const std::string& entry) const;

private:
    mutable std::mutex lock_;
    std::vector<std::string> entries_;
};

class FakeFrame : public FrameLink {
public:
    explicit FakeFrame(GuiLog& log) : log_(log) {}

    int Send(FrameNotice notice) override;
    void Post(FrameNotice notice) override;
    void PostClose() override { Post(FrameNotice(kCloseCode)); }
    void RunOnGui(std::function<void()> work) override;
    bool WaitProcessingEvents(const std::function<bool()>& done, std::chrono::milliseconds limit) override;

    // Runs what was handed over until `done` answers true; false after `limit`.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s)
    {
        return WaitProcessingEvents(done, limit);
    }
    // Closing began: waiting sends answer 1, later ones too.
    void BeginClosing();
    bool OnGuiThread() const { return std::this_thread::get_id() == gui_; }

    // Runs on the GUI thread for each notice handled, after it is logged.
    std::function<void(const FrameNotice&)> handler;
    std::vector<FrameNotice> Notices() const;
    static constexpr int kCloseCode = -100;

private:
    void Enqueue(std::function<void()> task);
    void Handle(const FrameNotice& notice);

    GuiLog& log_;
    const std::thread::id gui_ = std::this_thread::get_id();
    mutable std::mutex lock_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> queue_;
    std::vector<FrameNotice> notices_;
    bool closing_ = false;
};

class FakeShell : public ShellServices {
public:
    explicit FakeShell(GuiLog& log) : log_(log) {}

    void SetRunState(int value) override
    {
        runState = value;
        std::lock_guard<std::mutex> guard(lock_);
        runStates_.push_back(value);
    }
    int RunState() override { return runState; }
    bool BuildBeforeDebug() override
    {
        ++builds;
        if (!builtTarget.empty())
            buildTarget = builtTarget;
        return buildOk;
    }
    bool LastBuildSucceeded() override { return buildOk; }
    void ClearBuildThreadRequest() override { log_.Add("clear build request"); }
    void StartTypingGuard() override { log_.Add("typing guard"); }
    void CheckEditDocsChangedOutside() override { log_.Add("outside check"); }
    void ArmTitleTipHide() override { log_.Add("title tip"); }
    void SetBarRestoreFlags() override { log_.Add("bar restore flags"); }
    void ForgetShownValues() override { log_.Add("forget shown values"); }
    std::optional<std::string> ActiveDocumentPath() override { return activeDocument; }
    bool ActiveDocumentModified() override { return activeModified; }
    std::string BuildTargetPath() override { return buildTarget; }
    std::string ActiveBinPath() override { return activeBin; }
    std::string LastLuSourcePath() override { return lastLuSource; }

    std::vector<int> RunStates() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return runStates_;
    }

    std::atomic<int> runState{0};
    std::atomic<bool> buildOk{true};
    std::atomic<int> builds{0};
    std::optional<std::string> activeDocument;
    bool activeModified = false;
    std::string buildTarget;
    // The target a build names, as the first build of a program run does.
    std::string builtTarget;
    std::string activeBin;
    std::string lastLuSource;

private:
    GuiLog& log_;
    mutable std::mutex lock_;
    std::vector<int> runStates_;
};

// Time stands until a test moves it; a sleep moves it on (and lets other threads in).
class FakeClock : public DebugClock {
public:
    uint32_t ElapsedMs() override { return now; }
    void Sleep(std::chrono::milliseconds span) override
    {
        now += static_cast<uint32_t>(span.count());
        std::this_thread::sleep_for(1ms);
    }
    std::atomic<uint32_t> now{100000};
};

// A program of `records` whose source files are "A.ASM" (0) and "B.ASM" (1).
class FakeImage : public ProgramImage {
public:
    assembler::CodeRecord RecordAt(int32_t address) override;
    assembler::CodeRecord CurrentPosition() override;
    void SetCurrentPosition(const assembler::CodeRecord& position) override;
    int FindSourceFileIndex(std::string_view path) override;
    int32_t FindLine(int file, uint32_t line) override;
    int32_t FindLabelAddress(std::string_view name) override;
    std::string ChipName() override { return "TQ40K"; }
    void MirrorDebugView(bool tablesReady, int32_t pc) override
    {
        mirroredReady = tablesReady;
        mirroredPc = pc;
    }

    // A statement at `address` on (file, line).
    void AddStatement(int32_t address, uint16_t file, uint32_t line);

    std::map<int32_t, assembler::CodeRecord> records;
    std::map<std::string, int32_t> labels;
    bool mirroredReady = false;
    int32_t mirroredPc = -1;

private:
    mutable std::mutex lock_;
    assembler::CodeRecord current_;
};

// An ICE that is there or not; its detection sets usbIceConnected.
class FakeTarget : public TargetLayers {
public:
    bool IceDetect() override
    {
        ++detects;
        if (icePresent && run)
            run->usbIceConnected = 1;
        return icePresent;
    }
    bool IceDownloadProgram() override
    {
        ++downloads;
        return downloadOk;
    }
    bool IceInUseElsewhere() override { return iceInUse; }
    std::string IceLockFailure() override { return iceLockFailure; }
    bool IceDownloadFile(const std::string& path) override
    {
        downloadedFiles.push_back(path);
        return downloadOk;
    }
    void IceRequestFullConnect() override { ++fullConnects; }
    void IceSetPcToCursor() override { ++pcSets; }
    void RestorePatchedCode() override { ++restores; }
    void RevalidateBreakpoints() override
    {
        ++revalidations;
        if (revalidated)
            revalidated();
    }
    void ApplyReadBreakMode() override { ++readBreakModes; }

    DebugRunState* run = nullptr;
    std::function<void()> revalidated;
    bool icePresent = false;
    bool iceInUse = false; // attached, but another program holds it
    std::string iceLockFailure; // its lock file could not be made
    bool downloadOk = true;
    std::vector<std::string> downloadedFiles;
    std::atomic<int> detects{0}, downloads{0}, fullConnects{0}, pcSets{0}, restores{0}, revalidations{0},
        readBreakModes{0};
};

class FakeLu : public LuEmulatorModules {
public:
    bool LoadModules(const std::string& deviceSettings, const std::string& chipProfile,
                     const std::optional<std::string>& keyboardPanel) override
    {
        ++loads;
        lastProfile = chipProfile;
        lastPanel = keyboardPanel;
        (void)deviceSettings;
        return loadOk;
    }
    void UnloadModules() override { ++unloads; }
    bool SimLoadImage(const std::string&) override { return true; }
    bool ConnectModules(const std::optional<std::string>&) override
    {
        ++connects;
        return true;
    }
    bool SimRun() override
    {
        ++runs;
        calls.push_back("run");
        // A run stops at the lowest breakpoint set, else where the test says.
        if (!breakpoints.empty())
            stopPc = *breakpoints.begin();
        return true;
    }
    bool SimSetBreakpoint(int32_t address) override
    {
        calls.push_back("set " + std::to_string(address));
        breakpoints.insert(address);
        return true;
    }
    bool SimClearBreakpoint(int32_t address) override
    {
        calls.push_back("clear " + std::to_string(address));
        breakpoints.erase(address);
        return true;
    }
    int32_t SimGetPc() override { return stopPc; }
    void StopSimulator() override { ++stops; }

    bool loadOk = true;
    int loads = 0, unloads = 0, connects = 0, runs = 0, stops = 0;
    int32_t stopPc = 0;
    std::set<int32_t> breakpoints;
    std::vector<std::string> calls;
    std::string lastProfile;
    std::optional<std::string> lastPanel;
};

class FakeRunWindow : public RunWindowHooks {
public:
    explicit FakeRunWindow(GuiLog& log) : log_(log) {}
    void ShowRunning() override { log_.Add("show"); }
    void SetStatus(int status) override { log_.Add("status " + std::to_string(status)); }
    void HideUnlessLcd() override { log_.Add("hide"); }
    void ResetLayout() override { log_.Add("reset layout"); }

private:
    GuiLog& log_;
};

// The engine over the fakes, with a program whose statement at 0 is A.ASM
// line 10 and at 4 line 12; other addresses hold no code.
struct EngineFixture {
    EngineFixture();

    // Runs the GUI side until the engine is idle and its workers have ended.
    void Settle();
    // A session on the ICE stands (a Reset, settled).
    void StartIceSession();

    GuiLog log;
    FakeFrame frame{log};
    FakeShell shell{log};
    FakeClock clock;
    FakeImage image;
    FakeTarget target;
    FakeLu lu;
    FakeRunWindow runWindow{log};
    LuDebugInfo luInfo;
    DebuggerEngine engine;
    DebugRunState& run;
};

} // namespace debugger::testing
