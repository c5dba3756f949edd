/*
 * Puts the register bar core on screen: one edit per field, one group box per title, and row names
 * painted directly on the widget. Build creates the children from the core's layout, and an edit's
 * index in fields_ is its field number in the core. Focus events caught by the event filter drive
 * the core; the field numbers that Commit returns go to Show, which copies texts and colours back
 * into the edits.
 */
#include "system_register_bar_widget.h"

#include "register_value_edit.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace views {
namespace {

QRect ToQRect(const BarRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

} // namespace

CSystemRegisterBar::CSystemRegisterBar(debugger::RegisterBarHooks& hooks, RegisterBarDebugger debugger,
                                       QWidget* parent)
    : QWidget(parent), core_(hooks, std::move(debugger))
{
    // Must precede Build, since Metrics measures this font to size the fields.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

RegisterBarMetrics CSystemRegisterBar::Metrics() const
{
    // Dialog base units: the average character width and the line height.
    const QFontMetrics metrics(font());
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return {metrics.averageCharWidth(), metrics.height(), frame, frame, 1};
}

void CSystemRegisterBar::Build(std::string_view description)
{
    // The old fields go without committing.
    for (CRegisterValueEdit* field : fields_)
        field->removeEventFilter(this);
    // Deleting an edit that has the focus can send it a focus-out event; with the filter removed
    // above, that no longer reaches Commit.
    qDeleteAll(fields_);
    qDeleteAll(titles_);
    fields_.clear();
    titles_.clear();
    core_.Build(description, Metrics());
    const RegisterBarLayout& layout = core_.Layout();
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        auto* box = new QGroupBox(QString::fromStdString(layout.titles[i].text), this);
        box->setObjectName(QString::number(256 + static_cast<int>(i)));
        box->setAlignment(Qt::AlignHCenter);
        box->setGeometry(ToQRect(layout.titles[i].box));
        // Keeps the box beneath the edits that lie inside its frame.
        box->lower();
        // A child added to a parent already on screen stays hidden until shown.
        box->show();
        titles_.push_back(box);
    }
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const RegisterField& field = layout.fields[i];
        auto* edit = new CRegisterValueEdit(field.kind, field.parameter, field.mask, this);
        edit->setObjectName(QString::number(i + 1));
        // A hidden field may have 0 characters; its limit is raised to 1.
        edit->setMaxLength(std::max(field.chars, 1));
        edit->setGeometry(ToQRect(field.rect));
        edit->setVisible(!field.Hidden());
        edit->installEventFilter(this);
        fields_.push_back(edit);
    }
    // The core's Build has already read the values and dropped its list of changes, so the new
    // edits must be filled in full.
    std::vector<int> all(fields_.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    Show(all);
    const int rows = static_cast<int>(layout.rowNames.size());
    // With base units 8 x 16 and edges of 2, one title and one register row need 144 + 2 = 146 by
    // 2 + 2 * 22 = 46 pixels.
    setMinimumSize(Metrics().RowRight() + 2 * Metrics().Gap(), layout.firstTextRowY + rows * layout.rowHeight);
    update();
}

void CSystemRegisterBar::Show(const std::vector<int>& fields)
{
    for (int field : fields) {
        CRegisterValueEdit* edit = fields_[static_cast<size_t>(field)];
        const QString text = QString::fromStdString(core_.FieldText(field));
        // Setting the same text again would still move the cursor and drop the selection.
        if (edit->text() != text)
            edit->setText(text);
        edit->SetHighlight(core_.FieldColour(field));
    }
}

bool CSystemRegisterBar::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(fields_.begin(), fields_.end(), watched);
    if (found != fields_.end()) {
        const int field = static_cast<int>(found - fields_.begin());
        // The edit's text is committed before the edit handles the focus event itself; the event
        // is then passed on, not consumed.
        if (event->type() == QEvent::FocusIn)
            core_.FocusGained(field);
        else if (event->type() == QEvent::FocusOut)
            Show(core_.Commit(field, (*found)->text().toStdString()));
    }
    return QWidget::eventFilter(watched, event);
}

void CSystemRegisterBar::paintEvent(QPaintEvent*)
{
    const RegisterBarLayout& layout = core_.Layout();
    QPainter painter(this);
    painter.setFont(font());
    const int ascent = fontMetrics().ascent();
    // Titles have an empty name in this list, so the index stays equal to the row's position.
    // drawText wants a baseline, hence the ascent.
    for (size_t row = 0; row < layout.rowNames.size(); ++row)
        painter.drawText(layout.textColumnX, layout.firstTextRowY + static_cast<int>(row) * layout.rowHeight + ascent,
                         QString::fromStdString(layout.rowNames[row]));
}

} // namespace views
