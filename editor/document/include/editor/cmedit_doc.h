// The document of every source window: its lines, the four edits the views
// make through it, the positions and observers it keeps up to date, its
// undo ring, its file (plain or protected), and its modified state with the
// counters of the document set. Qt-free; GUI thread.
#pragma once

#include "editor/document_observer.h"
#include "editor/file_stamp.h"
#include "editor/line_store.h"
#include "editor/long_line_lexing.h"
#include "editor/settled_lines.h"
#include "editor/text_encoding.h"
#include "editor/text_position.h"
#include "editor/undo_ring.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class DocumentSet;

// The occasions of UpdateModifiedState.
enum ModifiedChange : int {
    kTitleOnly = 0,
    kLeftSavedState = 1,  // an edit, undo or redo leaves the saved state
    kBackToSavedState = 2,
    kSavedInProject = 3,
    kSavedOutsideProject = 4,
    kFirstOpen = 5,
    kClosing = 6,
    kReloaded = 7,
};

inline constexpr int kDefaultTabSize = 8;

class CMEditDoc {
public:
    // Registers with `set`, which must outlive the document. `blockLines`
    // bounds the line store's blocks (tests make them small).
    explicit CMEditDoc(DocumentSet& set, int blockLines = LineStore::kDefaultBlockLines);
    ~CMEditDoc();
    CMEditDoc(const CMEditDoc&) = delete;
    CMEditDoc& operator=(const CMEditDoc&) = delete;

    // The framework's document steps (files in cmedit_doc_files.cpp).
    bool OnNewDocument();
    // Reads the file; on success the document takes the path. On failure
    // the reason was shown and the document is unchanged.
    bool OnOpenDocument(const std::string& path);
    // Writes the file; on failure the reason was shown, the old file is kept
    // and the document stays modified. A file that another program changed
    // since the last load or save is overwritten only when the user agrees.
    bool OnSaveDocument(const std::string& path);
    void OnCloseDocument();
    // Save: a read-only file asks for another name first.
    bool DoFileSave();
    // Saves under `path` and takes it as the document's path.
    bool DoSave(const std::string& path);
    // The title of an untitled document, and the extension that its first
    // save adds to it in the name it proposes.
    void SetTitle(std::string_view title, std::string_view saveExtension = {});
    // The name the save of an untitled document proposes.
    std::string ProposedFileName() const { return titleFallback_ + saveExtension_; }

    const std::string& PathName() const { return path_; }
    // The window title: the file name, " *" while modified.
    const std::string& Title() const { return title_; }
    bool IsModified() const { return modified_; }
    DocumentSet& Set() const { return set_; }

    int LineCount() const { return lines_.LineCount(); }
    // A line with the lexer state it starts in, found by lexing the lines
    // above that were not lexed since an edit or the load.
    EditLine Line(int index) const;
    std::string_view LineText(int index) const { return lines_.Text(index); }
    // Every line, for walks over texts, slots and numbers; the lexer state
    // in their flags may be out of date.
    const LineStore& Lines() const { return lines_; }
    int TabSize() const { return tabSize_; }
    // Changes with every edit of the text and every new text, so that views
    // can keep what they derived from it.
    uint64_t Revision() const { return revision_; }
    // How the bytes form characters: chosen when the file is read (code page
    // 936 for a new document). An output pane decides line by line, since
    // its lines come from files of either kind.
    TextEncoding Encoding() const { return encoding_; }
    TextEncoding LineEncoding(int line) const;

    // The four edits. Registered positions follow them; observers learn the
    // changed lines when the outermost edit group ends.
    void InsertText(TextPosition at, std::string_view bytes); // no line breaks
    void RemoveText(TextPosition at, int count);
    void SplitLine(TextPosition at);
    void JoinLine(int line);
    void BeginEditGroup() { ++groupDepth_; }
    void EndEditGroup();
    class EditGroup {
    public:
        explicit EditGroup(CMEditDoc& document) : document_(document) { document_.BeginEditGroup(); }
        ~EditGroup() { document_.EndEditGroup(); }
        EditGroup(const EditGroup&) = delete;
        EditGroup& operator=(const EditGroup&) = delete;

