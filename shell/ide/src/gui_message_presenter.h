// The message presenter of the windowed program: a modal message box over
// the active window, with the style's buttons, icon and default button.
#pragma once

#include "platform/message_box.h"

namespace shell {

class GuiMessagePresenter : public platform::MessagePresenter {
public:
    platform::MessageAnswer Show(std::string_view text, std::string_view caption, unsigned style) override;
};

} // namespace shell
