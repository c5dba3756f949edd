/*
 * Drives the two built encoder libraries through their exported functions alone, the way a caller
 * does. The exports take no handle, so path, marks, words and warnings are state shared by all
 * calls into a loaded library. A run sets marks and path in either order, calls EncProcess, reads
 * the results, calls DecProcess if it needs event codes, and ends with ReleaseResource. The
 * parameterised tests run once for each library, and the last two check the qbit, whose type and
 * range differ between them.
 */
#include "encoder_fixture.h"
#include "hostif/encoder_library_exports.h"
#include "library_fixture.h"

#include <cstring>
#include <filesystem>

namespace {

using namespace encoders_test;

// The 20 exports, looked up by name as the audio library does.
struct DpcmLibrary {
    explicit DpcmLibrary(const char* name) : library(LoadLibrary(name)) {}
    // F is taken on trust, since the lookup goes by name alone: it has to match the real
    // signature. A missing name is recorded as a failure and null is returned, without ending the
    // test.
    template <typename F> F Get(const char* export_) const
    {
        F f = library ? library->Get<F>(export_) : nullptr;
        EXPECT_NE(f, nullptr) << export_;
        return f;
    }
    std::unique_ptr<platform::SharedLibrary> library;
};

class DpcmLibraryTest : public testing::TestWithParam<const char*> {
protected:
    // Clears what an earlier test may have left in the library's shared state.
    void SetUp() override { lib.Get<DpcmReleaseResource>("ReleaseResource")(); }
    void Name(const std::string& bytes)
    {
        // Kept in a member, so the pointer handed over outlives this call.
        path = folder.Write("Voice.wav", bytes).string();
        lib.Get<DpcmSetWaveFilePath>("SetWaveFilePath")(path.c_str());
    }
    bool Encode()
    {
        // The library prints to standard output; the text is swallowed here, so tests that check
        // it call EncProcess themselves.
        testing::internal::CaptureStdout();
        const bool ok = lib.Get<DpcmEncProcess>("EncProcess")() != 0;
        testing::internal::GetCapturedStdout();
        return ok;
    }
    int Error() { return lib.Get<DpcmGetErrorCode>("GetErrorCode")(); }
    std::vector<int16_t> EventCodes()
    {
        int16_t* codes = lib.Get<DpcmGetEventMarkData>("GetEventMarkData")();
        return codes ? std::vector<int16_t>(codes, codes + lib.Get<DpcmGetEventMarkSize>("GetEventMarkSize")())
                     : std::vector<int16_t>{};
    }

