/*
 * Builds the "LCD Edit" dialog over the caller's layouts, as a dot editor or a bitmap segment
 * editor. The layout is the state the canvas paints from: the handlers copy a control's value into
 * it, then repaint or call LayOut() to size the canvas and scroll bar anew. The constructor fills
 * the controls, takes their clamped values back and then sets initialised_, which the value
 * handlers test before they store anything. Changes go straight into the layouts; what OK or
 * Cancel means for them is left to the caller.
 */
#include "lcd_edit_dialog.h"

#include "lcd_canvas_view.h"

#include "lcd_layout/lcd_layout_files.h"
#include "paths/app_message.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>

namespace views {
namespace {

struct ToolItem {
    const char* text;
    int code;
};

// The code becomes the item's data and is what OnToolChanged() reads, so the two lists can differ
// in order and content.
constexpr ToolItem kDotTools[] = {
    {"At Same Point", kToolSamePoint}, {"Auto-Inc. SEG", kToolIncSeg},   {"Auto-Inc. COM", kToolIncCom},
    {"Auto-Dec. SEG", kToolDecSeg},    {"Auto-Dec. COM", kToolDecCom},   {"Clear Block", kToolClearBlock},
    {"Move Block", kToolMoveBlock},    {"X-SEG Y-COM", kToolXSegYCom},   {"X-COM Y-SEG", kToolXComYSeg},
    {"Transfer Code", kToolTransferCode},
};

constexpr ToolItem kBitmapTools[] = {
    {"At Same Point", kToolSamePoint}, {"Auto-Inc. SEG", kToolIncSeg},     {"Auto-Dec. SEG", kToolDecSeg},
    {"Move-Inc. SEG", kToolMoveIncSeg}, {"Move-Dec. SEG", kToolMoveDecSeg}, {"Auto-Inc. COM", kToolIncCom},
    {"Auto-Dec. COM", kToolDecCom},    {"Move-Inc. COM", kToolMoveIncCom}, {"Move-Dec. COM", kToolMoveDecCom},
};

QLabel* Label(const char* text) { return new QLabel(QString::fromUtf8(text)); }

// Clamped before the cast, so 0xFFFFFFFF becomes 0x7FFFFFFF and not a negative number.
int ToInt(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, 0x7FFFFFFF)); }

} // namespace

// `layouts` is held by reference and must outlive the dialog. In dots mode `canvas` must not be
// null, since painting, the COM count and Transfer Code use it untested; bitmap mode works on
// segments_, made here.
LcdEditDialog::LcdEditDialog(QWidget* parent, LcdLayouts& layouts, LcdEditMode mode, LcdCanvas* canvas)
    : QDialog(parent), layouts_(layouts), mode_(mode), canvas_(canvas)
{
    setObjectName(QStringLiteral("1506"));
    setWindowTitle(QStringLiteral("LCD Edit"));
    if (mode_ == LcdEditMode::kBitmap)
        segments_.emplace(layouts_.bitmaps, layouts_.background);
    BuildControls();
    // The edits hold the values within their ranges; the layout takes them.
    LcdLayoutFields& layout = layouts_.dots.layout;
    // A stored zoom of 0 comes back as 1 in bitmap mode and as 2 in dots mode.
    layout.zoom = static_cast<std::uint32_t>(zoom_->value());
    layout.simZoom = static_cast<std::uint32_t>(simZoom_->value());
    layout.width = static_cast<std::uint32_t>(width_->value());
    layout.height = static_cast<std::uint32_t>(height_->value());
    layout.seg = static_cast<std::uint32_t>(seg_->value());
    layout.com = static_cast<std::uint32_t>(com_->value());
    initialised_ = true;
    // Filling the edits ran no handler, so the first segment is selected here.
    if (segments_)
        segments_->SelectCurrent(layouts_.split.Index(layout.seg, layout.com));
    LayOut();
}

LcdEditDialog::~LcdEditDialog() = default;

QSpinBox* LcdEditDialog::AddEdit(const char* id, int low, int high)
{
    // Made without a parent; the dialog becomes its owner once the grid joins the dialog's layout.
    auto* edit = new QSpinBox;
    edit->setObjectName(QString::fromLatin1(id));
    edit->setRange(low, high);
    edit->setMinimumWidth(60);
    return edit;
}

