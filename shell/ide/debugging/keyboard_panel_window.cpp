/*
 * Provides the native top-level window that hosts the emulator's keyboard panel. Create makes it
 * hidden and returns its handle, Show displays it, and size changes are reported through the
 * callback, so that the panel can be fitted with FitPanel.
 */
#include "ide/debugging/keyboard_panel_window.h"

#include "ide/frame/app_icon.h"

#include <QCloseEvent>
#include <QWindow>

namespace shell {
namespace {

class PanelHostWindow : public QWidget {
public:
    PanelHostWindow(QWidget* owner, std::function<void(int, int)> resized)
        : QWidget(owner, Qt::Window), resized_(std::move(resized))
    {
        setWindowTitle(QStringLiteral("Keyboard Panel"));
        setWindowIcon(AppIcon());
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(0xD3, 0xCF, 0xC6));
        setPalette(colours);
        setGeometry(800, 350, 417, 259);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        resized_(width(), height());
    }
    // The panel lives on until the debugger destroys it.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        hide();
    }

private:
    std::function<void(int, int)> resized_;
};

} // namespace

// An existing window is destroyed first, so there is at most one. Asking for winId() makes Qt
// create the native window now, before it is shown.
uintptr_t KeyboardPanelWindows::Create(std::function<void(int width, int height)> resized)
{
    Destroy();
    window_ = new PanelHostWindow(owner_(), std::move(resized));
    return static_cast<uintptr_t>(window_->winId());
}

void KeyboardPanelWindows::Show()
{
    if (window_)
        window_->show();
}

// The QPointer turns null when the window is deleted, here or by its owner, so repeated calls are
// harmless.
void KeyboardPanelWindows::Destroy() { delete window_.data(); }

void KeyboardPanelWindows::FitPanel(uintptr_t panel, int width, int height)
{
    if (QWindow* window = QWindow::fromWinId(static_cast<WId>(panel)))
        window->setGeometry(0, 0, width, height);
}

} // namespace shell
