// The documents of a build without a window: the one file the run has
// "open", focused, of the kind its window would have been (a Lu source, a
// ROM image, or an assembly source for any other name). Nothing in it is
// ever modified, so nothing is saved.
#pragma once

#include "build_commands/build_hosts.h"

#include <optional>
#include <string>

namespace shell {

class BatchDocuments : public OpenDocuments {
public:
    enum class Kind { Assembly, Lu, RomImage };

    // The kind of window a file opens in.
    static Kind KindOf(const std::string& path);
    // False, with the editor's message, when the file does not open for reading.
    bool Open(const std::string& fullPath);
    void Close() { open_.reset(); }
    // The open file's kind; nothing when none is open.
    std::optional<Kind> OpenKind() const;
    const std::string& OpenPath() const { return *open_; }

    void ForEachDocument(const std::function<void(const Document&)>& visit) override;
    bool AnyWindowOpen() override { return open_.has_value(); }
    std::optional<std::string> FocusedDocumentPath() override { return open_; }
    std::string SaveFocusedAsmDoc() override;
    std::string OpenLuSourceInAsm() override;

private:
    std::optional<std::string> open_;
};

} // namespace shell