void LcdEditDialog::BuildControls()
{
    const LcdLayoutFields& layout = layouts_.dots.layout;
    const bool bitmap = mode_ == LcdEditMode::kBitmap;
    const int zoomHigh = bitmap ? 6 : 10;
    seg_ = AddEdit("1406", 0, kSegCount - 1);
    // COMs count from 0: 8 of them give a highest value of 7. OnComCountEdited() moves this
    // maximum along with the count.
    com_ = AddEdit("1409", 0, ToInt(layouts_.split.count) - 1);
    // In bitmap mode the range holds one value, which pins the size even against setValue();
    // read-only stops just the user.
    width_ = bitmap ? AddEdit("1407", ToInt(layout.width), ToInt(layout.width)) : AddEdit("1407", 0, kCanvasWidth - 1);
    height_ = bitmap ? AddEdit("1408", ToInt(layout.height), ToInt(layout.height)) : AddEdit("1408", 0, kCanvasHeight - 1);
    width_->setReadOnly(bitmap);
    height_->setReadOnly(bitmap);
    zoom_ = AddEdit("1410", bitmap ? 1 : 2, zoomHigh);
    simZoom_ = AddEdit("1411", bitmap ? 1 : 2, zoomHigh);
    comCount_ = AddEdit("1413", kMinComCount, kMaxComCount);
    comCount_->setEnabled(!bitmap);
    // Values are set before any signal is connected below, so no handler sees a half-filled
    // dialog. A value outside its edit's range is clamped.
    for (auto [edit, value] : {std::pair{seg_, layout.seg}, {com_, layout.com}, {width_, layout.width},
                               {height_, layout.height}, {zoom_, layout.zoom}, {simZoom_, layout.simZoom},
                               {comCount_, layouts_.split.count}})
        edit->setValue(ToInt(value));

    tools_ = new QComboBox;
    tools_->setObjectName(QStringLiteral("1159"));
    if (bitmap) {
        for (const ToolItem& item : kBitmapTools)
            tools_->addItem(QString::fromLatin1(item.text), item.code);
    } else {
        for (const ToolItem& item : kDotTools)
            tools_->addItem(QString::fromLatin1(item.text), item.code);
    }
    status_ = new QLabel(QString::fromStdString(DotStatusText(kNoSegment, 0, 0)));
    status_->setObjectName(QStringLiteral("1284"));
    status_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for the longest text, so that the controls never shift.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(QStringLiteral("SEG : 255 COM : 255 ")));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("1400"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("2"));
    // A focused auto-default button would take Enter as a click before the dialog's
    // keyPressEvent() sees the key.
    for (QPushButton* button : {ok, cancel})
        button->setAutoDefault(false);

    auto* controls = new QGridLayout;
    controls->addWidget(Label("SEG :"), 0, 0);
    controls->addWidget(seg_, 0, 1);
    controls->addWidget(Label("COM :"), 1, 0);
    controls->addWidget(com_, 1, 1);
    controls->addWidget(Label("MAX\nCOM:"), 0, 2, 2, 1);
    controls->addWidget(comCount_, 0, 3, 2, 1);
    controls->addWidget(Label("X :"), 0, 4);
    controls->addWidget(width_, 0, 5);
    controls->addWidget(Label("Y :"), 1, 4);
    controls->addWidget(height_, 1, 5);
    controls->addWidget(Label("Zoom :"), 0, 6);
    controls->addWidget(zoom_, 0, 7);
    controls->addWidget(Label("Simulation Size :"), 1, 6);
    controls->addWidget(simZoom_, 1, 7);
    controls->addWidget(tools_, 0, 8);
    controls->addWidget(status_, 1, 8);
    controls->addWidget(ok, 0, 9);
    controls->addWidget(cancel, 1, 9);
    controls->setColumnStretch(10, 1);

    view_ = new LcdCanvasView(*this);
    view_->setCursor(Qt::PointingHandCursor);
    scroll_ = new QScrollBar(Qt::Vertical);
    scroll_->setObjectName(QStringLiteral("117"));
    auto* canvasRow = new QHBoxLayout;
    canvasRow->addWidget(view_);
    canvasRow->addWidget(scroll_);
    canvasRow->addStretch(1);
    auto* layoutBox = new QVBoxLayout(this);
    // Ties the window to its contents: when LayOut() gives the canvas a new size, the dialog
    // follows, and the user cannot resize it.
    layoutBox->setSizeConstraint(QLayout::SetFixedSize);
    layoutBox->addLayout(controls);
    layoutBox->addLayout(canvasRow);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QSpinBox* edit : {seg_, com_})
        connect(edit, &QSpinBox::valueChanged, this, [this] { OnSegOrComChanged(); });
    for (QSpinBox* edit : {width_, height_})
        connect(edit, &QSpinBox::valueChanged, this, [this] { OnSizeChanged(); });
    connect(zoom_, &QSpinBox::valueChanged, this, [this] { OnZoomChanged(); });
    // Stored without a repaint, as the canvas is not drawn with this zoom.
    connect(simZoom_, &QSpinBox::valueChanged, this, [this](int value) {
        if (initialised_)
            layouts_.dots.layout.simZoom = static_cast<std::uint32_t>(value);
    });
    // Waits for Enter or a loss of focus instead of following each digit, because a smaller count
    // can raise a question and clear dots.
    connect(comCount_, &QSpinBox::editingFinished, this, [this] { OnComCountEdited(); });
    // Connected after the items were added; the first addItem() selects an item and would
    // otherwise call OnToolChanged().
    connect(tools_, &QComboBox::currentIndexChanged, this, [this](int item) { OnToolChanged(item); });
    // The canvas asks ScrollPosition() while painting, so a repaint is all that scrolling takes.
    connect(scroll_, &QScrollBar::valueChanged, view_, qOverload<>(&QWidget::update));
}

