#include "dialogs/file_dialog.h"

#include "dialogs/file_filter.h"

#include <QHeaderView>
#include <QTreeView>

namespace shell {

CFileDlg::CFileDlg(QWidget* parent, const FileDialogRequest& request) : QFileDialog(parent)
{
    // Qt's own dialog, so that the button texts can be replaced.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Names typed in another case than the file's are found by the callers'
    // look-up, which matches names without case; the dialog must let them through.
    setFileMode(QFileDialog::AnyFile);
    if (!request.title.empty())
        setWindowTitle(QString::fromStdString(request.title));
    if (!request.initialFolder.empty())
        setDirectory(QString::fromStdString(request.initialFolder));
    if (!request.fileName.empty())
        selectFile(QString::fromStdString(request.fileName));
    if (!request.filter.empty())
        setNameFilter(QString::fromStdString(QtFileFilter(request.filter)));
    if (!request.okText.empty())
        setLabelText(QFileDialog::Accept, QString::fromStdString(request.okText));
    if (!request.cancelText.empty())
        setLabelText(QFileDialog::Reject, QString::fromStdString(request.cancelText));
    ShowColumnsWhole();
}

// The detail list gives the name what the size, type and date leave, so
// those are shown whole ("133...tes" was a size); the dialog starts wide
// enough for all four.
void CFileDlg::ShowColumnsWhole()
{
    resize(sizeHint().expandedTo(QSize(kInitialWidth, kInitialHeight)));
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace shell
