/*
 * Cuts text into lines at CR, LF or CR LF and hands each line to a sink without its line end. A
 * file is read in chunks that pass through a splitter, which carries an unfinished line from one
 * chunk to the next. A block already in memory is cut in place, with NULs written over its line
 * ends. Either way, text that closes with a line end yields no empty last line.
 */
#include "editor/line_reader.h"

#include <string>

namespace editor {

namespace {

// Splits one piece of text after another; a line may run over pieces, and a
// CR that ends one piece swallows an LF that starts the next.
class LineSplitter {
public:
    explicit LineSplitter(const LineSink& sink) : sink_(sink) {}

    void Feed(std::string_view piece)
    {
        size_t i = 0;
        if (afterCr_ && !piece.empty() && piece[0] == '\n')
            i = 1;
        afterCr_ = false;
        size_t lineStart = i;
        for (; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c != '\r' && c != '\n')
                continue;
            Emit(piece.substr(lineStart, i - lineStart));
            if (c == '\r') {
                if (i + 1 == piece.size())
                    afterCr_ = true;
                else if (piece[i + 1] == '\n')
                    ++i;
            }
            lineStart = i + 1;
        }
        carry_.append(piece.substr(lineStart));
    }

    void Finish()
    {
        if (!carry_.empty())
            sink_(carry_);
        carry_.clear();
    }

private:
    void Emit(std::string_view tail)
    {
        if (carry_.empty()) {
            sink_(tail);
            return;
        }
        carry_.append(tail);
        sink_(carry_);
        carry_.clear();
    }

    // Held by reference, so the sink must outlive the splitter.
    const LineSink& sink_;
    std::string carry_;
    bool afterCr_ = false;
};

} // namespace

bool ReadTextFileLines(std::FILE* file, const assembler::ProtectedKey* key, uint64_t position,
                       const LineSink& sink, const ReadProgress& progress)
{
    LineSplitter splitter(sink);
    uint64_t bytesRead = 0;
    std::string chunk(kLineReadChunk, '\0');
    for (;;) {
        chunk.resize(kLineReadChunk);
        const size_t got = std::fread(chunk.data(), 1, kLineReadChunk, file);
        chunk.resize(got);
        // The key is applied at the chunk's own start, so position moves on only afterwards.
        if (key)
            assembler::ScrambleProtectedBytes(chunk, position, *key);
        position += got;
        splitter.Feed(chunk);
        bytesRead += got;
        if (progress && !progress(bytesRead))
            return false;
        // A short read means the end or an error. ferror tells which, and after an error the
        // carried line is not delivered.
        if (got < kLineReadChunk)
            break;
    }
    if (std::ferror(file))
        return false;
    splitter.Finish();
    return true;
}

bool ReadTextBlockLines(char* block, size_t size, size_t capacity, const LineSink& sink)
{
    if (size == 0)
        return true;
    // The last NUL goes to block[size], so the buffer must reach at least one byte past the text.
    if (capacity <= size)
        return false;
    size_t lineStart = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = block[i];
        if (c != '\r' && c != '\n')
            continue;
        block[i] = '\0';
        sink(std::string_view(block + lineStart, i - lineStart));
        // Both bytes of a CR LF become NUL: "a\r\nb" gives the lines "a" and "b", not an empty one
        // between them.
        if (c == '\r' && i + 1 < size && block[i + 1] == '\n')
            block[++i] = '\0';
        lineStart = i + 1;
    }
    block[size] = '\0';
    if (lineStart < size)
        sink(std::string_view(block + lineStart, size - lineStart));
    return true;
}

} // namespace editor
