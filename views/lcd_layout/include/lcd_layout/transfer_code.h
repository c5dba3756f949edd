// "Transfer Code": finding the painted block of the dot canvas and writing
// the .PAT assembly text that copies its bit pattern into the LCD RAM.
#pragma once

#include "lcd_layout/lcd_canvas.h"

#include <optional>
#include <string>

namespace views {

// The first row from the top with a run of at least 10 dots that have a
// segment gives the block's columns; its rows run down while the run's
// first column has a segment. Fewer than 2 rows is no block.
std::optional<DotRect> FindTransferBlock(const LcdCanvas& canvas);

// The .PAT text of the block, lines ended by CR LF.
std::string TransferCodeText(const LcdCanvas& canvas, const DotRect& block);

} // namespace views
