// The download of a ROM image: whole frames in one transfer, the rest word
// by word, the compare status, and what a failure does.
#include "ice_link_fixture.h"

#include "paths/app_message.h"

namespace debugger {
namespace {

using testing_pelcon::Line;

// Downloads word lists of chosen lengths and compares the transfers, the progress calls and the
// words read back with what is expected. The lengths sit around the 31-word frame: 31 fills one,
// 30 fills none, 40 needs both ways of sending. The words count up from 0x0201, so that their two
// bytes differ at the start and a swap shows. The failure tests build their own fixture, as each
// needs its own configuration.
std::vector<uint16_t> Words(size_t count)
{
    std::vector<uint16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<uint16_t>(0x201 + i);
    return words;
}

// The transfers between the download's setting-up and its status read.
std::vector<std::string> DownloadTransfers(const std::vector<std::string>& transfers)
{
    // Register 0x11, reversed to 0x88, set to address 0. The first match counts, since the reset
    // after the download writes the same frame again.
    const std::string address = Line('W', 7, {0x03, 0x04, 0x04, 0x88, 0x00, 0x00, 0x00});
    const std::string status = Line('W', 64, {0x03, 0x01, 0x01, 0x09}); // read 0x90
    auto from = std::find(transfers.begin(), transfers.end(), address);
    auto to = std::find(from, transfers.end(), status);
    // Without the address frame the result is empty, and from + 1 is not formed past the end.
    return from == transfers.end() ? std::vector<std::string>{} : std::vector<std::string>(from + 1, to);
}

class IceDownloadTest : public ::testing::Test, public IceLinkFixture {};

TEST_F(IceDownloadTest, ThirtyOneWordsAreOneFrame)
{
    const std::vector<uint16_t> words = Words(31);
    ASSERT_TRUE(link.DownloadCode(words.data(), words.size()));
    // The frame code and 31 words of 2 bytes make 1 + 62 = 63 bytes; the frame is padded to 64.
    std::vector<uint8_t> frame = {0x06};
    for (uint16_t word : words) {
        frame.push_back(ReverseBits(uint8_t(word >> 8)));
        frame.push_back(ReverseBits(uint8_t(word)));
    }
    EXPECT_EQ(DownloadTransfers(TransfersAfter(0)), (std::vector<std::string>{Line('W', 64, frame)}));
    EXPECT_EQ(runWindow.calls, (std::vector<std::string>{"begin 64", "end"}));
    std::vector<uint16_t> read(31);
    ASSERT_TRUE(link.ReadRomBlock(0, read.data(), 31));
    EXPECT_EQ(read, words);
}

TEST_F(IceDownloadTest, ThirtyWordsGoOneByOneAfterAnEmptyTransfer)
{
    const std::vector<uint16_t> words = Words(30);
    ASSERT_TRUE(link.DownloadCode(words.data(), words.size()));
    // 30 / 31 gives 0 frames, yet the frame transfer still goes out with length 0. Progress counts
    // frame bytes alone, hence "begin 0" below.
    std::vector<std::string> expected = {Line('W', 0, {})};
    for (uint16_t word : words)
        expected.push_back(Line('W', 6, {0x03, 0x03, 0x03, 0x48, ReverseBits(uint8_t(word >> 8)), ReverseBits(uint8_t(word))}));
    EXPECT_EQ(DownloadTransfers(TransfersAfter(0)), expected);
    EXPECT_EQ(runWindow.calls, (std::vector<std::string>{"begin 0", "end"}));
    std::vector<uint16_t> read(30);
    ASSERT_TRUE(link.ReadRomBlock(0, read.data(), 30));
    EXPECT_EQ(read, words);
}

TEST(IceDownloadFailure, AFailedTransferFailsTheDownload)
{
    // The first prefix fails the frame transfer, the second the first of the single words.
    // Progress must end in both cases.
    for (const char* failing : {"06", "03 03 03 48"}) {
        IceLinkFixture ice(std::string("[Device0]\nFailWrite=") + failing + "\n");
        const std::vector<uint16_t> words = Words(40); // one frame and 9 words
        EXPECT_FALSE(ice.link.DownloadCode(words.data(), words.size())) << failing;
        EXPECT_EQ(ice.link.LastError(), "Download Internal SRAM Fail!!!");
        EXPECT_EQ(ice.runWindow.calls, (std::vector<std::string>{"begin 64", "end"}));
    }
}

TEST(IceDownloadFailure, ACompareErrorIsSaidAndFailsTheDownload)
{
    IceLinkFixture ice("[Device0]\nCompareError=1\n");
    const std::vector<uint16_t> words = Words(31);
    EXPECT_FALSE(ice.link.DownloadCode(words.data(), words.size()));
    // The second download shows that the count belongs to the link and goes on from one download
    // to the next.
    EXPECT_FALSE(ice.link.DownloadCode(words.data(), words.size()));
    EXPECT_EQ(ice.messages->Texts(), (std::vector<std::string>{"Download Compare Error! , Download Times : 1",
                                                               "Download Compare Error! , Download Times : 2"}));
    EXPECT_EQ(ice.messages->Messages()[0].style, platform::kMsgIconInformation);
    EXPECT_EQ(ice.runWindow.calls, (std::vector<std::string>{"begin 64", "end", "begin 64", "end"}));
}

} // namespace
} // namespace debugger
