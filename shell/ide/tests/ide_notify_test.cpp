/*
 * Drives the frame's notification channel from worker threads and from the GUI thread and checks
 * what comes back. A send from a worker waits until the GUI thread has handled it, so a test has
 * to keep events running while it waits, or deliberately not do so to hold the send back. A post
 * returns without waiting. The tests start the application first, then judge by the answer, the
 * active child window and the list of open documents.
 */
#include "ide_fixture.h"

#include "ide/frame/ide_notify_channel.h"
#include "ide/source_windows/source_view.h"

#include "app/assembler_session.h"

#include <future>
#include <thread>

namespace shell::testing {
namespace {

class IdeNotifyTest : public IdeTest {};

// Sends from a worker thread while the GUI thread goes on handling events.
int SendFromWorker(IdeNotification notification)
{
    // The send runs on its own thread because the GUI thread has to stay free to answer it; the
    // zero-length waits below only poll the future between events.
    std::future<int> answer = std::async(std::launch::async, [notification] {
        return FrameNotifyChannel().Send(notification);
    });
    EXPECT_TRUE(WaitProcessingEvents([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                     std::chrono::seconds(5)));
    return answer.get();
}

TEST_F(IdeNotifyTest, AWorkerSendIsAnsweredByTheFrame)
{
    Start();
    struct Case {
        int code;
        std::intptr_t argument;
        int answer;
    };
    // Code, argument, expected answer: 8, 16, 2 and 19 give 0, the other nine give 1.
    const Case cases[] = {
        {8, 0, 0}, {10, 0, 1}, {11, 0, 1}, {12, 0, 1}, {13, 0, 1}, {15, 0, 1}, {17, 0, 1},
        {18, 0, 1}, {20, 0, 1}, {14, 0, 1}, {16, 0, 0}, {2, 0, 0}, {19, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendFromWorker(IdeNotification{c.code, 0, c.argument, {}}), c.answer) << c.code;
    // On the GUI thread a send runs at once.
    EXPECT_EQ(FrameNotifyChannel().Send(IdeNotification{12, 0, 0, {}}), 1);
    EXPECT_EQ(FrameNotifyChannel().Send(IdeNotification{16, 0, 0, {}}), 0);
}

TEST_F(IdeNotifyTest, APackedPositionActivatesItsSourceAtItsLine)
{
    Start();
    assembler::SourceFileList& files = App().Assembler()->State().sourceFiles;
    // Emptied first so that the files get the indexes 0 to 5 and index 5 is f5.asm.
    files.Clear();
    std::string lines;
    for (int line = 1; line <= 20; ++line)
        lines += "; line " + std::to_string(line) + "\r\n";
    for (int i = 0; i < 6; ++i)
        files.Add(Source("f" + std::to_string(i) + ".asm", lines));

    // The file index sits above bit 20 and the line, counted from 1, below it: 5 and 12 pack into
    // 5242892. The caret counts lines from 0, so it stands at 11 while the status pane shows 12.
    EXPECT_EQ(SendFromWorker(IdeNotification{IDN_SHOW_POSITION, 0, (5 << 20) | 12, {}}), 0);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->Document().PathName(), files.Path(5));
    EXPECT_EQ(static_cast<SourceView&>(Active()->View()).Core().Caret().line, 11);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kCaret), " Ln      12, Col 1 ");
}

TEST_F(IdeNotifyTest, APostedNotificationRunsOnTheGuiThreadAndCarriesItsPath)
{
    const std::string source = Source("posted.asm");
    Start();
    std::thread worker([&] { FrameNotifyChannel().Post(IdeNotification{IDN_ACTIVATE_FILE, 0, 0, source}); });
    // Joining before any event runs works only because a post does not wait for the GUI thread.
    worker.join();
    EXPECT_TRUE(RunUntil([&] { return Active() != nullptr; }));
    EXPECT_EQ(Active()->Document().PathName(), source);
}

TEST_F(IdeNotifyTest, AWorkerBlockedInASendIsReleasedWhenTheFrameCloses)
{
    const std::string source = Source("late.asm");
    Start();
    std::future<int> answer = std::async(std::launch::async, [&] {
        return FrameNotifyChannel().Send(IdeNotification{IDN_ACTIVATE_FILE, 0, 0, source});
    });
    // Yielding handles no Qt events, so the send is known to be waiting and unhandled when the
    // frame closes.
    while (FrameNotifyChannel().WaitingSends() == 0)
        std::this_thread::yield();
    // The GUI thread closes before it handles the send.
    Frame().close();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(answer.get(), 1);
    EXPECT_EQ(framesClosed, 1);
    EXPECT_TRUE(App().DocManager().Documents().empty()) << "the send ran nothing";
    // Code 16 is answered 0 by an open frame, so the 1 here comes from the closed state.
    EXPECT_EQ(FrameNotifyChannel().Send(IdeNotification{16, 0, 0, {}}), 1);
}

} // namespace
} // namespace shell::testing