    private:
        CMEditDoc& document_;
    };

    // Re-lexes `line` and the `added` lines after it. When the state that
    // the next line starts in changes, the lines below are lexed only as they
    // are read, and observers learn that all of them changed.
    void RelexFrom(int line, int added);
    void SetLineFlags(int line, uint32_t flags) { lines_.SetFlags(line, flags); }

    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);
    // A position that must survive edits (another view's caret, a drop
    // position); the caller unregisters it before it goes.
    void RegisterPosition(TextPosition* position);
    void UnregisterPosition(TextPosition* position);
    void NotifyRepaint();

    // Undo. PushUndo and the steps keep the modified state and the counters.
    bool CanUndo() const { return undo_.CanUndo(); }
    bool CanRedo() const { return undo_.CanRedo(); }
    void PushUndo(UndoRecord record);
    // The record an edit may extend (typing); none when the ring is empty or
    // the record lies before the saved state.
    UndoRecord* ExtendableUndoRecord();
    const UndoRecord& StepUndo(); // only while CanUndo
    const UndoRecord& StepRedo(); // only while CanRedo
    void FinishUndoStep();

    void UpdateModifiedState(ModifiedChange change);
    // Numbers the lines 1..n.
    void RenumberLines();
    int NextLineNumber() const { return nextLineNumber_; }

    // An output pane's own lines, measured with the pane's tab width: a
    // pane starts and clears to one empty line; no undo, no modified state.
    void ClearPane(int tabSize);
    void AppendPaneLine(std::string text, int number, uint32_t flags = 0);
    void ExtendLastPaneLine(std::string_view text);
    void RemoveFirstLines(int count);

    // 0 plain text; otherwise the password check word of a protected source.
    uint32_t ProtectionWord() const { return protectionWord_; }
    // The file's index in the last build's source file list, -1 none.
    int SourceIndex() const { return sourceIndex_; }
    void SetSourceIndex(int index) { sourceIndex_ = index; }
    bool InProject() const { return sourceIndex_ != -1; }

    // Reloads the file when another program changed it (asking first when
    // the document is modified). The save's question reads the same record.
    void CheckChangedOutside();

private:
    void Replace(LineStore lines);
    void NoteChange(int first, int oldEnd, int newEnd);
    void NoteEdit(const TextEdit& edit);
    void NoteSourceEdited();
    void ReleaseSlot(uint32_t flags);
    uint32_t StateAfter(int line) const;
    uint32_t StateAfter(int line, std::string_view text, uint32_t startState) const;
    void LexThrough(int line) const;
    void ReleaseAllSlots();
    bool MayOverwrite(const std::string& path);

    DocumentSet& set_;
    int blockLines_;
    // Lines [0, lexedTo_) hold the lexer state they start in; the others
    // get it when read (Line is const to its callers).
    mutable LineStore lines_;
    mutable int lexedTo_ = 0;
    mutable LongLineLexing longLines_; // follows every edit of the lines
    mutable SettledLines settled_;      // at or past lexedTo_
    bool lexes_ = true; // an output pane's lines have no lexer state
    int tabSize_ = 0;
    TextEncoding encoding_ = TextEncoding::CodePage936;
    bool encodingPerLine_ = false;
    uint32_t protectionWord_ = 0;
    int sourceIndex_ = -1;
    int nextLineNumber_ = 0;
    UndoRing undo_;
    std::string path_;
    std::string titleFallback_;
    std::string saveExtension_;
    std::string title_;
    bool modified_ = false;
    FileStamp fileStamp_;     // the file at the last load or save
    FileStamp declinedStamp_; // a change the user chose not to reload

    std::vector<DocumentObserver*> observers_;
    std::vector<TextPosition*> positions_;
    uint64_t revision_ = 0;
    int groupDepth_ = 0;
    bool spanPending_ = false;
    LineSpanChange span_;
};

} // namespace editor
