/*
 * Shows the key tables in a scrollable widget and prints them. Painting and printing both go
 * through Picture, which refreshes the model each time, so they show the input state of that
 * moment. The scroll bars follow the size of the last picture painted, kept in total_.
 */
#include "lu_key_display/lu_key_display_view.h"

#include "line_views/debug_view_font.h"
#include "line_views/display_painter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

namespace views {

LuKeyDisplayView::LuKeyDisplayView(debugger::LuDebugInfo& info, LuKeyDisplayModel::RamReader readRam, QWidget* parent)
    : QAbstractScrollArea(parent), model_(info, std::move(readRam))
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(DebugViewFont());
    viewport()->setFocusProxy(this);
    verticalScrollBar()->setSingleStep(kKeyCellHeight);
    horizontalScrollBar()->setSingleStep(kKeyCellHeight);
    SetTotalSize(total_);
}

// Defined here, where QPrinter is a complete type, as deleting the held printer needs it.
LuKeyDisplayView::~LuKeyDisplayView() = default;

std::optional<KeyDisplayPicture> LuKeyDisplayView::Picture()
{
    const std::optional<KeyDisplayTables> tables = model_.Refresh();
    if (!tables)
        return std::nullopt;
    // CellWidth is asked after Refresh, which may have changed it.
    return DrawKeyTables(*tables, model_.CellWidth());
}

// A page larger than the tables gives the range 0 to 0; tables 192 high on a page of 100 scroll
// from 0 to 92.
void LuKeyDisplayView::SetTotalSize(QSize size)
{
    total_ = size;
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - page.width()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() - page.height()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
}

void LuKeyDisplayView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The tables keep their size, but the ranges depend on the viewport's.
    SetTotalSize(total_);
}

void LuKeyDisplayView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ColourOf({Colour::Window}, palette()));
    const std::optional<KeyDisplayPicture> picture = Picture();
    if (!picture)
        return;
    // This has to precede the translation: a smaller range can pull the scroll values back. The
    // comparison spares the bars a reset on every paint.
    if (const QSize size(picture->width, picture->height); size != total_)
        SetTotalSize(size);
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    PaintDisplayList(painter, picture->list, palette());
}

void LuKeyDisplayView::PrintTo(QPrinter& printer)
{
    QPainter painter(&printer);
    painter.setFont(font());
    // The tables are laid out in screen pixels, so a 1200 dpi printer and a 96 dpi screen give a
    // scale of 12.5.
    const qreal scale = static_cast<qreal>(printer.logicalDpiX()) / logicalDpiX();
    painter.scale(scale, scale);
    if (const std::optional<KeyDisplayPicture> picture = Picture())
        PaintDisplayList(painter, picture->list, palette());
}

QPrinter& LuKeyDisplayView::Printer()
{
    // Made on first use: the printer set-up is not needed before.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

// The preview renders through PrintTo whenever the dialog asks for pages. Print goes on only if
// its dialog is accepted, and other commands print at once. The one printer is shared, so settings
// made in a dialog last for later commands.
void LuKeyDisplayView::RunPrintCommand(PrintCommand command)
{
    QPrinter& printer = Printer();
    if (command == PrintCommand::PrintPreview) {
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { PrintTo(*target); });
        preview.exec();
        return;
    }
    if (command == PrintCommand::Print) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    PrintTo(printer);
}

} // namespace views
