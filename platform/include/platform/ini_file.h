// INI files with private-profile semantics: sections and keys match without
// regard to case, the first match wins, values are trimmed, a missing file or
// key gives the default. Every read goes to the file afresh, so an edit made
// by another program between two reads is seen. A write rewrites only the
// line it changes (atomically) and keeps the file's line ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    bool Exists() const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    // Leading decimal digits of the value (with an optional sign), as the
    // private-profile integer read does; the default when the key is absent.
    long ReadInt(std::string_view section, std::string_view key, long defaultValue) const;
    // Every key=value line of the first matching section, in file order; a
    // line without '=' comes as an empty key with the line as its value.
    // Blank lines and ';' comments are left out.
    std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;

    // Each write answers false when the file could not be written, and
    // refuses (false, file untouched) a section, key or value that would
    // break the line structure: line breaks, ']' in a section, '=' in a key.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    std::filesystem::path path_;
};

} // namespace platform
