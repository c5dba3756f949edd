#include "target_dialogs/clock_control_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

namespace views {
namespace {

constexpr int kFirstRangeId = 1068;
constexpr int kMinValue = 100;
constexpr int kMaxValue = 999;
constexpr int kDefaultValue = 500;

QString Id(int id) { return QString::number(id); }

} // namespace

std::string ClockSelectText(int range, int value)
{
    char text[64];
    switch (range) {
    case 0: return "Clock select : Stop";
    case 1: std::snprintf(text, sizeof text, "Clock select : %d.%d MHz", value / 10, value % 10); break;
    case 2: std::snprintf(text, sizeof text, "Clock select : %d.%02d MHz", value / 100, value % 100); break;
    case 3: std::snprintf(text, sizeof text, "Clock select : %d KHz", value); break;
    case 4: std::snprintf(text, sizeof text, "Clock select : %d.%d KHz", value / 10, value % 10); break;
    default: return {};
    }
    return text;
}

ClockControlDialog::ClockControlDialog(QWidget* parent, const ClockSetting& stored) : QDialog(parent)
{
    setObjectName(Id(259));
    setWindowTitle(QStringLiteral("Clock Control"));
    auto* group = new QGroupBox(QStringLiteral("Clock Range"));
    auto* groupLayout = new QVBoxLayout(group);
    ranges_ = new QButtonGroup(this);
    const char* labels[] = {"   Stop", "* 100 K Hz", "*   10 K Hz", "*     1 K Hz", "* 100    Hz"};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(labels[i]));
        radio->setObjectName(Id(kFirstRangeId + i));
        ranges_->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    if (QAbstractButton* chosen = ranges_->button(stored.range))
        chosen->setChecked(true);

    value_ = new QLineEdit(QString::number(stored.value == 0 ? kDefaultValue : stored.value));
    value_->setObjectName(Id(1004));
    value_->setMaxLength(3);
    auto* limit = new QLabel(QStringLiteral("Limit : 100 ~ 999"));
    clockText_ = new QLabel;
    clockText_->setObjectName(Id(1251));
    clockText_->setMinimumWidth(clockText_->fontMetrics().horizontalAdvance(QStringLiteral("Clock select : 99.99 MHz  ")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(Id(1));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(Id(2));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(value_);
    valueRow->addWidget(limit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(valueRow);
    layout->addWidget(clockText_);
    layout->addWidget(buttons);

    connect(value_, &QLineEdit::textChanged, this, [this] { UpdateClockText(); });
    connect(ranges_, &QButtonGroup::idClicked, this, [this] { UpdateClockText(); });
    UpdateClockText();
}

void ClockControlDialog::UpdateClockText()
{
    clockText_->setText(QString::fromStdString(ClockSelectText(ranges_->checkedId(), value_->text().toInt())));
}

ClockSetting ClockControlDialog::Result() const { return {ranges_->checkedId(), value_->text().toInt()}; }

void ClockControlDialog::accept()
{
    bool number = false;
    const int value = value_->text().toInt(&number);
    if (!number || value < kMinValue || value > kMaxValue) {
        value_->setFocus();
        value_->selectAll();
        return;
    }
    QDialog::accept();
}

int RunClockControlDialog(QWidget* parent, ClockSetting& stored)
{
    ClockControlDialog dialog(parent, stored);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    stored = dialog.Result();
    return 1;
}

} // namespace views
