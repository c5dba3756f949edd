// A presenter for tests: records every message and answers the queued
// answers in order, then the preset answer, then the style's default.
#pragma once

#include "platform/message_box.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Stores each shown message and answers at once, so code that asks the user something can run
// unattended. A test sets its answers first, runs the code, then reads back copies of what was
// shown; one mutex guards messages and answers, so Show may come from another thread meanwhile.
// ScopedRecordingPresenter installs such a recorder on construction and holds the displaced
// presenter until its destructor runs.
class RecordingPresenter : public MessagePresenter {
public:
    struct Message {
        std::string text;
        std::string caption;
        unsigned style;
        bool operator==(const Message&) const = default;
    };

    MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        messages_.push_back({std::string(text), std::string(caption), style});
        // With kAnswerYes queued and kAnswerNo preset, the first Show answers yes and later ones
        // no; neither is checked against the buttons in `style`.
        if (!queued_.empty()) {
            MessageAnswer answer = queued_.front();
            queued_.pop_front();
            return answer;
        }
        return preset_ ? *preset_ : DefaultAnswer(style);
    }

    void SetAnswer(MessageAnswer answer) { std::lock_guard<std::mutex> g(lock_); preset_ = answer; }
    void QueueAnswer(MessageAnswer answer) { std::lock_guard<std::mutex> g(lock_); queued_.push_back(answer); }
    std::vector<Message> Messages() const { std::lock_guard<std::mutex> g(lock_); return messages_; }
    std::vector<std::string> Texts() const
    {
        std::lock_guard<std::mutex> g(lock_);
        std::vector<std::string> texts;
        for (const Message& message : messages_)
            texts.push_back(message.text);
        return texts;
    }
    // Queued and preset answers stay, and still decide later calls.
    void Clear() { std::lock_guard<std::mutex> g(lock_); messages_.clear(); }

private:
    mutable std::mutex lock_;
    std::vector<Message> messages_;
    std::deque<MessageAnswer> queued_;
    std::optional<MessageAnswer> preset_;
};

// Installs a recorder for a scope (a test) and puts the previous presenter back.
class ScopedRecordingPresenter {
public:
    ScopedRecordingPresenter()
    {
        auto recorder = std::make_shared<RecordingPresenter>();
        // Taken before the move below, which leaves `recorder` empty.
        recorder_ = recorder.get();
        previous_ = SetMessagePresenter(std::move(recorder));
    }
    ~ScopedRecordingPresenter() { SetMessagePresenter(std::move(previous_)); }
    ScopedRecordingPresenter(const ScopedRecordingPresenter&) = delete;
    ScopedRecordingPresenter& operator=(const ScopedRecordingPresenter&) = delete;

    RecordingPresenter& operator*() const { return *recorder_; }
    RecordingPresenter* operator->() const { return recorder_; }

private:
    // Does not own: the recorder lives through the shared_ptr handed to SetMessagePresenter, so it
    // must stay held while this is used.
    RecordingPresenter* recorder_;
    std::shared_ptr<MessagePresenter> previous_;
};

} // namespace platform
