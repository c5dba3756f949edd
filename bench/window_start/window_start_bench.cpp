// Start to first window: the time from starting a program to the map of
// its first top-level window, watched on the X server as another client,
// for ambrel without a file and with a 50 MB source on its command line,
// in turns with a minimal Qt Widgets program (this bench run with
// --minimal) so that all three see the same load. Prints the medians and
// their ratios. Uses $DISPLAY, or starts Xvfb on a free display. A second
// ambrel (another build) is run in the same turns when one is named.
// Usage: bench_window_start [runs [OTHER_AMBREL]]
#include "build_paths.h"
#include "platform/temporary_folder.h"
#include "program_copy.h"
#include "quiet_spawn.h"

#include <QApplication>
#include <QMainWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kLongestStart(20);

// Ends a program politely, then by force.
void End(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server for the runs: the one of $DISPLAY, or an Xvfb of our own.
class XServer {
public:
    XServer()
    {
        if (const char* display = std::getenv("DISPLAY"); display && *display)
            return;
        for (int number = 90; number < 140; ++number) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            const std::string display = ":" + std::to_string(number);
            xvfb_ = bench::SpawnQuietly({"Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
            setenv("DISPLAY", display.c_str(), 1);
            break;
        }
    }
    ~XServer()
    {
        if (xvfb_ > 0)
            End(xvfb_);
    }

private:
    pid_t xvfb_ = -1;
};

// A client that sees every top-level window mapped.
class MapWatch {
public:
    MapWatch()
    {
        for (int attempt = 0; attempt < 50 && !Connected(); ++attempt) {
            if (connection_)
                xcb_disconnect(connection_);
            connection_ = xcb_connect(nullptr, nullptr);
            if (!Connected())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!Connected())
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatch()
    {
        if (connection_)
            xcb_disconnect(connection_);
    }
    bool Connected() const { return connection_ && !xcb_connection_has_error(connection_); }

    // Starts the program and answers the milliseconds to its first map, or
    // a negative number when none came.
    double TimeToFirstMap(const std::vector<std::string>& arguments)
    {
        while (xcb_generic_event_t* stale = xcb_poll_for_event(connection_))
            std::free(stale);
        const Clock::time_point start = Clock::now();
        const pid_t pid = bench::SpawnQuietly(arguments);
        if (pid < 0)
            return -1;
        double result = -1;
        while (result < 0 && Clock::now() - start < kLongestStart) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection_), &std::free);
            if (!event) {
                if (waitpid(pid, nullptr, WNOHANG) == pid)
                    return -1;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
                result = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        End(pid);
        return result;
    }

private:
    xcb_connection_t* connection_ = nullptr;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int RunMinimal(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.showMaximized();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--minimal")
        return RunMinimal(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const XServer server;
    MapWatch watch;
    if (!watch.Connected()) {
        std::fprintf(stderr, "bench_window_start: no X server (set DISPLAY or install Xvfb)\n");
        return 1;
    }
    platform::TemporaryFolder sources;
    {
        std::ofstream big(sources / "big.asm", std::ios::binary);
        for (int i = 0; big.tellp() < 50'000'000; ++i)
            big << "L" << i << ":\tMOV R1, #" << i % 256 << "  ; count the loops\r\n";
    }
    const bench::ProgramCopy built(AMBREL_PROGRAM_DIR);
    const std::string ambrel = built.Program().string();
    std::vector<std::vector<std::string>> programs = {
        {argv[0], "--minimal"}, {ambrel}, {ambrel, (sources / "big.asm").string()}};
    std::vector<std::string> names = {"a minimal Qt Widgets program", "ambrel", "ambrel with a 50 MB source"};
    if (argc > 2) {
        programs.push_back({argv[2]});
        programs.push_back({argv[2], (sources / "big.asm").string()});
        names.push_back("the other ambrel");
        names.push_back("the other with a 50 MB source");
    }

    for (const auto& program : programs) // the page cache and the fonts' caches
        watch.TimeToFirstMap(program);
    std::vector<std::vector<double>> times(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const double time = watch.TimeToFirstMap(programs[i]);
            if (time < 0) {
                std::fprintf(stderr, "bench_window_start: %s showed no window\n", names[i].c_str());
                return 1;
            }
            times[i].push_back(time);
        }
    }
    const double minimal = Median(times[0]);
    std::printf("Start to first window mapped, median of %d runs:\n", runs);
    for (size_t i = 0; i < programs.size(); ++i)
        std::printf("  %-30s %7.1f ms, %.2f times the minimal program\n", names[i].c_str(), Median(times[i]),
                    Median(times[i]) / minimal);
    return 0;
}