    DpcmLibrary lib{GetParam()};
    platform::TemporaryFolder folder;
    std::string path;
};

// Compared as a whole set, so a missing export and an extra visible symbol both fail. Callers look
// the names up as strings, so their spelling is part of the interface.
const std::set<std::string> kDpcmExports = {
    "CheckOverCodecRang", "DecProcess",        "EncProcess",       "GetConvertionData", "GetConvertionQbit",
    "GetConvertionSize",  "GetDecPCMData",     "GetErrorCode",     "GetEventMarkData",  "GetEventMarkSize",
    "GetPCMSize",         "GetVer",            "GetWarningMessage", "GetWarningMsgSize", "ReleaseResource",
    "SetConvertionQbit",  "SetMarkEvent",      "SetPCMSeg",        "SetQ10Seg",         "SetWaveFilePath"};

TEST_P(DpcmLibraryTest, ExportsExactlyTheTwentyNamesAndItsVersion)
{
    EXPECT_EQ(DefinedDynamicSymbols(LibraryPath(GetParam())), kDpcmExports);
    EXPECT_STREQ(lib.Get<DpcmGetVer>("GetVer")(), "verion 1.3.0");
}

TEST_P(DpcmLibraryTest, EncodesInTheCallersOrder)
{
    Name(Wave16(Silence(48)));
    ASSERT_TRUE(Encode());
    EXPECT_EQ(Error(), 0);
    EXPECT_EQ(lib.Get<DpcmCheckOverCodecRang>("CheckOverCodecRang")(), 0);
    ASSERT_EQ(lib.Get<DpcmGetConvertionSize>("GetConvertionSize")(), 48);
    uint16_t* words = lib.Get<DpcmGetConvertionData>("GetConvertionData")();
    EXPECT_EQ(std::vector<uint16_t>(words, words + 48), Repeat(0x8200, 32) + Repeat(0xC201, 15) + Repeat(0xC200, 1));
    EXPECT_EQ(lib.Get<DpcmGetPCMSize>("GetPCMSize")(), 48);
    EXPECT_EQ(lib.Get<DpcmGetWarningMsgSize>("GetWarningMsgSize")(), 0);
    // Without warnings the call answers 0 and must not write to the buffer; the marker text would
    // show if it did.
    char untouched[DPCM_WARNING_BUFFER_SIZE] = "untouched";
    char* buffers[] = {untouched};
    EXPECT_EQ(lib.Get<DpcmGetWarningMessage>("GetWarningMessage")(buffers), 0);
    EXPECT_STREQ(untouched, "untouched");
    lib.Get<DpcmReleaseResource>("ReleaseResource")();
    EXPECT_EQ(lib.Get<DpcmGetConvertionData>("GetConvertionData")(), nullptr);
    EXPECT_EQ(lib.Get<DpcmGetConvertionSize>("GetConvertionSize")(), 0);
}

TEST_P(DpcmLibraryTest, FailuresAnswerTheirErrorCode)
{
    struct {
        const char* what;
        std::string bytes;
        int error;
    } cases[] = {
        {"31 samples", Wave16(Silence(31)), 4},
        {"stereo", Riff(FmtChunk(1, 2, 16) + Chunk("data", SampleBytes(Silence(64)))), 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Name(c.bytes);
        EXPECT_FALSE(Encode());
        EXPECT_EQ(Error(), c.error);
        EXPECT_EQ(lib.Get<DpcmGetConvertionData>("GetConvertionData")(), nullptr);
    }
    // Set directly and not through Name(), which would create the file.
    lib.Get<DpcmSetWaveFilePath>("SetWaveFilePath")((folder.Path() / "missing.wav").c_str());
    EXPECT_FALSE(Encode());
    EXPECT_EQ(Error(), 1);
}

// A RIFF wave keeps its header under any name, headerless samples encode
// like the same samples in a wave, and a file named as a wave must be one.
TEST_P(DpcmLibraryTest, ContentAndNameDecideHowTheInputIsRead)
{
    const std::vector<int16_t> tone = FadingTone(800);
    std::string printed;
    // Releases first, so words of the previous input cannot pass for those of this one. A refused
    // input comes back as an empty vector, with the printed text kept for the caller.
    auto encode = [&](const std::filesystem::path& relative, const std::string& bytes) {
        path = folder.Write(relative, bytes).string();
        lib.Get<DpcmReleaseResource>("ReleaseResource")();
        lib.Get<DpcmSetWaveFilePath>("SetWaveFilePath")(path.c_str());
        testing::internal::CaptureStdout();
        lib.Get<DpcmEncProcess>("EncProcess")();
        printed = testing::internal::GetCapturedStdout();
        const uint16_t* words = lib.Get<DpcmGetConvertionData>("GetConvertionData")();
        return words ? std::vector<uint16_t>(words, words + lib.Get<DpcmGetConvertionSize>("GetConvertionSize")())
                     : std::vector<uint16_t>{};
    };
    const std::vector<uint16_t> fromWave = encode("A.wav", Wave16(tone));
    // An empty reference would let every input below pass by failing in the same way.
    ASSERT_FALSE(fromWave.empty());
    // At 120 characters or more, the full path shows that a long name is not cut short.
    const std::string longPath = DottedPath(120, "Tone.wav");
    ASSERT_GE((folder.Path() / longPath).string().size(), 120u);
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"A.B.wav", Wave16(tone)}, {"tone.raw", SampleBytes(tone)}, {"tone.dat", Wave16(tone)},
             {longPath, Wave16(tone)}}) {
        EXPECT_EQ(encode(name, bytes), fromWave) << name << ": error " << Error();
        EXPECT_EQ(Error(), 0) << name;
    }

    // The checks run in order: the first four bytes, then the form type behind the size. The
    // headerless samples accepted above as tone.raw are refused as take.WAV, so the extension
    // counts in capitals too. The message shows the name with a lower-case ".wav", not the one
    // given.
    struct {
        const char* name;
        std::string bytes;
        int error;
        const char* printed;
    } refused[] = {
        {"TAKE.wav", "RIFX" + Wave16(tone).substr(4), 12, "TAKE.wav is not in RIFF format\n"},
        {"X.wav", "RIFF" + Le32(4) + "AVI ", 13, "X.wav is not in WAVE sound file\n"},
        {"take.WAV", SampleBytes(tone), 12, "take.wav is not in RIFF format\n"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(encode(c.name, c.bytes), std::vector<uint16_t>{}) << c.name;
        EXPECT_EQ(Error(), c.error) << c.name;
        EXPECT_EQ(printed, c.printed) << c.name;
    }
}

