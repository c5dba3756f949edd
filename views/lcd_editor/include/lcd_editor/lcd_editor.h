// The LCD editor's two commands: the dot layout editor (View > "LCD Edit ...")
// and the bitmap segment editor (View > "&BMP Edit ..."). Each runs the
// "LCD Edit" dialog modally on the GUI thread over the program's LCD layouts.
#pragma once

#include <string_view>

class QWidget;

namespace views {

// `buildTarget` proposes the file names (the project or the file built).
void RunLcdEditor(QWidget* parent, std::string_view buildTarget);
void RunLcdBmpEditor(QWidget* parent, std::string_view buildTarget);

} // namespace views
