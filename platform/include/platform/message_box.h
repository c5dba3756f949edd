// The one way the program puts a message in front of the user. A presenter
// decides how: the GUI installs one that shows a modal box; unattended runs
// use the standard-error presenter, which never blocks and takes the
// default answer; tests install a recorder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Buttons, icon and default-button bits, valued as the Windows message box
// styles so that stored or passed style words keep their meaning.
enum MessageStyle : unsigned {
    kMsgOk = 0x0, kMsgOkCancel = 0x1, kMsgAbortRetryIgnore = 0x2,
    kMsgYesNoCancel = 0x3, kMsgYesNo = 0x4, kMsgRetryCancel = 0x5,
    kMsgButtonMask = 0xF,
    kMsgIconError = 0x10, kMsgIconQuestion = 0x20, kMsgIconWarning = 0x30,
    kMsgIconInformation = 0x40, kMsgIconMask = 0xF0,
    kMsgDefButton2 = 0x100, kMsgDefButton3 = 0x200, kMsgDefMask = 0xF00,
};

// Answers, valued as the Windows button ids.
enum MessageAnswer : int {
    kAnswerOk = 1, kAnswerCancel = 2, kAnswerAbort = 3, kAnswerRetry = 4,
    kAnswerIgnore = 5, kAnswerYes = 6, kAnswerNo = 7,
};

// The answer of the style's default button.
MessageAnswer DefaultAnswer(unsigned style);

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) = 0;
};

// Installs the presenter and answers the previous one. Without one
// installed, messages go to standard error. A presenter replaced while it
// shows a message lives until that message is answered.
std::shared_ptr<MessagePresenter> SetMessagePresenter(std::shared_ptr<MessagePresenter> presenter);

// Holds no lock while the presenter shows: a presenter that hands a
// worker's message to the GUI thread waits there, and the GUI thread must
// stay free to show messages of its own meanwhile.
MessageAnswer ShowMessage(std::string_view text, std::string_view caption, unsigned style);

// Writes "caption: text" to standard error and takes the default answer.
class StandardErrorPresenter : public MessagePresenter {
public:
    MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override;
};

} // namespace platform
