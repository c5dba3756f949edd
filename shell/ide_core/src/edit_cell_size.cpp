/*
 * Derives the editor's cell size from font metrics, lets stored INI values adjust it and keeps one
 * current cell for the program. LoadEditCellSize only returns its result; SetCurrentEditCellSize
 * has to store it before CurrentEditCellSize and SaveEditCellSize work with it.
 */
#include "ide_core/edit_cell_size.h"

#include <cstdlib>
#include <string>

namespace shell {
namespace {

EditCellSize& Cell()
{
    static EditCellSize cell;
    return cell;
}

} // namespace

EditCellSize LoadEditCellSize(const FontCellMetrics& font, const platform::IniFile& ideState, int frameHeight)
{
    // An average width of 8 gives 9, but 9 gives 10 and then 12.
    int width = font.averageCharWidth + 1;
    if (width > 9)
        width += 2;
    int height = font.height + font.externalLeading;
    if (height < 20)
        height -= 1;

    // A stored width counts only within two pixels of the computed one: for 12, from 10 to 14.
    const long storedWidth = ideState.ReadInt("INI", "EDIT_X", width);
    if (std::labs(storedWidth - width) < 3)
        width = static_cast<int>(storedWidth);
    // The height's limits are fixed and do not depend on the font.
    const long storedHeight = ideState.ReadInt("INI", "EDIT_Y", height);
    if (storedHeight >= 15 && storedHeight <= 34)
        height = static_cast<int>(storedHeight);
    // Signed: a font lower than 16 pixels puts the icon a little above the
    // line's top, not 2^31 pixels below it.
    const int lineOffset = (font.height - 16) / 2 + frameHeight;
    return EditCellSize{width, height, lineOffset};
}

void SaveEditCellSize(bool width, bool height, platform::IniFile& ideState)
{
    if (width)
        ideState.WriteString("INI", "EDIT_X", std::to_string(Cell().width));
    if (height)
        ideState.WriteString("INI", "EDIT_Y", std::to_string(Cell().height));
}

const EditCellSize& CurrentEditCellSize() { return Cell(); }

void SetCurrentEditCellSize(const EditCellSize& cell) { Cell() = cell; }

} // namespace shell
