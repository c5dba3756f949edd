#include "lcd_layout/run_display.h"

#include "lcd_layout/lcd_layout_files.h"

#include "paths/file_checks.h"
#include "paths/path_parts.h"

namespace views {
namespace {

// An empty file loads without error and without a layout; zoom 0 would be no LCD mode.
bool HasLayout(const LcdLayoutFields& layout) { return layout.width && layout.height && layout.simZoom; }

} // namespace

RunDisplay LoadRunDisplayLayouts(LcdLayouts& layouts, std::string_view programPath)
{
    // Each file is read into a set of its own: one that fails leaves the
    // layouts as they were, never half loaded.
    const std::string bitmapSet = shell::ChangeFileExt(programPath, ".BMS");
    if (LcdLayouts read; shell::FileExists(bitmapSet) && OpenBitmapPicture(read, bitmapSet) && HasLayout(read.dots.layout)) {
        layouts.bitmaps = std::move(read.bitmaps);
        layouts.background = std::move(read.background);
        layouts.dots.layout = read.dots.layout;
        layouts.split = read.split;
        return RunDisplay::kBitmaps;
    }
    const std::string dotLayout = shell::ChangeFileExt(programPath, ".LCD");
    if (LcdLayouts read; shell::FileExists(dotLayout) && OpenDotLayout(read, dotLayout) && HasLayout(read.dots.layout)) {
        layouts.dots = std::move(read.dots);
        layouts.split = read.split;
        return RunDisplay::kDotMap;
    }
    return RunDisplay::kNone;
}

} // namespace views
