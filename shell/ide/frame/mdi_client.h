// The main frame's MDI client. Ctrl+Tab is the next-window command (32869)
// of the key table, as Ctrl+F6 is: the client's own Ctrl+Tab, which goes back
// to the window active before, is left out. Ctrl+Shift+Tab and Ctrl+Shift+F6
// go through the windows the other way, as the client's own keys.
#pragma once

#include <QMdiArea>

namespace shell {

class MdiClient : public QMdiArea {
public:
    explicit MdiClient(QWidget* parent) : QMdiArea(parent) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace shell
