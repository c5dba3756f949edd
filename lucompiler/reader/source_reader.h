// The prepared lines of a script, with <INCLUDE name> lines replaced by the
// lines of their file, handed on in blocks. The reader touches nothing of
// the compile but its own arena and errors, so that it can run on a thread
// of its own while the sections take the lines.
#pragma once

#include "records/records.h"
#include "records/text_arena.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

class SourceReader {
public:
    struct Error {
        int line;
        std::string text;
    };
    // Takes the lines of a full block, which it may swap for another.
    using BlockSink = std::function<void(std::vector<SourceLine>& block)>;

    // Include files are taken against `baseFolder`. The prepared lines are
    // copied into `kept`: they need not view the text read.
    SourceReader(std::filesystem::path baseFolder, TextArena& kept) : baseFolder_(std::move(baseFolder)), kept_(kept) {}

    // Appends the lines to `block` in order and hands it to `sink` whenever
    // it holds `blockLines` or more; the last lines stay in it.
    void Read(std::string_view text, std::vector<SourceLine>& block, size_t blockLines, const BlockSink& sink);

    // In the order they were found.
    const std::vector<Error>& Errors() const { return errors_; }

private:
    bool PrepareAndCheck(std::string& line, int number, int& column);
    void ReadIncludeLine(std::string_view line, int number, std::vector<SourceLine>& block);

    std::filesystem::path baseFolder_;
    TextArena& kept_;
    std::vector<Error> errors_;
};

} // namespace lubrik
