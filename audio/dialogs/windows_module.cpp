// vawen's windows module: the conversion dialogs, apart from vawen so that
// only a host that shows one loads Qt.
#include "dialogs/widget_dialogs.h"
#include "dialogs/windows_export.h"

extern "C" __attribute__((visibility("default"))) vawen::ConversionDialogs* WV_Windows(const vawen::KeptHost* host)
{
    vawen::KeepHost(*host);
    return &vawen::WidgetDialogs();
}
