// CEmptyDoc: the document of the output template. It holds nothing: opening
// succeeds without reading any file, the path only becomes the title (no
// file path, no recent-file entry), and it stores nothing.
#pragma once

#include <string>
#include <string_view>

namespace dormant {

class CEmptyDoc {
public:
    bool OnNewDocument() { return true; }
    bool OnOpenDocument(std::string_view) { return true; }
    void SetPathName(std::string_view path) { title_ = path; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetPathName() const { return pathName_; } // always empty

private:
    std::string title_;
    std::string pathName_;
};

} // namespace dormant
