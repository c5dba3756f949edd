// Opening and saving a document's file: plain text, or a protected source
// behind its password.
#include "editor/cmedit_doc.h"

#include "editor/document_marks.h"
#include "editor/document_set.h"
#include "editor/line_reader.h"
#include "editor/protected_header.h"
#include "editor/text_file_writer.h"
#include "file_status.h"

#include "assembler/protected_source.h"
#include "platform/no_case.h"
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <random>

namespace editor {

namespace {

constexpr unsigned kQuestionIcon = platform::kMsgIconQuestion;
// What a source may hold: more would take the memory of the machine.
constexpr uint64_t kMostFileBytes = uint64_t{1} << 30;
constexpr unsigned kWarningIcon = platform::kMsgIconWarning;

// Goes by the last four characters in any case; a shorter name is never a protected one.
bool IsProtectedName(std::string_view path)
{
    return path.size() >= 4 && platform::EqualsNoCase(path.substr(path.size() - 4), ".SCR");
}

// A password is not kept beyond the check word made of it.
void Wipe(std::optional<std::string>& text)
{
    if (text)
        std::fill(text->begin(), text->end(), '\0');
    text.reset();
}

// Asks for a new password twice; false when either question was cancelled.
bool AskNewPassword(EditorUi& ui, uint32_t& protectionWord)
{
    for (;;) {
        std::optional<std::string> first = ui.AskPassword("Input new passwords");
        if (!first)
            return false;
        std::optional<std::string> second = ui.AskPassword("Input again");
        if (!second) {
            Wipe(first);
            return false;
        }
        // Case does not count: "abc" and "ABC" pass as equal, and the check word is made from the
        // first.
        const bool equal = platform::EqualsNoCase(*first, *second);
        if (equal)
            protectionWord = PasswordCheckWord(*first);
        Wipe(first);
        Wipe(second);
        if (equal)
            return true;
        ui.Message("The passwords is not equal", kWarningIcon);
    }
}

// The key of a protected file whose header stands at the file's start, the
// password asked when it has one. Answers the protection word: 0 when the
// password was refused or the header gives none.
uint32_t UnlockProtectedFile(EditorUi& ui, std::string_view header, assembler::ProtectedKey& key)
{
    uint32_t protectionWord = ProtectionWordOf(header);
    // Only a real password word leads to a question. kNoPasswordWord goes back unchanged and lets
    // the file open, while 0 goes back as the refusal.
    if (protectionWord != 0 && protectionWord != kNoPasswordWord) {
        std::optional<std::string> password = ui.AskPassword("Input your passwords");
        if (!password || PasswordCheckWord(*password) != protectionWord)
            protectionWord = 0;
        Wipe(password);
    }
    key = assembler::ProtectedKeyOf(header);
    return protectionWord;
}

} // namespace

// Reads the file into local objects and touches the document only after the read succeeded, so a
// refused password, a cancelled read or an error leaves the old text and marks in place.
bool CMEditDoc::OnOpenDocument(const std::string& path)
{
    EditorUi& ui = set_.Ui();
    const std::string cantOpen = "Can't open the file " + path;
    platform::FilePtr file = platform::OpenRegularFile(path);
    if (!file) {
        ui.Message(cantOpen, kQuestionIcon);
        return false;
    }
    struct stat status {};
    // When the size cannot be had it counts as 0, which passes the limit below.
    const uint64_t fileBytes = fstat(fileno(file.get()), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
    if (fileBytes > kMostFileBytes) {
        ui.Message("The file " + path + " is too large to open: more than 1 GB.", kWarningIcon);
        return false;
    }
    uint32_t protectionWord = 0;
    assembler::ProtectedKey key{};
    if (IsProtectedName(path)) {
        std::string header(assembler::kProtectedHeaderSize, '\0');
        // Cut to the bytes really read, so a file shorter than a header is not judged by padding.
        header.resize(std::fread(header.data(), 1, header.size(), file.get()));
        if (assembler::HasProtectedHeader(header)) {
            protectionWord = UnlockProtectedFile(ui, header, key);
            if (protectionWord == 0) {
                ui.Message("Can't open the security file '" + path + "'", kQuestionIcon);
                return false;
            }
        } else {
            // Without a header these bytes are ordinary text, so reading starts over from the
            // first one.
            std::rewind(file.get());
        }
    }
    // The read, the line split and the numbering may run on another thread:
    // they fill only these, which the document takes over (a move, nothing
    // per line or block) once the work is done.
    LineStore lines(blockLines_);
    EncodingDetector encoding;
    bool read = false;
    const bool finished = ui.RunFileWork("Opening " + path, fileBytes, [&](const WorkProgress& progress) {
        read = ReadTextFileLines(
            file.get(), protectionWord ? &key : nullptr, assembler::kProtectedHeaderSize,
            [&lines, &encoding](std::string_view line) {
                encoding.Feed(line);
                lines.AppendLine(line);
            },
            progress);
        if (!read)
            return;
        // An empty file still gives a document of one line.
        if (lines.LineCount() == 0)
            lines.AppendLine({});
        lines.Shrink();
        lines.RenumberLines();
    });
    file.reset();
    // Ends without a message, unlike a failed read below.
    if (!finished)
        return false;
    if (!read) {
        ui.Message(cantOpen, kQuestionIcon);
        return false;
    }

    // A document that already holds lines counts as reloaded. Its marks are taken off while the
    // old lines still exist, which returns the file's breakpoints to their saved lines before
    // RemarkDocument places them again.
    const bool reload = lines_.LineCount() > 0;
    if (reload)
        ClearDocumentMarks(*this, path);
    ReleaseAllSlots();
    encoding_ = encoding.Result();
    Replace(std::move(lines));
    lexes_ = true;
    protectionWord_ = protectionWord;
    fileStamp_ = StampOf(path);
    declinedStamp_ = {};
    // Set before UpdateModifiedState, which makes the title from it.
    path_ = path;
    UpdateModifiedState(reload ? kReloaded : kFirstOpen);
    sourceIndex_ = set_.Assembler().FindSourceFileIndex(path);
    nextLineNumber_ = lines_.LineCount() + 1; // the work numbered the lines
    RemarkDocument(*this, path);
    if (reload)
        set_.Breakpoints().RaiseBreakpointsUnbound();
    NotifyRepaint();
    return true;
}

// Writes the file, then brings marks, undo and line numbers to the saved state. path_ is left
// alone here; DoSave changes it afterwards.
bool CMEditDoc::OnSaveDocument(const std::string& path)
{
    EditorUi& ui = set_.Ui();
    if (!MayOverwrite(path))
        return false;
    // The word from opening or the last save is used again, so a password is asked only when a
    // protected name has none yet. Other names get no header, and the word becomes 0.
    uint32_t protectionWord = IsProtectedName(path) ? protectionWord_ : 0;
    if (IsProtectedName(path) && protectionWord == 0 && !AskNewPassword(ui, protectionWord))
        return false;
    std::string header;
    if (protectionWord != 0) {
        std::random_device device;
        std::mt19937 random(device());
        header = MakeProtectedHeader(protectionWord, random);
    }
    // A failed write returns before anything in the document changed, so it stays modified.
    if (std::string error; !WriteTextLines(path, lines_, header, &error)) {
        ui.Message(error, kWarningIcon);
        return false;
    }
    protectionWord_ = protectionWord;
    // Without build information the index stays what it was.
    if (set_.Assembler().HasBuildInformation())
        sourceIndex_ = set_.Assembler().FindSourceFileIndex(path);
    UpdateModifiedState(InProject() ? kSavedInProject : kSavedOutsideProject);
    // Under the same name the marks give their present lines back as the saved ones. Under a new
    // name the old file's breakpoints return to their saved lines, and the document shows the
    // marks of the new file.
    if (platform::EqualsNoCase(path, path_)) {
        WriteBackLineMarks(*this, path);
    } else {
        ClearDocumentMarks(*this, path_);
        RemarkDocument(*this, path);
        NotifyRepaint();
    }
    undo_.MarkSaved();
    // Must follow WriteBackLineMarks, which needs the numbers of the previous save to map old
    // lines to new ones.
    RenumberLines();
    fileStamp_ = StampOf(path);
    declinedStamp_ = {};
    return true;
}

bool CMEditDoc::DoSave(const std::string& path)
{
    if (!OnSaveDocument(path))
        return false;
    // Changed only after the save, because OnSaveDocument compares the new path with the old one.
    if (path != path_) {
        path_ = path;
        UpdateModifiedState(kTitleOnly);
    }
    return true;
}

// Saves under the present path, or asks for one when there is none. Cancelling a question gives
// false and writes nothing.
bool CMEditDoc::DoFileSave()
{
    EditorUi& ui = set_.Ui();
    std::string path = path_;
    if (path.empty()) {
        std::optional<std::string> chosen = ui.AskSaveFileName(ProposedFileName());
        if (!chosen)
            return false;
        path = *chosen;
    }
    // Repeats until the name is not that of a read-only file; a file that does not exist yet
    // passes. The first message can be cancelled, later ones only lead back to the file question.
    for (bool asked = false; IsReadOnlyFile(path); asked = true) {
        if (!asked) {
            if (ui.Message(path + "\n\nThe file is read-only. You must save to a different filename.",
                           platform::kMsgOkCancel | kWarningIcon) == platform::kAnswerCancel)
                return false;
        } else {
            ui.Message(path + "\nThe file exists and is read-only.\nPlease use a different name.", kWarningIcon);
        }
        std::optional<std::string> chosen = ui.AskSaveFileName(path);
        if (!chosen)
            return false;
        path = *chosen;
    }
    return DoSave(path);
}

} // namespace editor
