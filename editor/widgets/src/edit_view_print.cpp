// Printing: one page with what the window shows, at its size on the screen.
#include "editor/edit_view.h"

#include "editor/edit_painter.h"
#include "editor/view_command_ids.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace editor {

void EditView::PrintTo(QPrinter& printer)
{
    QPainter painter(&printer);
    // Maps screen pixels to printer dots: at 600 dpi against 96 the factor is 6.25, so the
    // viewport's rectangle keeps its physical size on paper.
    const qreal scale = static_cast<qreal>(printer.logicalDpiX()) / logicalDpiX();
    painter.scale(scale, scale);
    EditPainter(painter, font_, core_).Paint(viewport()->rect(), {});
}

void EditView::RunPrintCommand(int id)
{
    QPrinter printer;
    if (id == ID_FILE_PRINT_PREVIEW) {
        QPrintPreviewDialog preview(&printer, this);
        // The preview may ask for its pages again, for instance after a change of paper, so each
        // request paints afresh onto the printer it passes.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { PrintTo(*target); });
        preview.exec();
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

} // namespace editor
