#include "archive/archive_window.h"

#include "platform/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace lubrik {
namespace {

// Large enough for the central directory of an archive of many entries and
// for its search from the end, small enough to cost little per archive.
constexpr uint64_t kWindowSize = 64 * 1024;

class ArchiveWindow {
public:
    ArchiveWindow(platform::FilePtr file, uint64_t size)
        : file_(std::move(file)), size_(size), capacity_(std::min(size, kWindowSize)),
          window_(std::make_unique_for_overwrite<char[]>(capacity_))
    {
    }

    uint64_t Read(char* out, uint64_t count)
    {
        uint64_t done = 0;
        while (done < count && position_ < size_) {
            if (position_ < start_ || position_ >= start_ + filled_) {
                // A read as large as the window goes straight to its place.
                if (count - done >= capacity_) {
                    const uint64_t got = ReadAt(position_, out + done, count - done);
                    position_ += got;
                    done += got;
                    if (got == 0)
                        break;
                    continue;
                }
                Fill();
                if (position_ < start_ || position_ >= start_ + filled_)
                    break; // the file is shorter than it was
            }
            const uint64_t taken = std::min(count - done, start_ + filled_ - position_);
            std::memcpy(out + done, window_.get() + (position_ - start_), taken);
            position_ += taken;
            done += taken;
        }
        return done;
    }

    bool Seek(int64_t base, uint64_t offset)
    {
        // The reader passes a step back as the offset's two's complement.
        const int64_t target = static_cast<int64_t>(static_cast<uint64_t>(base) + offset);
        if (target < 0)
            return false;
        position_ = static_cast<uint64_t>(target);
        return true;
    }

    uint64_t Position() const { return position_; }
    uint64_t Size() const { return size_; }
    bool Failed() const { return failed_; }

private:
    // The window from the position on, or ending at the file's end when
    // that is nearer: searches from the end step backwards.
    void Fill()
    {
        start_ = std::min(position_, size_ - capacity_);
        filled_ = ReadAt(start_, window_.get(), capacity_);
    }

    uint64_t ReadAt(uint64_t at, char* out, uint64_t count)
    {
        uint64_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(::fileno(file_.get()), out + done, count - done, off_t(at + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed_ = true;
            if (got <= 0)
                break;
            done += uint64_t(got);
        }
        return done;
    }

    platform::FilePtr file_;
    uint64_t size_;
    uint64_t capacity_;
    std::unique_ptr<char[]> window_;
    uint64_t start_ = 0;  // the file offset of window_[0]
    uint64_t filled_ = 0; // bytes of the window read
    uint64_t position_ = 0;
    bool failed_ = false;
};

ArchiveWindow& Window(voidpf stream)
{
    return *static_cast<ArchiveWindow*>(stream);
}

voidpf ZCALLBACK Open(voidpf, const void* name, int)
{
    platform::FilePtr file = platform::OpenRegularFile(static_cast<const char*>(name));
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0)
        return nullptr;
    return new ArchiveWindow(std::move(file), uint64_t(status.st_size));
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* out, uLong count)
{
    return uLong(Window(stream).Read(static_cast<char*>(out), count));
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream)
{
    return Window(stream).Position();
}

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    ArchiveWindow& window = Window(stream);
    int64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = int64_t(window.Position());
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = int64_t(window.Size());
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    return window.Seek(base, offset) ? 0 : -1;
}

int ZCALLBACK Close(voidpf, voidpf stream)
{
    delete &Window(stream);
    return 0;
}

int ZCALLBACK Error(voidpf, voidpf stream)
{
    return Window(stream).Failed() ? 1 : 0;
}

} // namespace

zlib_filefunc64_def WindowedArchiveFunctions()
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = Open;
    functions.zread_file = Read;
    functions.zwrite_file = Write;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = Error;
    return functions;
}

} // namespace lubrik
