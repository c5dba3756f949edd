// CViewDoc and CQuasmDoc: documents that keep nothing of their own. Their
// file is what their first view makes of it: an open hands the file's bytes
// to that view, a save writes the bytes it gives (CQuasmDoc's view is a
// CQuasmView, which takes them as raw text). Nothing in the program
// creates them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dormant {

// A view that a CViewDoc's file goes through.
class ArchiveView {
public:
    virtual ~ArchiveView() = default;
    virtual void LoadArchive(std::string_view bytes) = 0;
    virtual std::string StoreArchive() const = 0;
};

class CViewDoc {
public:
    // The views in the order they were added; a view removes itself before it goes.
    void AddView(ArchiveView& view) { views_.push_back(&view); }
    void RemoveView(ArchiveView& view) { std::erase(views_, &view); }

    // False without a view, and, with the view untouched, when the file is
    // no regular file that reads ("Failed to open file (%s).").
    bool OnOpenDocument(const std::filesystem::path& path);
    // False without a view, and, with the old file kept, when the write
    // failed (the reason is said).
    bool OnSaveDocument(const std::filesystem::path& path);

private:
    std::vector<ArchiveView*> views_;
};

// The edit view's document: a CViewDoc whose first view is a CQuasmView.
using CQuasmDoc = CViewDoc;

} // namespace dormant
