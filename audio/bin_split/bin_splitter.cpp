/*
 * Cuts a binary image into consecutive parts of a chosen size and returns the story of the run as
 * a log text. BinSplitMain calls Split and writes what it returns, so each way out of Split, early
 * or late, still produces a log. Parts are written one by one as the loop advances, and those
 * written before a failure stay on disk.
 */
#include "bin_split/bin_splitter.h"

#include "files/file_bytes.h"
#include "messages/format.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "qxpcm/voice_file_paths.h"

#include <optional>

namespace vawen {
namespace {

// Nine digits and 26 letters are the one-character endings that BinPartName can give.
constexpr int kMaxParts = 35;

// The digit is a size in Mbit, given here in bytes: 1 Mbit is 0x20000, or 131072. The text must
// match exactly, so "01" is refused.
std::optional<size_t> PartSize(const std::string& digit)
{
    if (digit == "1")
        return 0x20000;
    if (digit == "2")
        return 0x40000;
    if (digit == "4")
        return 0x80000;
    if (digit == "8")
        return 0x100000;
    return std::nullopt;
}

// The report of one run; `Split` fills it, the caller writes it.
std::string Split(const std::vector<std::string>& arguments, const std::filesystem::path& logFolder)
{
    std::string log = "Varlo Tools\nUtility Program for TM37/TM38/TM39/TM3A/TM36 series\nVer 1.0\n" +
                      std::string(57, '=') + "\n";
    // The program's name counts as an argument. With a wrong count the log holds just the banner.
    if (arguments.size() != 3)
        return log;
    const std::string& binPath = arguments[1];
    auto image = ReadFileBytes(platform::ResolveUserPath(binPath, logFolder));
    if (!image)
        return log + Format("Cannot Not find binary file: %s\n", binPath.c_str());
    auto partSize = PartSize(arguments[2]);
    if (!partSize)
        return log + "Cannot identify EPROM type!!\n";
    // An image of exactly one part's size passes and gives a single part.
    if (image->size() < *partSize)
        return log + "Splitting File is not nessary.\nNo file has been generated!!\n";
    size_t at = 0;
    int parts = 0;
    while (at < image->size()) {
        std::string part = BinPartName(binPath, ++parts);
        // The last part holds what is left and is not padded: 0x50000 bytes in parts of 0x20000
        // give two full parts and one of 0x10000.
        size_t size = std::min(*partSize, image->size() - at);
        if (!platform::WriteFileAtomically(platform::ResolveUserPath(part, logFolder),
                                           std::string_view(*image).substr(at, size)))
            return log + Format("Cannot create the file %s !!\n", part.c_str());
        log += Format("%s OK!!\n", part.c_str());
        at += size;
        // An image that ends exactly with part 35 is a success; only bytes left over make it a
        // failure.
        if (parts == kMaxParts && at < image->size())
            return log + "Exceed the Maximum Number 35\nFile Transfer Fail After .bnz\n";
    }
    return log + Format("Transfer OK!! There are %d files.\n", parts);
}

} // namespace

std::string BinPartName(const std::string& binPath, int number)
{
    // Part 9 ends in '9', part 10 in 'a' and part 35 in 'z'. Numbers outside 1 to 35 have no
    // fitting character, and the caller must keep to that range.
    char digit = static_cast<char>(number <= 9 ? '0' + number : 'a' + number - 10);
    return ReplaceFileExtension(binPath, std::string(".bn") + digit);
}

void BinSplitMain(const std::vector<std::string>& arguments, const std::filesystem::path& logFolder)
{
    // The report is all the user sees of a run: a log that can't be written
    // leaves only the parts behind.
    platform::WriteFileAtomically(platform::ResolveUserPath("Error#XO.log", logFolder), ToCrLf(Split(arguments, logFolder)));
}

} // namespace vawen