// At least 1, because LayOut() and the canvas divide by it.
int LcdEditDialog::Zoom() const { return std::max(ToInt(layouts_.dots.layout.zoom), 1); }
int LcdEditDialog::ScrollPosition() const { return scroll_->value(); }

// Sizes the canvas and scroll bar from the layout's size and zoom and returns to the top. To be
// called after a change of either.
void LcdEditDialog::LayOut()
{
    const LcdLayoutFields& layout = layouts_.dots.layout;
    const int zoom = Zoom();
    const int fullHeight = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().height() : 600;
    // Three quarters of the screen height, cut to whole rows: a height of 1000 gives 750, and zoom
    // 4 brings it down to 748.
    maxVisibleHeight_ = fullHeight * 3 / 4 - (fullHeight * 3 / 4) % zoom;
    const int canvasWidth = ToInt(layout.width) * zoom;
    const int canvasHeight = ToInt(layout.height) * zoom;
    const int visible = std::min(canvasHeight, maxVisibleHeight_);
    view_->setFixedSize(canvasWidth, visible);
    scroll_->setFixedHeight(std::max(visible, 1));
    // The range is the hidden part in pixels: 200 rows at zoom 4 are 800 high, so with 748 visible
    // it runs from 0 to 52.
    scroll_->setRange(0, std::max(canvasHeight - visible, 0));
    scroll_->setPageStep(std::max(visible, 1));
    scroll_->setSingleStep(zoom);
    scroll_->setValue(0);
    scroll_->setEnabled(canvasHeight > visible);
    // A drag or block move under way does not survive a new size or zoom.
    dragAnchor_.reset();
    movingBlock_.reset();
    view_->update();
}

void LcdEditDialog::OnSegOrComChanged()
{
    if (!initialised_)
        return;
    LcdLayoutFields& layout = layouts_.dots.layout;
    layout.seg = static_cast<std::uint32_t>(seg_->value());
    layout.com = static_cast<std::uint32_t>(com_->value());
    // The canvas paints the current segment in its own colour, so it has to follow both edits.
    if (segments_)
        segments_->SelectCurrent(layouts_.split.Index(layout.seg, layout.com));
    view_->update();
}

