// "CmdList.cfg" in the program folder: commands that the installation adds,
// each with the assembly text it stands for. Read once per compile.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lubrik {

class TextOutput;

class CommandListFile {
public:
    // Reads the file's bytes; lines are `name, text ; comment`.
    void Parse(std::string_view bytes);
    void MarkMissing() { loaded_ = true; }
    bool Loaded() const { return loaded_; }
    bool Opened() const { return opened_; }

    enum class Match { Found, NotListed, Malformed };
    // The first line whose name equals `name` without regard to case. A line
    // without a comma before it makes the file Malformed for that name.
    Match Find(std::string_view name, const std::string** text) const;

private:
    void ParseLine(std::string_view line);

    bool loaded_ = false;
    bool opened_ = false;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, size_t> firstByName_; // folded name -> entry
    // The first bytes of the folded names: most kind-32 codes asked for
    // (expressions, fixed commands) begin with none of them.
    std::array<bool, 256> firstBytes_{};
    size_t firstMalformed_ = static_cast<size_t>(-1);      // entries before the first bad line
};

// The last encoder of the command series: 32 and the command text.
int EncodeCmdListCommand(int line, std::string_view text, std::string& code);
// Writes the text of a command accepted from the file; 1 when written.
int EmitCmdListCommand(std::string_view encoded, TextOutput& out);

} // namespace lubrik
