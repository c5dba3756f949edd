// The window of the Lu emulator's keyboard panel: "Keyboard Panel", owned by
// the main frame, 417 x 259 at (800, 350); closing it only hides it.
#pragma once

#include "emulator/keyboard_panel_host.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace shell {

class KeyboardPanelWindows : public debugger::KeyboardPanelHost {
public:
    // `owner` answers the main frame (null before it exists).
    explicit KeyboardPanelWindows(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}
    ~KeyboardPanelWindows() override { Destroy(); }

    uintptr_t Create(std::function<void(int width, int height)> resized) override;
    void Show() override;
    void Destroy() override;
    void FitPanel(uintptr_t panel, int width, int height) override;

    // The window while it exists.
    QWidget* Window() const { return window_.data(); }

private:
    std::function<QWidget*()> owner_;
    QPointer<QWidget> window_;
};

} // namespace shell