void LcdEditDialog::OnSizeChanged()
{
    // The size is fixed in bitmap mode; only the dots editor stores a new one.
    if (!initialised_ || mode_ == LcdEditMode::kBitmap)
        return;
    layouts_.dots.layout.width = static_cast<std::uint32_t>(width_->value());
    layouts_.dots.layout.height = static_cast<std::uint32_t>(height_->value());
    LayOut();
}

void LcdEditDialog::OnZoomChanged()
{
    if (!initialised_)
        return;
    layouts_.dots.layout.zoom = static_cast<std::uint32_t>(zoom_->value());
    LayOut();
}

void LcdEditDialog::OnComCountEdited()
{
    const auto count = static_cast<std::uint32_t>(comCount_->value());
    // Leaving the edit without a change also ends up here, hence the test for an equal count.
    if (!initialised_ || mode_ == LcdEditMode::kBitmap || count == layouts_.split.count)
        return;
    // Asks only when the count shrinks and dots would lose their COM: going from 8 to 4 tests for
    // a COM of 4 or more. Growing never asks.
    if (count < layouts_.split.count && canvas_->HasComAtLeast(count)) {
        if (shell::AppMessageBox("Remove some LCD dot because COM smaller",
                                 platform::kMsgYesNo | platform::kMsgIconQuestion) == platform::kAnswerNo) {
            // Shows the old count again. The handler hangs on editingFinished, so this setValue()
            // does not call it a second time.
            comCount_->setValue(ToInt(layouts_.split.count));
            return;
        }
        canvas_->ClearComAtLeast(count);
    }
    layouts_.split.SetCount(count);
    // Comes after SetCount(): a COM above the new maximum is pulled down, say from 7 to 3 for a
    // count of 4, and that change runs OnSegOrComChanged(), which must already find the new split.
    com_->setMaximum(ToInt(count) - 1);
    view_->update();
}

void LcdEditDialog::OnToolChanged(int item)
{
    const int code = tools_->itemData(item).toInt();
    // An action, not a tool: it runs at once and never becomes tool_.
    if (code == kToolTransferCode) {
        WriteTransferCode(*canvas_, layouts_.rememberedName);
        // The tool in use stays, and stays selected.
        const QSignalBlocker blocker(tools_);
        // With signals blocked this does not enter OnToolChanged() again; findData() turns the
        // tool's code back into its position.
        tools_->setCurrentIndex(tools_->findData(tool_));
        return;
    }
    tool_ = code;
    movingBlock_.reset();
    dragAnchor_.reset();
    // Rests on the numbering of the tools: codes from kToolClearBlock upwards get the cross
    // cursor.
    const bool blockTool = tool_ >= kToolClearBlock;
    view_->setCursor(blockTool ? Qt::CrossCursor : Qt::PointingHandCursor);
    view_->update();
}

// Moves SEG or COM by one as the tool says, or the other way with `back`. Setting the edit runs
// OnSegOrComChanged(), which stores the value and repaints.
void LcdEditDialog::Step(int tool, bool back)
{
    int segStep = 0;
    int comStep = 0;
    switch (tool) {
    case kToolIncSeg: case kToolMoveIncSeg: segStep = 1; break;
    case kToolDecSeg: case kToolMoveDecSeg: segStep = -1; break;
    case kToolIncCom: case kToolMoveIncCom: comStep = 1; break;
    case kToolDecCom: case kToolMoveDecCom: comStep = -1; break;
    // Tools without a direction, such as At Same Point, leave both edits alone.
    default: return;
    }
    if (back) {
        segStep = -segStep;
        comStep = -comStep;
    }
    // The count is added before the % so that a step below 0 wraps: with 8 COMs, (0 - 1 + 8) % 8
    // is 7, and (7 + 1 + 8) % 8 is 0.
    const int segs = ToInt(kSegCount);
    const int coms = ToInt(layouts_.split.count);
    if (segStep)
        seg_->setValue((seg_->value() + segStep + segs) % segs);
    if (comStep)
        com_->setValue((com_->value() + comStep + coms) % coms);
}

void LcdEditDialog::ShowStatus(std::uint32_t cell, QPoint dot)
{
    status_->setText(QString::fromStdString(DotStatusText(cell, dot.x(), dot.y())));
}

void LcdEditDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the dialog; only the OK button does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace views
