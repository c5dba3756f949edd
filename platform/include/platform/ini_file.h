// INI files with private-profile semantics: sections and keys match without
// regard to case, the first match wins, values are trimmed and a value in a
// pair of quotes is read without them, a missing file or key gives the
// default. A file is parsed once and its parse shared by every read while
// the file stays as it was, so an edit made by another program between two
// reads is seen; a reader of many keys takes one IniSnapshot, which holds
// one state of the file. A write rewrites only the lines it changes, in one
// atomic replacement of the file, and keeps the file's line ends.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using IniEntries = std::vector<std::pair<std::string, std::string>>;

// The file as it was read once, indexed for lookups. Only regular files are
// read; anything else reads as a missing file.
class IniSnapshot {
public:
    explicit IniSnapshot(const std::filesystem::path& path);

    bool Exists() const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    // Leading decimal digits of the value (with an optional sign), as the
    // private-profile integer read does; the default when the key is absent.
    long ReadInt(std::string_view section, std::string_view key, long defaultValue) const;
    // Every key=value line of the first matching section, in file order and
    // as written (quotes kept); a line without '=' comes as an empty key with
    // the line as its value. Blank lines and ';' comments are left out.
    IniEntries ReadSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;
    // The same reads as views into the snapshot's text, for readers of very
    // many sections: valid while the snapshot, or a copy of it, lives.
    std::vector<std::string_view> SectionNameViews() const;
    std::string_view ReadStringView(std::string_view section, std::string_view key) const;
    // The line of the file (counted from 1) that a read of the key takes;
    // nothing when the key is absent.
    std::optional<size_t> KeyLine(std::string_view section, std::string_view key) const;

    struct Parsed; // the lines and their index; defined with the reader

private:
    std::shared_ptr<const Parsed> parsed_;
};

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    bool Exists() const;
    IniSnapshot Snapshot() const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    long ReadInt(std::string_view section, std::string_view key, long defaultValue) const;
    IniEntries ReadSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;

    // Each write answers false when the file could not be written (LastError
    // says why; a read-only file is refused) and refuses (false, file
    // untouched) a section, key or value that would break the line
    // structure: line breaks, ']' in a section, '=' in a key.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    // Each section's lines become exactly its entries (an entry with an
    // empty key is written as its value alone), all sections in one
    // replacement of the file, so that a failure leaves the old file whole.
    // A section keeps its place (and its header line); one without entries
    // is removed, but for its header when a later section of the same name
    // would otherwise be read in its place; a new one is appended.
    bool ReplaceSections(const std::vector<std::pair<std::string, IniEntries>>& sections);
    bool ReplaceSection(std::string_view section, const IniEntries& entries);
    const std::string& LastError() const { return lastError_; }

private:
    bool Refuse();

    std::filesystem::path path_;
    std::string lastError_;
};

} // namespace platform