TEST_P(DpcmLibraryTest, StereoIsRefusedWithItsText)
{
    Name(Riff(FmtChunk(1, 2, 16) + Chunk("data", SampleBytes(Silence(64)))));
    testing::internal::CaptureStdout();
    EXPECT_EQ(lib.Get<DpcmEncProcess>("EncProcess")(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Only Mono data supported\n");
    EXPECT_EQ(Error(), 16);
}

// Calls to SetMarkEvent append, and a call with null and 0 leaves the list as it is. Marks at 16
// and 48 fall into different segments, so both are coded and decode to 3 and 9 in that order.
TEST_P(DpcmLibraryTest, MarksAddUpAndFailedEncodingsForgetThem)
{
    const EventMark first{16, 3, 0}, second{48, 9, 0};
    lib.Get<DpcmSetMarkEvent>("SetMarkEvent")(&first, 1);
    lib.Get<DpcmSetMarkEvent>("SetMarkEvent")(&second, 1);
    lib.Get<DpcmSetMarkEvent>("SetMarkEvent")(nullptr, 0);
    Name(Wave16(Silence(96)));
    ASSERT_TRUE(Encode());
    EXPECT_EQ(EventCodes(), std::vector<int16_t>{}); // nothing decoded yet
    EXPECT_EQ(lib.Get<DpcmGetEventMarkSize>("GetEventMarkSize")(), 0);
    // Event codes come from decoding the words, not from the marks that were set, so they exist
    // only from here on.
    ASSERT_NE(lib.Get<DpcmDecProcess>("DecProcess")(), 0);
    EXPECT_NE(lib.Get<DpcmGetDecPCMData>("GetDecPCMData")(), nullptr);
    // Every copy stays readable until ReleaseResource.
    int16_t* firstCopy = lib.Get<DpcmGetEventMarkData>("GetEventMarkData")();
    int16_t* secondCopy = lib.Get<DpcmGetEventMarkData>("GetEventMarkData")();
    // Both copies are still held at this point, so equal addresses would mean a shared buffer.
    ASSERT_NE(firstCopy, secondCopy);
    EXPECT_EQ(std::vector<int16_t>(firstCopy, firstCopy + 2), (std::vector<int16_t>{3, 9}));
    EXPECT_EQ(std::vector<int16_t>(secondCopy, secondCopy + 2), (std::vector<int16_t>{3, 9}));
    lib.Get<DpcmReleaseResource>("ReleaseResource")();

    // A failed encoding empties the lists: the next one has no marks.
    lib.Get<DpcmSetMarkEvent>("SetMarkEvent")(&first, 1);
    Name(Wave16(Silence(31)));
    EXPECT_FALSE(Encode());
    Name(Wave16(Silence(96)));
    ASSERT_TRUE(Encode());
    ASSERT_NE(lib.Get<DpcmDecProcess>("DecProcess")(), 0);
    // Decoding has succeeded here, so the empty list means that no mark was coded, unlike the one
    // above that was read before decoding.
    EXPECT_EQ(EventCodes(), std::vector<int16_t>{});
}

TEST_P(DpcmLibraryTest, WarningsAreCopiedIntoTheCallersBuffers)
{
    // Provokes one warning of each kind. The loud last sample breaks the silent ending, and 20 and
    // 25 both lie in the segment from 16 to 31, which takes one mark. The silence warning comes
    // first.
    std::vector<int16_t> samples = Silence(64);
    samples.back() = 4800;
    const EventMark marks[] = {{20, 1, 0}, {25, 2, 0}};
    lib.Get<DpcmSetMarkEvent>("SetMarkEvent")(marks, 2);
    Name(Wave16(samples));
    ASSERT_TRUE(Encode());
    ASSERT_EQ(lib.Get<DpcmGetWarningMsgSize>("GetWarningMsgSize")(), 2);
    // The caller provides one buffer of this size for each message, so the count has to be read
    // before the messages are fetched.
    char first[DPCM_WARNING_BUFFER_SIZE], second[DPCM_WARNING_BUFFER_SIZE];
    char* buffers[] = {first, second};
    EXPECT_EQ(lib.Get<DpcmGetWarningMessage>("GetWarningMessage")(buffers), 1);
    EXPECT_STREQ(first, "Warning:: does not end with silence, it will cause leakage current. Please modify wave "
                        "source with silence ending\n");
    EXPECT_STREQ(second, "Warning:: The mark should keep away beyond 16 samples with others.(e2 not encoded at 25 "
                         "th sample)\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, DpcmLibraryTest, testing::Values("delqo", "telqo"));

// Values outside the range fall back to 5 on both sides; they are not moved to the nearer limit,
// so 11 gives 5 and not 10.
TEST(DelqoLibrary, QbitIsAnIntegerFrom5To10)
{
    DpcmLibrary lib("delqo");
    for (const auto& [given, kept] : {std::pair{4, 5}, {5, 5}, {7, 7}, {10, 10}, {11, 5}, {-3, 5}}) {
        lib.Get<DelqoSetConvertionQbit>("SetConvertionQbit")(given);
        EXPECT_EQ(lib.Get<DelqoGetConvertionQbit>("GetConvertionQbit")(), kept) << given;
    }
}

// Unlike the integer setting, this one moves a value to the nearer limit. The upper limit stays
// just under 2, so the expected value is written as the same float sum.
TEST(TelqoLibrary, QbitIsANumberFrom1To2)
{
    DpcmLibrary lib("telqo");
    for (const auto& [given, kept] : {std::pair{2.0f, 1.0f + 0.999999f}, {1.5f, 1.5f}, {0.5f, 1.0f}}) {
        lib.Get<TelqoSetConvertionQbit>("SetConvertionQbit")(given);
        EXPECT_EQ(lib.Get<TelqoGetConvertionQbit>("GetConvertionQbit")(), kept) << given;
    }
}

} // namespace
