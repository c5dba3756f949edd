// Downloads of a ROM image into the emulator, followed by a light connect
// (or a free run).
#include "ice/ice_operations.h"

#include "platform/regular_file.h"

namespace debugger {

bool IceOperations::DownloadImage(const uint16_t* words, size_t count, bool runAfter)
{
    if (!link_.DownloadCode(words, count))
        return false;
    state_.fullConnect = false;
    if (runAfter)
        return Run(true);
    Connect(); // its answer is not the download's
    return true;
}

bool IceOperations::DownloadProgram()
{
    const std::vector<uint16_t> image = program_.CodeImage();
    if (!DownloadImage(image.data(), image.size(), false))
        return false;
    run_.usbDeviceChanged = 0;
    return true;
}

bool IceOperations::DownloadFile(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes)
        return false;
    std::vector<uint16_t> words(bytes->size() / 2);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint16_t>(uint8_t((*bytes)[2 * i]) | uint8_t((*bytes)[2 * i + 1]) << 8);
    return DownloadImage(words.data(), words.size(), false);
}

} // namespace debugger
