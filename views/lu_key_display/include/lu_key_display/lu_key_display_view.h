// The "Lu Key Display" tab: a read-only scroll view that draws the Lu key
// tables of the input state the target is in at each paint, and prints
// them on one page.
#pragma once

#include "lu_key_display/lu_key_display_model.h"

#include <QAbstractScrollArea>

#include <memory>

class QPrinter;

namespace views {

class LuKeyDisplayView : public QAbstractScrollArea {
public:
    static constexpr int kInitialWidth = 352;
    static constexpr int kInitialHeight = 256;

    LuKeyDisplayView(debugger::LuDebugInfo& info, LuKeyDisplayModel::RamReader readRam, QWidget* parent = nullptr);
    ~LuKeyDisplayView() override;

    // The tables as they stand now, from the top left, on one page.
    void PrintTo(QPrinter& printer);
    // Print asks with the print dialog, Print Direct prints on the printer
    // as it is set up; the printer's set-up lasts for the run.
    enum class PrintCommand { Print, PrintDirect, PrintPreview };
    void RunPrintCommand(PrintCommand command);
    // What a paint draws now, from the top left; nothing while there is
    // nothing to show.
    std::optional<KeyDisplayPicture> Picture();
    // The pixel size the scroll bars cover.
    QSize TotalSize() const { return total_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetTotalSize(QSize size);
    QPrinter& Printer();

    LuKeyDisplayModel model_;
    QSize total_{kInitialWidth, kInitialHeight};
    std::unique_ptr<QPrinter> printer_;
};

} // namespace views
