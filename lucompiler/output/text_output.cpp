#include "output/text_output.h"
#include "output/line_end_conversion.h"
#include "output/line_end_count.h"
#include "output/old_file_pages.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace lubrik {

long TextOutput::LineEnds() const
{
    assert(countsLineEnds_);
    CountUpTo(next_);
    return lineEnds_;
}

void TextOutput::WriteCountedThrough(std::string_view bytes, long lineEnds)
{
    if (!countsLineEnds_) {
        Write(bytes);
        return;
    }
    // The bytes before are counted first, so that the count can pass the text by.
    if (bytes.size() > static_cast<size_t>(end_ - next_))
        Flush();
    else
        CountUpTo(next_);
    if (bytes.size() <= static_cast<size_t>(end_ - next_)) {
        next_ = std::copy(bytes.begin(), bytes.end(), next_);
        counted_ = next_;
    } else {
        Take(bytes);
    }
    lineEnds_ += lineEnds;
}

void TextOutput::SetBuffer(char* storage, size_t size)
{
    begin_ = next_ = storage;
    end_ = storage + size;
    counted_ = storage;
}

void TextOutput::Flush()
{
    if (next_ == begin_)
        return;
    if (countsLineEnds_)
        CountUpTo(next_);
    Take(std::string_view(begin_, static_cast<size_t>(next_ - begin_)));
    next_ = begin_;
    counted_ = begin_;
}

void TextOutput::WriteThrough(std::string_view bytes)
{
    Flush();
    if (bytes.size() <= static_cast<size_t>(end_ - next_)) {
        next_ = std::copy(bytes.begin(), bytes.end(), next_);
        return;
    }
    if (countsLineEnds_)
        lineEnds_ += CountLineEnds(bytes.data(), bytes.data() + bytes.size());
    Take(bytes);
}

void TextOutput::CountUpTo(const char* end) const
{
    // Read ahead no further than the page of the last byte written: a page of
    // the buffer not written yet would be mapped for the reading, and its
    // first write would then cost every processor of the program a flush.
    constexpr uintptr_t kPageSize = 4096;
    const auto pageEnd = reinterpret_cast<const char*>(((reinterpret_cast<uintptr_t>(end) - 1) | (kPageSize - 1)) + 1);
    lineEnds_ += CountLineEndsWithin(counted_, end, std::min<const char*>(end_, pageEnd));
    counted_ = end;
}

CrLfFileOutput::CrLfFileOutput(const std::filesystem::path& path, LineEndCount count, LineEndForm form)
    : TextOutput(count), path_(path), writer_(std::make_unique<platform::AtomicFileWriter>(path))
{
    if (!writer_->IsOpen()) {
        NoteFailure();
        return; // no buffer: every write passes through, its line ends counted if kept
    }
    if (form == LineEndForm::kLf)
        converted_ = std::make_unique_for_overwrite<char[]>(ConvertedRoom(kPieceSize));
    thread_ = std::make_unique<WritingThread>(
        kBufferSize, [this](std::string_view bytes) { Store(bytes); }, [this] { Settle(); });
    buffer_ = thread_->FreeBuffer();
    SetBuffer(buffer_, kBufferSize);
    std::error_code noOldFile;
    const uintmax_t oldSize = std::filesystem::file_size(path_, noOldFile);
    if (!noOldFile && oldSize > kBufferSize) {
        try {
            pageDropper_ = std::jthread([this] { DropCachedPages(path_); });
        } catch (const std::system_error&) {
            // the rename frees them then
        }
    }
}

CrLfFileOutput::~CrLfFileOutput() = default;

void CrLfFileOutput::NoteFailure()
{
    // The writer names its temporary file; the reason behind it is what a user needs.
    const std::string& error = writer_->Error();
    size_t separator = error.rfind(": ");
    failure_ = separator == std::string::npos ? error : error.substr(separator + 2);
}

void CrLfFileOutput::Take(std::string_view bytes)
{
    if (!IsOpen())
        return;
    if (bytes.data() == buffer_) {
        // The full buffer goes over as it is; the text goes on in another.
        thread_->HandOver(buffer_, bytes.size());
        buffer_ = thread_->FreeBuffer();
        SetBuffer(buffer_, kBufferSize);
        return;
    }
    // A write larger than the buffer goes over in copies of a buffer each.
    while (!bytes.empty()) {
        const size_t size = std::min(bytes.size(), kBufferSize);
        char* copy = thread_->FreeBuffer();
        std::memcpy(copy, bytes.data(), size);
        thread_->HandOver(copy, size);
        bytes.remove_prefix(size);
    }
}

void CrLfFileOutput::Store(std::string_view bytes)
{
    while (!bytes.empty()) {
        std::string_view piece = bytes.substr(0, kPieceSize);
        bytes.remove_prefix(piece.size());
        if (converted_) {
            const char byteBefore = lastByte_;
            lastByte_ = piece.back();
            piece = {converted_.get(), ConvertLineEnds(piece, byteBefore, converted_.get())};
        }
        writer_->Write(piece);
        unsentBytes_ += piece.size();
    }
    if (unsentBytes_ >= kWritebackBytes) {
        writer_->StartWriteback();
        unsentBytes_ = 0;
    }
}

void CrLfFileOutput::Settle()
{
    if (pageDropper_.joinable())
        pageDropper_.join(); // before the path names the new file
    if (replaceWhenWritten_)
        replaced_ = writer_->Commit();
    else
        writer_->Sync();
}

void CrLfFileOutput::Finish()
{
    if (!IsOpen())
        return;
    Flush();
    thread_->Finish();
}

void CrLfFileOutput::FinishAndReplace()
{
    if (!IsOpen())
        return;
    replaceWhenWritten_ = true;
    Finish();
}

bool CrLfFileOutput::Close()
{
    if (!IsOpen())
        return false;
    Finish();
    thread_->Wait();
    const bool replaced = replaceWhenWritten_ ? replaced_ : writer_->Commit();
    if (!replaced)
        NoteFailure();
    thread_.reset();
    writer_.reset();
    return replaced;
}

LuTextSink AsTextSink(TextOutput& output)
{
    return LuTextSink{&output, [](void* context, const char* bytes, size_t length) {
                          static_cast<TextOutput*>(context)->Write(std::string_view(bytes, length));
                      }};
}

} // namespace lubrik
