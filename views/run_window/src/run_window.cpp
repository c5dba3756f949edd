/*
 * Runs one dialog in three layouts: the status controls, the LCD picture and the plot. The LCD and
 * the plot share lcdImage_, which is replaced, drawn and painted under lcdLock_. A nonzero
 * lcdZoom_ or plotMode_ makes paintEvent copy that image instead of painting the plain dialog. The
 * core drives the status text and the progress bar through the RunWindowView methods, and the
 * progress timer's ticks go back to it.
 */
#include "run_window/run_window.h"

#include "lcd_layout/run_display.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace views {
namespace {

QString Id(int id) { return QString::number(id); }

// Dark pixels in the pale colour the LCD background is drawn in.
QImage PaleBackground(const MonoBitmap& picture)
{
    // The new image's pixels are undefined until set, so the loops write every one.
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    const QRgb pale = qRgb(0xC0, 0xC0, 0xF0);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            image.setPixel(x, y, picture.IsDark(x, y) ? pale : qRgb(255, 255, 255));
    return image;
}

constexpr int kDialogId = 254;
constexpr int kStopRunId = 1;
constexpr int kStatusId = 1251;
constexpr int kProgressId = 1392;
constexpr int kPercentId = 1393;

} // namespace

// core_ receives *this before any control exists, so its constructor may keep the reference but
// must not call the view's methods.
RunWindow::RunWindow(debugger::IceDeviceWatch& iceWatch, debugger::RunWindowSources sources,
                     std::function<void()> stopRun, std::function<void()> repaintLcd)
    : QDialog(nullptr), core_(*this, iceWatch, std::move(sources)), stopRun_(std::move(stopRun)),
      repaintLcd_(std::move(repaintLcd))
{
    setObjectName(Id(kDialogId));
    setWindowTitle(QStringLiteral("Run"));
    // A caption with its system menu; no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);

    status_ = new QLabel(this);
    status_->setObjectName(Id(kStatusId));
    status_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(Id(kProgressId));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->hide();
    percent_ = new QLabel(QStringLiteral("Static"), this);
    percent_->setObjectName(Id(kPercentId));
    // Room for the widest text, so the bar beside it keeps its length as the digits grow.
    percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    percent_->hide();

    stop_ = new QPushButton(QStringLiteral("Stop Run"), this);
    stop_->setObjectName(Id(kStopRunId));
    stop_->setDefault(true);
    connect(stop_, &QPushButton::clicked, this, [this] { OnStopRun(); });

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(percent_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(stop_);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(progressRow);
    layout->addLayout(buttonRow);

    progressTimer_ = new QTimer(this);
    connect(progressTimer_, &QTimer::timeout, this, [this] { core_.OnProgressTimer(); });
    progressHide_ = new QTimer(this);
    // One hide for each HideProgressAfter; a repeating timer would later hide a bar that had been
    // shown again.
    progressHide_->setSingleShot(true);
    connect(progressHide_, &QTimer::timeout, this, [this] { ShowProgress(false); });

    // 123 x 61 dialog units of the dialog font.
    const QFontMetrics metrics(font());
    // A dialog unit is a quarter of the average character width across and an eighth of the height
    // down. With a font of 6 x 16 pixels that is 123 * 6 / 4 = 184 by 61 * 16 / 8 = 122, unless
    // the controls need more.
    const int unitX = metrics.averageCharWidth();
    const int unitY = metrics.height();
    resize(std::max(sizeHint().width(), 123 * unitX / 4), std::max(sizeHint().height(), 61 * unitY / 8));
    // Taken after the resize, since ResetLayout returns to this size.
    statusSize_ = size();
}

RunWindow::~RunWindow() = default;

void RunWindow::ShowWithoutActivating()
{
    if (!isVisible())
        show();
}

void RunWindow::ShowRunning()
{
    core_.ShowRunning();
    ShowWithoutActivating();
}

void RunWindow::ToggleVisible()
{
    if (isVisible())
        hide();
    else
        ShowWithoutActivating();
}

// The plot does not count as LCD mode, because its zoom is 0, so it is hidden as well.
void RunWindow::HideUnlessLcd()
{
    if (!InLcdMode())
        hide();
}

void RunWindow::ResetLayout()
{
    lcdZoom_ = 0;
    plotMode_ = false;
    // SetPictureSize fixed both limits; until they are lifted, the resize below would be held to
    // the picture's size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(statusSize_);
    setWindowTitle(QStringLiteral("Run"));
    ShowStatusControls(true);
}

void RunWindow::ShowStatusControls(bool shown)
{
    // A disabled layout acts as if it were absent, so it does not interfere with the fixed size of
    // the picture.
    layout()->setEnabled(shown);
    stop_->setVisible(shown);
    status_->setVisible(shown);
    // Hiding takes the progress bar along, but showing does not bring it back; that is left to
    // ShowProgress.
    if (!shown)
        ShowProgress(false);
}

void RunWindow::SetPictureSize(QSize size)
{
    {
        // The lock covers only the change of image. setFixedSize stays outside it, because
        // paintEvent takes the same mutex, which a thread cannot lock twice.
        std::lock_guard<std::mutex> guard(lcdLock_);
        lcdImage_ = QImage(size, QImage::Format_RGB32);
        lcdImage_.fill(Qt::white);
    }
    setFixedSize(size);
}

void RunWindow::EnterLcdMode(int width, int height, int zoom)
{
    const bool wasVisible = isVisible();
    // Hiding clears shown_, so IsLcdVisible is false while the picture is replaced. The zoom is
    // stored once the new picture exists. A layout of 128 x 64 dots at zoom 3 gives 384 x 192
    // pixels; a zoom of 0 would not count as LCD mode.
    hide();
    ShowStatusControls(false);
    plotMode_ = false;
    SetPictureSize(QSize(width * zoom, height * zoom));
    lcdZoom_ = zoom;
    setWindowTitle(QStringLiteral("LCD Display"));
    if (wasVisible)
        ShowWithoutActivating();
}

void RunWindow::ShowLcdMap(const LcdLayouts& layouts)
{
    const LcdLayoutFields& layout = layouts.dots.layout;
    EnterLcdMode(static_cast<int>(layout.width), static_cast<int>(layout.height), static_cast<int>(layout.simZoom));
    displaySource_ = kDotSource;
}

void RunWindow::ShowLcdBitmaps(const LcdLayouts& layouts)
{
    const LcdLayoutFields& layout = layouts.dots.layout;
    EnterLcdMode(static_cast<int>(layout.width), static_cast<int>(layout.height), static_cast<int>(layout.simZoom));
    {
        std::lock_guard<std::mutex> guard(lcdLock_);
        background_ = PaleBackground(layouts.background);
    }
    // Set before the background is drawn, which would otherwise leave the picture out. The lock
    // above is released by then, because DrawLcdBackground takes it itself.
    displaySource_ = kBitmapSource;
    DrawLcdBackground();
}

void LoadRunDisplay(RunWindow& window, std::string_view programPath)
{
    LcdLayouts& layouts = CurrentLcdLayouts();
    switch (LoadRunDisplayLayouts(layouts, programPath)) {
    case RunDisplay::kBitmaps:
        window.ShowLcdBitmaps(layouts);
        break;
    case RunDisplay::kDotMap:
        window.ShowLcdMap(layouts);
        break;
    case RunDisplay::kNone:
        window.ResetLayout();
        break;
    }
}

void RunWindow::EnterPlotMode()
{
    // Leaving LCD mode first makes IsLcdVisible false before the picture becomes the plot.
    lcdZoom_ = 0;
    previousPoint_ = QPoint(-1, -1);
    ShowStatusControls(false);
    SetPictureSize(QSize(512, 512));
    plotMode_ = true;
}

void RunWindow::PlotPoint(int x, int y)
{
    // The coordinates appear in hexadecimal: (255, 16) reads "Run (FF, 10)".
    setWindowTitle(QString::asprintf("Run (%X, %X)", static_cast<unsigned>(x), static_cast<unsigned>(y)));
    {
        std::lock_guard<std::mutex> guard(lcdLock_);
        QPainter painter(&lcdImage_);
        // An x of -1 means no point yet. The old point is painted before the new one, so a
        // repeated point ends up green. Coordinates from 0 to 255 fill the 512 pixels; point (10,
        // 20) covers the square at (20, 40).
        if (previousPoint_.x() != -1)
            painter.fillRect(previousPoint_.x() * 2, previousPoint_.y() * 2, 2, 2, QColor(255, 0, 255));
        painter.fillRect(x * 2, y * 2, 2, 2, QColor(0, 255, 0));
    }
    previousPoint_ = QPoint(x, y);
    update();
}

void RunWindow::DrawLcdBackground()
{
    {
        std::lock_guard<std::mutex> guard(lcdLock_);
        lcdImage_.fill(Qt::white);
        if (displaySource_ == kBitmapSource && !background_.isNull()) {
            QPainter painter(&lcdImage_);
            painter.drawImage(0, 0, background_);
        }
    }
    // Widgets may be updated only on the GUI thread, so the request is queued to it.
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

QImage RunWindow::LcdPicture()
{
    std::lock_guard<std::mutex> guard(lcdLock_);
    // A deep copy made under the lock, so later drawing does not touch the caller's image.
    return lcdImage_.copy();
}

void RunWindow::SetStatusText(const std::string& text) { status_->setText(QString::fromStdString(text)); }

void RunWindow::ShowStopButton() { stop_->show(); }

void RunWindow::ShowProgress(bool shown)
{
    // A hide still pending from an earlier HideProgressAfter would otherwise take away the bar
    // just shown.
    if (shown)
        progressHide_->stop();
    progress_->setVisible(shown);
    percent_->setVisible(shown);
}

void RunWindow::SetProgress(int percent, const std::string& text)
{
    progress_->setValue(percent);
    percent_->setText(QString::fromStdString(text));
}

void RunWindow::StartProgressTimer(int periodMs) { progressTimer_->start(periodMs); }

void RunWindow::StopProgressTimer() { progressTimer_->stop(); }

// A second call before the time is up starts the wait afresh.
void RunWindow::HideProgressAfter(int ms) { progressHide_->start(ms); }

void RunWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window: the object stays for the next run, and stopRun_ is not
    // called.
    event->ignore();
    hide();
}

void RunWindow::paintEvent(QPaintEvent* event)
{
    if (!InLcdMode() && !plotMode_) {
        QDialog::paintEvent(event);
        return;
    }
    {
        // Released before repaintLcd_ is called, so a callback that draws into the picture can
        // take the lock.
        std::lock_guard<std::mutex> guard(lcdLock_);
        QPainter painter(this);
        painter.drawImage(0, 0, lcdImage_);
    }
    if (InLcdMode() && repaintLcd_)
        repaintLcd_();
}

void RunWindow::showEvent(QShowEvent* event)
{
    // An atomic copy of the visibility, since the LCD thread must not query the widget itself.
    shown_ = true;
    QDialog::showEvent(event);
}

void RunWindow::hideEvent(QHideEvent* event)
{
    shown_ = false;
    QDialog::hideEvent(event);
}

void RunWindow::OnStopRun()
{
    if (stopRun_)
        stopRun_();
    // In LCD mode the window stays up, so the last picture can still be seen after the stop.
    HideUnlessLcd();
}

} // namespace views
