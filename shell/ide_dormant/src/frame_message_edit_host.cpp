/*
 * Builds the callbacks through which a message view reports to the frame: caret positions go to
 * the status pane, learnt cell sizes to the current setting and the state file. Both capture the
 * frame by reference, so it must outlive the host.
 */
#include "frame_message_edit_host.h"

#include "dormant/cell_size_calibration.h"
#include "ide/frame/main_frame.h"
#include "ide_core/edit_cell_size.h"
#include "paths/program_paths.h"
#include "settings/settings_files.h"

#include <QStyle>

#include <cstdio>

namespace shell {

std::string SecondCaretPositionText(int line, int column)
{
    char text[48];
    // The space flag keeps a blank before a number that fills its field.
    std::snprintf(text, sizeof text, "Ln% 7d, Col% 4d", line, column);
    return text;
}

dormant::MessageEditHost FrameMessageEditHost(CMainFrame& frame)
{
    dormant::MessageEditHost host;
    host.showCaret = [&frame](int line, int column) {
        frame.Panes().SetText(StatusPanes::kCaret, QString::fromStdString(SecondCaretPositionText(line, column)));
    };
    // A size the view learnt replaces the cell's and is stored; -1 is a
    // direction it has not learnt.
    host.saveCellSize = [&frame](int width, int height) {
        // Starting from the current size lets an unlearnt direction keep its value.
        EditCellSize cell = CurrentEditCellSize();
        if (width >= 0)
            cell.width = width;
        if (height >= 0) {
            cell.height = height;
            // The offset depends on the height, so the two change together.
            cell.lineOffset = dormant::CellLineOffset(height, frame.style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
        }
        SetCurrentEditCellSize(cell);
        platform::IniFile ideState(IdeStatePath(ProgramFolderText()));
        SaveEditCellSize(width >= 0, height >= 0, ideState);
    };
    return host;
}

} // namespace shell
