// The message box of interactive runs: a modal QMessageBox owned by the
// active window, which gets the focus back afterwards.
#pragma once

#include "platform/message_box.h"

#include <QMessageBox>

namespace shell {

class QtMessagePresenter : public platform::MessagePresenter {
public:
    platform::MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override;
};

// Puts text, caption, buttons, icon and default button of `style` on the box.
void ConfigureMessageBox(QMessageBox& box, std::string_view text, std::string_view caption, unsigned style);
// The answer of a pressed button.
platform::MessageAnswer AnswerOf(QMessageBox::StandardButton button);

} // namespace shell
