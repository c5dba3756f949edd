// The title tip: one borderless tool-tip window above the frame that shows
// a short text of one or more lines (split at carriage returns) without
// taking the focus, sized by the editor's cell. A mouse button or key press
// anywhere in the program hides it and still goes where it was meant to go.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace shell {

class CTitleTip : public QObject {
public:
    // Centred over `parent`'s client area unless a place is given.
    explicit CTitleTip(QWidget& parent);
    ~CTitleTip() override;
    CTitleTip(const CTitleTip&) = delete;
    CTitleTip& operator=(const CTitleTip&) = delete;

    // Hides a tip that is shown, then shows the text at the rectangle's
    // top-left (global coordinates), or centred over the parent.
    void ShowTitleTip(const QString& text, std::optional<QRect> place = std::nullopt);
    void HideTitleTip();
    bool IsVisible() const;
    QString Text() const;
    QRect Geometry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& parent_;
    QLabel* tip_;
};

} // namespace shell
