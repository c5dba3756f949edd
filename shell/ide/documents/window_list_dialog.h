// The "Windows" dialog: every child window of the MDI client in a list with
// several selections, and what can be done to the selected ones: activate,
// save, close, cascade, tile either way, minimise.
#pragma once

#include <QDialog>

class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace shell {

class WindowListDialog : public QDialog {
public:
    WindowListDialog(QMdiArea& area, QWidget* parent);

    QListWidget& List() const { return *list_; }
    QPushButton& Button(int controlId) const;

    // Control ids of the buttons.
    enum : int {
        kActivate = 347,
        kOk = 1,
        kSave = 348,
        kCloseWindows = 349,
        kCascade = 346,
        kTileHorizontally = 342,
        kTileVertically = 343,
        kMinimize = 344,
    };

private:
    void Fill();
    void UpdateButtons();
    QList<QMdiSubWindow*> Selected() const;
    void CloseSelected();
    void SaveSelected();
    void ActivateSelected();
    void Arrange(bool cascade, bool horizontal);
    void MinimizeSelected();

    QMdiArea& area_;
    QListWidget* list_;
    std::vector<std::pair<int, QPushButton*>> buttons_;
};

} // namespace shell
