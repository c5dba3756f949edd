/*
 * Writes a document's lines to disk with CR LF between them, through a writer whose result counts
 * only once it is committed. A non-empty header goes out first as it is and supplies the key with
 * which the text after it is scrambled, piece by piece.
 */
#include "editor/text_file_writer.h"

#include "assembler/protected_source.h"
#include "platform/atomic_file.h"

#include <optional>

namespace editor {

namespace {

constexpr size_t kPieceBytes = 65536;

// Collects bytes into pieces and writes each, scrambled when there is a key.
class PieceWriter {
public:
    PieceWriter(platform::AtomicFileWriter& file, std::optional<assembler::ProtectedKey> key, size_t offset)
        : file_(file), key_(key), offset_(offset)
    {
        piece_.reserve(kPieceBytes);
    }

    void Append(std::string_view bytes)
    {
        // The text is copied here, so scrambling in place does not touch the document. A piece may
        // grow past kPieceBytes, since a line is added whole.
        piece_.append(bytes);
        if (piece_.size() >= kPieceBytes)
            Flush();
    }

    bool Flush()
    {
        if (key_)
            assembler::ScrambleProtectedBytes(piece_, offset_, *key_);
        // Scrambling depends on the position in the file, so the offset starts behind the header
        // and moves on by each piece's size.
        offset_ += piece_.size();
        // The result is kept in ok_ because Append drops what Flush returns; one failed piece
        // makes the last Flush report failure.
        ok_ = file_.Write(piece_) && ok_;
        piece_.clear();
        return ok_;
    }

private:
    platform::AtomicFileWriter& file_;
    std::optional<assembler::ProtectedKey> key_;
    size_t offset_;
    std::string piece_;
    bool ok_ = true;
};

} // namespace

bool WriteTextLines(const std::filesystem::path& path, const LineStore& lines, std::string_view header,
                    std::string* error)
{
    platform::AtomicFileWriter file(path);
    std::optional<assembler::ProtectedKey> key;
    if (!header.empty()) {
        file.Write(header);
        key = assembler::ProtectedKeyOf(header);
    }
    PieceWriter writer(file, key, header.size());
    const int count = lines.LineCount();
    for (int i = 0; i < count; ++i) {
        const std::string_view text = lines.Text(i);
        writer.Append(text);
        // The last line gets a line end only when it is empty. Lines "AB" and "" become
        // "AB\r\n\r\n"; without the second CR LF the empty line would be lost on reading.
        if (i + 1 < count || text.empty())
            writer.Append("\r\n");
    }
    // Commit is reached only if the pieces were written.
    const bool ok = writer.Flush() && file.Commit();
    // The writer names the file or folder and the cause; a read-only file's
    // text already says what to do.
    if (!ok && error)
        *error = file.ReadOnly() ? file.Error()
                                 : path.string() + "\n\n" + file.Error() + ". You must save to a different filename.";
    return ok;
}

} // namespace editor
