// The frame codes the frame receives, posted or sent, for the tests that
// check what the debugger tells the frame.
#pragma once

#include "ide/frame/ide_notify_channel.h"

#include <QObject>

#include <mutex>
#include <vector>

namespace shell::testing {

// The frame codes the frame receives, posted or sent.
class FrameCodes : public QObject {
public:
    explicit FrameCodes(QObject& frame) { frame.installEventFilter(this); }
    std::vector<int> Codes() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return codes_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == IdeNotifyEvent::kType) {
            std::lock_guard<std::mutex> guard(lock_);
            codes_.push_back(static_cast<IdeNotifyEvent*>(event)->Notification().code);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    mutable std::mutex lock_;
    std::vector<int> codes_;
};

} // namespace shell::testing
