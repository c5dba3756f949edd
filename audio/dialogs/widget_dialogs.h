// The conversion dialogs as windows, shown in the program's QApplication.
// vawen never makes one: without it every dialog answers as cancelled and
// nothing opens.
#pragma once

#include "dialogs/conversion_dialogs.h"

namespace vawen {

// The one set of window dialogs of the library.
ConversionDialogs& WidgetDialogs();

} // namespace vawen
