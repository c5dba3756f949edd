// The code generator's stand-in: copies tollen.txt from its own folder into
// the editor's shared-memory map and exits. See README.txt beside it.
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr const char* kMapName = "/VRL_MMFSharedData";
constexpr std::size_t kMapSize = 4096;

} // namespace

int main()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return 1;
    std::ifstream in(self.parent_path() / "tollen.txt", std::ios::binary);
    if (!in)
        return 0;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.resize(std::min(text.size(), kMapSize - 1));

    const int fd = shm_open(kMapName, O_RDWR, 0);
    if (fd < 0)
        return 1;
    void* view = mmap(nullptr, kMapSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (view == MAP_FAILED)
        return 1;
    auto* map = static_cast<char*>(view);
    std::memcpy(map, text.data(), text.size());
    map[text.size()] = '\0';
    munmap(view, kMapSize);
    return 0;
}
