/*
 * Shows each conversion dialog modally and hands its fields back as plain values. A fresh dialog
 * object is made per call, so nothing typed carries over to the next. The QApplication is looked
 * for at the time of each call, so one made after WidgetDialogs() was first called still counts.
 */
#include "dialogs/widget_dialogs.h"

#include "dialogs/bin_split_dlg.h"
#include "dialogs/wave_split_dlg.h"
#include "dialogs/zav2uvi_dlg.h"

#include <QApplication>

namespace vawen {
namespace {

// A host without windows (or with a windowless Qt application) can show
// no dialog.
bool CanShowWindows()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

class WidgetConversionDialogs : public ConversionDialogs {
public:
    std::optional<std::string> ChooseMidiFile() override
    {
        if (!CanShowWindows())
            return std::nullopt;
        CZav2UviDlg dialog;
        if (dialog.exec() != kDialogOk)
            return std::nullopt;
        // The window is closed but the dialog object still lives, so its field can be read.
        return dialog.MidiPath().toStdString();
    }

    std::optional<BinSplitChoice> ChooseBinSplit() override
    {
        if (!CanShowWindows())
            return std::nullopt;
        CBinSplitDlg dialog;
        if (dialog.exec() != kDialogOk)
            return std::nullopt;
        return BinSplitChoice{dialog.BinPath().toStdString(), dialog.EpromType()};
    }

    int ShowWaveSplit() override
    {
        if (!CanShowWindows())
            return kDialogCancel;
        // The base class ends the dialog with kDialogOk or kDialogCancel, so the result goes out
        // unmapped.
        return CWaveSplitDlg().exec();
    }
};

} // namespace

ConversionDialogs& WidgetDialogs()
{
    static WidgetConversionDialogs dialogs;
    return dialogs;
}

} // namespace vawen
