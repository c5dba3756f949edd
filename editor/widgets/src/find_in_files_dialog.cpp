/*
 * Gathers the input for a search through files and packs it into a FindInFilesRequest; the search
 * itself does not run here. The constructor tidies the histories and fills the fields from them,
 * and UpdateFind enables the Find button as the fields change. OnFind writes the fields back to
 * the histories and options_, and Request reads the folders and options from there, not from the
 * widgets. So Request is meant to be called after OnFind has accepted the dialog. The folder
 * browser's start is shared by all dialogs of the process.
 */
#include "editor/find_in_files_dialog.h"

#include "editor/editor_caption.h"
#include "editor/history_combo.h"
#include "editor/search_dialog_parts.h"
#include "editor/search_history.h"
#include "editor/text_codec.h"

#include "platform/message_box.h"
#include "platform/no_case.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace editor {

namespace {

// The browser's start folder, kept for the run.
QString& BrowseStart()
{
    // The constructor sets this only while it is empty, and Browse replaces it with each folder
    // chosen.
    static QString start;
    return start;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    // The overload with an error code returns false for a path that cannot be examined, where the
    // other one would throw. An empty path gives false too.
    return std::filesystem::exists(path, error);
}

// The browser's start folder, or the nearest one above it where it is gone
// since: a start that no longer exists would be offered as a name to choose.
QString ExistingBrowseStart()
{
    std::filesystem::path start = BrowseStart().toStdString();
    std::error_code error;
    // With only /a left of /a/b/c, this goes to /a/b and then stops at /a. The root has no
    // relative part and ends the loop; it is its own parent, so without that test a missing drive
    // would loop forever. An empty start stays empty.
    while (start.has_relative_path() && !std::filesystem::is_directory(start, error))
        start = start.parent_path();
    return QString::fromStdString(start.string());
}

// The reverse of the encoding step in OnFind, which turns the list's names back into UTF-8 bytes.
QString FolderName(std::string_view bytes)
{
    return DecodeText(bytes, TextEncoding::Utf8);
}

enum class Picture { New, Delete, Up, Down };

// The list buttons' pictures: a folder with a star, a cross, two arrows.
QIcon ListIcon(Picture picture)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1.2));
    switch (picture) {
    case Picture::New:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(1.5, 5.5, 11, 8));
        p.drawRect(QRectF(1.5, 3.5, 5, 2));
        p.drawLine(QPointF(13, 1), QPointF(13, 7));
        p.drawLine(QPointF(10, 4), QPointF(16, 4));
        break;
    case Picture::Delete:
        p.setPen(QPen(QColor(200, 0, 0), 2.2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Picture::Up:
    case Picture::Down: {
        p.setBrush(QColor(0, 90, 180));
        const bool up = picture == Picture::Up;
        // One outline serves both arrows: the shoulders stay at y 8, and the tip and the shaft's
        // end swap sides. Up has its tip at 2 and its shaft's end at 14, Down the other way round.
        const QPolygonF arrow{{8, up ? 2.0 : 14.0}, {14, 8}, {10, 8}, {10, up ? 14.0 : 2.0},
                              {6, up ? 14.0 : 2.0}, {6, 8}, {2, 8}};
        p.drawPolygon(arrow);
        break;
    }
    }
    return QIcon(pixmap);
}

