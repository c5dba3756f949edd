/*
 * A line edit that filters typed keys and can show its digits in two colours. The input and
 * colouring rules come from ValueEditAccepts and ValueEditRuns; this class turns their answers
 * into key events and painting. A change of text or highlight goes through ApplyTextColour, which
 * either lets QLineEdit draw the text or makes it transparent so that paintEvent can draw the runs
 * over it.
 */
#include "register_value_edit.h"

#include "system_register_bar/register_value_edit_rules.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace views {
namespace {

QColor Rgb(std::uint32_t colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

} // namespace

CRegisterValueEdit::CRegisterValueEdit(int mode, std::uint32_t registerNumber, std::uint32_t mask, QWidget* parent)
    : QLineEdit(parent), mode_(mode), register_(registerNumber), mask_(mask)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(this, &QLineEdit::textChanged, this, [this] { ApplyTextColour(); });
    // The signal has not fired yet for the empty text, so the first palette is set by hand.
    ApplyTextColour();
}

void CRegisterValueEdit::SetHighlight(std::uint32_t colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    ApplyTextColour();
}

std::vector<ValueEditRun> CRegisterValueEdit::Runs() const
{
    return ValueEditRuns(mode_, text().toStdString(), colour_, mask_);
}

// One colour: the edit draws its text in it; several: paintEvent draws the runs.
void CRegisterValueEdit::ApplyTextColour()
{
    const std::vector<ValueEditRun> runs = Runs();
    QPalette colours = palette();
    // No runs at all, as for an empty binary byte with a highlight, also ends up transparent,
    // which is harmless with nothing to draw.
    colours.setColor(QPalette::Text, runs.size() == 1 ? Rgb(runs[0].colour) : QColor(Qt::transparent));
    setPalette(colours);
    update();
}

void CRegisterValueEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint() || event->modifiers() & Qt::ControlModifier) {
        QLineEdit::keyPressEvent(event); // Backspace, navigation, Delete
        return;
    }
    // A character outside Latin-1 becomes 0 here and is refused like other wrong characters.
    const auto taken = ValueEditAccepts(ValueEditTakesBinary(mode_, register_), typed[0].toLatin1());
    if (!taken)
        return;
    // The event is rebuilt with the accepted character, so a typed "a" is inserted as "A", while
    // QLineEdit still handles selection, cursor and maximum length.
    QKeyEvent upper(event->type(), event->key(), event->modifiers(), QString(QChar(*taken)));
    QLineEdit::keyPressEvent(&upper);
}

void CRegisterValueEdit::paintEvent(QPaintEvent* event)
{
    // The base class goes first: it paints frame, background and cursor, and would otherwise cover
    // the runs.
    QLineEdit::paintEvent(event);
    const std::vector<ValueEditRun> runs = Runs();
    if (runs.size() < 2)
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    QPainter painter(this);
    painter.setFont(font());
    int x = area.left() + 2; // the edit's own margin
    // Centres the line vertically: with height 20, ascent 12 and descent 4 the baseline is 14
    // below the top, leaving 2 pixels on either side.
    const int baseline = area.top() + (area.height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    for (const ValueEditRun& run : runs) {
        const QString text = QString::fromStdString(run.text);
        painter.setPen(Rgb(run.colour));
        painter.drawText(QPoint(x, baseline), text);
        x += fontMetrics().horizontalAdvance(text);
    }
}

} // namespace views
