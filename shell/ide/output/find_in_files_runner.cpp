/*
 * Runs one search at a time on a worker thread and shows its results through steps queued to the
 * find pane. Start ends the previous search, prepares the pane and the find list, then launches
 * the worker; Stop ends it and delivers the rest.
 */
#include "ide/output/find_in_files_runner.h"

#include "ide/output/output_panes.h"

#include "editor/document_set.h"
#include "editor/message_lists.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace shell {

namespace {

// Posts each step to the pane, which runs them on the GUI thread in order.
class PanePoster : public editor::FindInFilesOutput {
public:
    PanePoster(OutputPaneView* pane, editor::DocumentSet& documents) : pane_(pane), documents_(documents) {}

    void Post(std::function<void()> step) { QMetaObject::invokeMethod(pane_, std::move(step), Qt::QueuedConnection); }
    void Line(int code, std::string text)
    {
        Post([pane = pane_, code, text = std::move(text)] { pane->OnPaneMessage(code, {text, {}, 0}); });
    }

    void Hit(std::string_view path, int line, std::string_view paneLine) override
    {
        // Captures copies and the pane, not the poster: that is a local of the worker and may be
        // gone when the step runs.
        Post([pane = pane_, &documents = documents_, path = std::string(path), line, text = std::string(paneLine)] {
            // A hit that the find list does not take gets no line either.
            if (editor::AddFindMessage(documents, path, line))
                pane->OnPaneMessage(line, {text, {}, 0});
        });
    }

private:
    OutputPaneView* pane_;
    editor::DocumentSet& documents_;
};

} // namespace

void FindInFilesRunner::Start(editor::FindInFilesRequest request, bool pane2)
{
    // Must come first: assigning to a running std::thread ends the program, and Stop flushes the
    // current pane, which is still the old search's.
    Stop();
    panes_.SelectFindPane(pane2 ? 1 : 0);
    editor::ResetFindMessages(documents_, pane2 ? 2 : 1);
    documents_.SaveModifiedEditDocs();
    stop_ = false;
    OutputPaneView* pane = panes_.CurrentFindPane();
    thread_ = std::thread([this, pane, request = std::move(request)] {
        PanePoster poster(pane, documents_);
        poster.Line(editor::OutputPane::kAppendPlain, editor::SearchingLine(request.textUtf8));
        const editor::FindInFilesResult result = editor::RunFindInFiles(request, stop_, poster);
        // Posted, so that it runs after the hits queued before it.
        poster.Post([&documents = documents_] { editor::ResetFindMessages(documents, 0); });
        poster.Line(editor::OutputPane::kAppendPlain, editor::ClosingLine(result, request.textUtf8));
        if (!result.canceled && result.hits > 0)
            poster.Line(editor::OutputPane::kNextMessage, {});
    });
}

void FindInFilesRunner::Stop()
{
    // A finished search stays joinable until it is joined here.
    if (!thread_.joinable())
        return;
    stop_ = true;
    thread_.join();
    if (OutputPaneView* pane = panes_.CurrentFindPane())
        QCoreApplication::sendPostedEvents(pane, QEvent::MetaCall);
}

} // namespace shell