QToolButton* ListButton(QWidget* parent, Picture picture, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(ListIcon(picture));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CFindInFilesDlg::CFindInFilesDlg(SearchHistories& histories, Options& options, const std::string& text,
                                 const std::string& initialFolder, FolderChooser chooser, QWidget* parent)
    : QDialog(parent), histories_(histories), options_(options), chooser_(std::move(chooser))
{
    setWindowTitle(QStringLiteral("Find in Files"));
    // A caller may pass its own chooser; an empty one falls back to Qt's dialog. Qt returns an
    // empty string on cancel, and the callers of Browse take an empty string to mean just that.
    if (!chooser_) {
        chooser_ = [](QWidget* owner, const QString& start) {
            return QFileDialog::getExistingDirectory(owner, QStringLiteral("Directory name:"), start);
        };
    }
    // The text searches files of both encodings; names are the file system's UTF-8.
    text_ = new HistoryCombo(DetectedEncoding(text), this);
    text_->Fill(histories_.find, text);
    types_ = new HistoryCombo(TextEncoding::Utf8, this);
    // Find stays disabled without a file type, so an empty history is given two patterns to start
    // with.
    if (histories_.type.Empty()) {
        histories_.type.Add("*.asm;*.inc;*.h");
        histories_.type.Add("*.*");
    }
    types_->Fill(histories_.type);
    folder_ = new HistoryCombo(TextEncoding::Utf8, this);
    // This changes the history itself and not just the list on show: folders that are gone are
    // forgotten.
    histories_.folder.RemoveIf([](const std::string& entry) { return !Exists(entry); });
    if (!initialFolder.empty()) {
        const auto& entries = histories_.folder.Entries();
        // Names that differ only in case count as the same folder, so "C:\Src" is not added beside
        // "c:\src".
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const std::string& entry) { return platform::EqualsNoCase(entry, initialFolder); }))
            histories_.folder.Add(initialFolder);
        if (BrowseStart().isEmpty())
            BrowseStart() = FolderName(initialFolder);
    }
    // Has to come after the changes to the folder history above, or the list would show the old
    // entries.
    folder_->Fill(histories_.folder);
    auto* browse = new QPushButton(QStringLiteral("&..."), this);
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);

    wholeWord_ = CheckBox(*this, QStringLiteral("Match &whole word only"), options.wholeWord);
    matchCase_ = CheckBox(*this, QStringLiteral("Match &case"), options.matchCase);
    subfolders_ = CheckBox(*this, QStringLiteral("Look in &subfolders"), options.subfolders);
    pane2_ = CheckBox(*this, QStringLiteral("Output to pane 2"), options.pane2);

    folders_ = new QListWidget(this);
    for (const std::string& entry : histories_.addFolder.Entries())
        folders_->addItem(FolderName(entry));
    auto* add = ListButton(this, Picture::New, QStringLiteral("New"));
    auto* cut = ListButton(this, Picture::Delete, QStringLiteral("Delete (Delete)"));
    auto* up = ListButton(this, Picture::Up, QStringLiteral("Move Item Up (Alt+Up Arrow)"));
    auto* down = ListButton(this, Picture::Down, QStringLiteral("Move Item Down (Alt+Down Arrow)"));

    find_ = new QPushButton(QStringLiteral("&Find"), this);
    find_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    const auto label = [this](const QString& text, QWidget* buddy) { return FieldLabel(*this, text, buddy); };
    grid->addWidget(label(QStringLiteral("Fi&nd what:"), text_), 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("In files/file &types :"), types_), 1, 0);
    grid->addWidget(types_, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("In f&older :"), folder_), 2, 0);
    grid->addWidget(folder_, 2, 1);
    grid->addWidget(browse, 2, 2);
    auto* checks = new QGridLayout;
    checks->addWidget(wholeWord_, 0, 0);
    checks->addWidget(subfolders_, 0, 1);
    checks->addWidget(matchCase_, 1, 0);
    checks->addWidget(pane2_, 1, 1);
    grid->addLayout(checks, 3, 0, 1, 3);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(new QLabel(QStringLiteral("Look in additional folders:"), this), 1);
    for (QToolButton* button : {add, cut, up, down})
        listHead->addWidget(button);
    grid->addLayout(listHead, 4, 0, 1, 3);
    grid->addWidget(folders_, 5, 0, 1, 3);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 6, 1);

    for (HistoryCombo* combo : {text_, types_, folder_})
        connect(combo, &QComboBox::editTextChanged, this, [this] { UpdateFind(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        // A cancelled browse leaves the field alone. A new text fires editTextChanged, so
        // UpdateFind runs without a call here.
        if (const QString folder = Browse(); !folder.isEmpty())
            folder_->setEditText(folder);
    });
    connect(add, &QToolButton::clicked, this, [this] { AddFolder(); });
    connect(cut, &QToolButton::clicked, this, [this] { RemoveFolder(); });
    connect(up, &QToolButton::clicked, this, [this] { MoveFolder(-1); });
    connect(down, &QToolButton::clicked, this, [this] { MoveFolder(1); });
    connect(folders_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ReplaceFolder(folders_->row(item)); });
    const auto listKey = [this](QKeySequence keys, std::function<void()> run) {
        auto* shortcut = new QShortcut(keys, folders_);
        // The shortcuts work only while the list itself has the focus, so Delete still edits text
        // in the fields above.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    listKey(QKeySequence(Qt::Key_Delete), [this] { RemoveFolder(); });
    listKey(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveFolder(-1); });
    listKey(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveFolder(1); });
    connect(find_, &QPushButton::clicked, this, [this] { OnFind(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateFind();
}

// An empty folder is allowed, as Request then takes one from the history, but a folder that is
// filled in has to exist. The disk is therefore asked again on every edit of the three fields.
void CFindInFilesDlg::UpdateFind()
{
    const std::string folder = folder_->Text();
    find_->setEnabled(!text_->Text().empty() && !types_->Text().empty() && (folder.empty() || Exists(folder)));
}

QString CFindInFilesDlg::Browse()
{
    const QString folder = chooser_(this, ExistingBrowseStart());
    // Cancelling keeps the previous start folder.
    if (!folder.isEmpty())
        BrowseStart() = folder;
    return folder;
}

QString CFindInFilesDlg::BrowseNewFolder()
{
    // Asks again until the user cancels or picks a folder that is not in the list yet.
    // MatchFixedString compares whole names without regard to case. After the message, the browser
    // opens at the duplicate just picked, because Browse has already stored it as the start.
    for (;;) {
        const QString folder = Browse();
        if (folder.isEmpty() || folders_->findItems(folder, Qt::MatchFixedString).isEmpty())
            return folder;
        platform::ShowMessage("Duplicate directory specification.", kEditorCaption, platform::kMsgIconWarning);
    }
}

void CFindInFilesDlg::AddFolder()
{
    const QString folder = BrowseNewFolder();
    if (folder.isEmpty())
        return;
    // The new folder goes in before the current row, or at the end if there is none. In a list of
    // three with row 1 current, it becomes row 1 and the old one moves to 2; with no current row
    // it becomes row 3.
    const int row = folders_->currentRow() < 0 ? folders_->count() : folders_->currentRow();
    folders_->insertItem(row, folder);
    folders_->setCurrentRow(row);
}

// The row has to exist, since its item is used without a check; a double click always supplies one
// that does. Cancelling leaves the name as it was.
void CFindInFilesDlg::ReplaceFolder(int row)
{
    const QString folder = BrowseNewFolder();
    if (!folder.isEmpty())
        folders_->item(row)->setText(folder);
}

void CFindInFilesDlg::RemoveFolder()
{
    const int row = folders_->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete folders_->takeItem(row);
    // The row above becomes current, so removing row 2 selects row 1; removing row 0 selects the
    // new first row, if there is one.
    folders_->setCurrentRow(std::max(0, row - 1));
}

// A step of -1 moves the item up and 1 moves it down. Without a current item, or at the end of the
// list in that direction, nothing happens.
void CFindInFilesDlg::MoveFolder(int step)
{
    const int row = folders_->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= folders_->count())
        return;
    // The item is taken out before the insertion, so the target counts in the shortened list.
    // Moving B down in A, B, C leaves A, C and inserts at 2, giving A, C, B.
    folders_->insertItem(to, folders_->takeItem(row));
    folders_->setCurrentRow(to);
}

void CFindInFilesDlg::OnFind()
{
    std::vector<std::string> folders;
    for (int row = 0; row < folders_->count(); ++row)
        folders.push_back(EncodeText(folders_->item(row)->text(), TextEncoding::Utf8));
    // The additional folders and the options are stored before the check below, so they are kept
    // even when that check rejects the dialog.
    histories_.addFolder.Assign(folders);
    options_ = {matchCase_->isChecked(), wholeWord_->isChecked(), subfolders_->isChecked(), pane2_->isChecked()};
    if (text_->Text().empty() || types_->Text().empty())
        return reject();
    histories_.find.Add(text_->Text());
    histories_.type.Add(types_->Text());
    // Request takes its folder from the front of this history, so the field has to be added before
    // the dialog is accepted.
    histories_.folder.Add(folder_->Text());
    accept();
}

FindInFilesRequest CFindInFilesDlg::Request() const
{
    FindInFilesRequest request;
    // The text is given in both encodings because the files searched may be in either.
    request.text = text_->Text(TextEncoding::CodePage936);
    request.textUtf8 = text_->Text(TextEncoding::Utf8);
    // The dialog offers no direction, so the third value is fixed.
    request.options = {options_.matchCase, options_.wholeWord, true};
    request.subfolders = options_.subfolders;
    // An empty folder field searches the folder that heads the history.
    request.folder = histories_.folder.Empty() ? std::string() : histories_.folder.Entries().front();
    request.additional = histories_.addFolder.Entries();
    request.fileTypes = types_->Text();
    return request;
}

bool CFindInFilesDlg::Pane2() const { return options_.pane2; }

} // namespace editor
