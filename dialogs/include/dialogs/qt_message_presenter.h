// The message box of interactive runs: a modal QMessageBox owned by the
// active window, which gets the focus back afterwards.
#pragma once

#include "platform/message_box.h"

#include <QMessageBox>

#include <functional>
#include <optional>

namespace shell {

// How a worker's message reaches the GUI thread: `show` runs there and its
// answer comes back, or nothing when the GUI thread will not run it any
// more (the program is closing).
using GuiCall = std::function<std::optional<int>(std::function<int()> show)>;

class QtMessagePresenter : public platform::MessagePresenter {
public:
    // Without `fromWorker` a worker waits for the GUI thread unconditionally,
    // for programs whose GUI thread never waits for a worker.
    explicit QtMessagePresenter(GuiCall fromWorker = {}) : fromWorker_(std::move(fromWorker)) {}

    // A worker that the GUI will not serve any more gets the answer of a
    // closed box: Cancel where there is one, else the default.
    platform::MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override;

private:
    GuiCall fromWorker_;
};

// Puts text, caption, buttons, icon and default button of `style` on the box.
void ConfigureMessageBox(QMessageBox& box, std::string_view text, std::string_view caption, unsigned style);
// The answer of a pressed button.
platform::MessageAnswer AnswerOf(QMessageBox::StandardButton button);

} // namespace shell
