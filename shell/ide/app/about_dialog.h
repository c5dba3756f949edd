// The About box: the application title, the maker's contact lines and a
// link to write to the maker.
#pragma once

#include <QDialog>

namespace shell {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);
};

} // namespace shell
