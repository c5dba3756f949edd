// The title tip: one borderless window above the frame that shows a short
// text of one or more lines (split at carriage returns) without taking the
// focus. The idle pass shows the texts posted for it and hides them again.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace shell {

class CTitleTip {
public:
    // Centred over `parent`'s client area.
    explicit CTitleTip(QWidget& parent);
    ~CTitleTip();
    CTitleTip(const CTitleTip&) = delete;
    CTitleTip& operator=(const CTitleTip&) = delete;

    void ShowTitleTip(const QString& text);
    void HideTitleTip();
    bool IsVisible() const;
    QString Text() const;

private:
    QWidget& parent_;
    QLabel* tip_;
};

} // namespace shell
