// The LCD editor's file work without windows: proposed names, opening and
// saving the dot layouts (.LCD) and bitmap sets (.BMS; older sets as .LCD),
// reading a picture (.BMP) and writing the transfer code (.PAT). Messages go
// to the application's message box.
#pragma once

#include "lcd_layout/lcd_canvas.h"
#include "lcd_layout/lcd_layouts.h"

#include <string>
#include <string_view>

namespace views {

inline constexpr char kDotLayoutFilter[] = "LCD File (*.lcd)|*.lcd||";
inline constexpr char kBitmapOpenFilter[] = "Screen File (*.bms;*.lcd)|*.bms;*.lcd|Bitmap (*.bmp)|*.bmp||";
inline constexpr char kBitmapSetFilter[] = "Bitmap Screen file (*.bms)|*.bms||";

// "*.LCD", or the build target with ".LCD".
std::string ProposedDotLayoutName(std::string_view buildTarget);
// The build target's .BMS, else its .BMP when either exists; "*.BM?" without
// a target, "*.*" when neither exists.
std::string ProposedBitmapName(std::string_view buildTarget);
// A name that stands for a file: not empty and without wildcards.
bool NamesAFile(std::string_view name);

// Empties the dot lists and loads the file into them.
bool OpenDotLayout(LcdLayouts& layouts, std::string_view path);
// "New": the dot lists stay, moved to the default split of 32 COM lines.
void NewDotLayout(LcdLayouts& layouts);
bool SaveDotLayout(const LcdLayouts& layouts, std::string_view path);

// A bitmap set (.BMS or .LCD) or a picture; the set has at least 8192 elements.
bool OpenBitmapPicture(LcdLayouts& layouts, std::string_view path);
bool SaveBitmapSet(const LcdLayouts& layouts, std::string_view path);

// "Transfer Code" of the dot canvas into the remembered name's .PAT.
void WriteTransferCode(const LcdCanvas& canvas, std::string_view rememberedName);

} // namespace views
