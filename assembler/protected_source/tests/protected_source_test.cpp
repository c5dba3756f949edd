/*
 * Checks the decoding of protected sources on files built in memory, then the way such a file
 * enters the assembler's input. MakeProtectedFile scrambles independently of the code under test,
 * so a mistake there cannot cancel itself out. The fixture tests write files to a temporary folder
 * and look at the input frame, the file list and the reported errors.
 */
#include "assembler/protected_source.h"

#include "assembler/asm_state.h"
#include "../../tests/asm_fixture.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

// Stores the word low byte first; the string must already hold offset + 4 bytes, since nothing is
// appended.
void PutWord(std::string& bytes, size_t offset, uint32_t word)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(word >> (8 * i));
}

// A protected file as the editor writes one for a password: the key words
// stored XOR the modifier (word 8 XOR word 12), the text scrambled with
// ((p >> 1) XOR key[p % 32]) at every file offset p.
std::string MakeProtectedFile(std::string_view text, uint32_t modifier)
{
    std::string file(kProtectedHeaderSize, '\0');
    PutWord(file, 0, 0x0102FE04);
    const uint32_t random = 0x5A17C3E9;
    PutWord(file, 4, ~random);
    // Word 8 XOR word 12 gives the modifier back, because the random part cancels out.
    PutWord(file, 8, random ^ modifier);
    PutWord(file, 12, random);
    uint8_t key[32];
    // The cast keeps the low byte only: for i = 16 the sum is 0x3E1 and the key byte 0xE1.
    for (size_t i = 0; i < 32; ++i)
        key[i] = static_cast<uint8_t>(0x3D * i + 0x11);
    for (size_t w = 0; w < 8; ++w) {
        // The top byte is widened to uint32_t before the shift, as a shift by 24 in int could
        // reach the sign bit.
        const uint32_t keyWord = key[4 * w] | key[4 * w + 1] << 8 | key[4 * w + 2] << 16 | uint32_t(key[4 * w + 3]) << 24;
        PutWord(file, 16 + 4 * w, keyWord ^ modifier);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t p = kProtectedHeaderSize + i;
        file += static_cast<char>(static_cast<uint8_t>(text[i]) ^ static_cast<uint8_t>((p >> 1) ^ key[p % 32]));
    }
    return file;
}

constexpr std::string_view kPlainText = "; protected\r\nLOOP: JMP LOOP\r\n";

TEST(ProtectedSource, DecodesFilesWithAndWithoutPassword)
{
    // Modifier 0 stores the key words unchanged, all ones stores them inverted, and the third
    // value mixes both.
    for (uint32_t modifier : {0u, 0xFFFFFFFFu, 0x12345678u}) {
        const std::string file = MakeProtectedFile(kPlainText, modifier);
        // Offset 48 is scrambled with 24 XOR key[16], offset 49 with 24 XOR key[17].
        const ProtectedKey key = ProtectedKeyOf(file);
        EXPECT_EQ(static_cast<uint8_t>(file[48]), static_cast<uint8_t>(kPlainText[0] ^ 24 ^ key[16]));
        EXPECT_EQ(static_cast<uint8_t>(file[49]), static_cast<uint8_t>(kPlainText[1] ^ 24 ^ key[17]));
        EXPECT_EQ(key[16], static_cast<uint8_t>(0x3D * 16 + 0x11));
        EXPECT_EQ(DecodeProtectedSource(file), std::string(kPlainText)) << modifier;
    }
}

TEST(ProtectedSource, NeedsTheMagicAndAWholeHeader)
{
    std::string file = MakeProtectedFile(kPlainText, 0);
    EXPECT_TRUE(HasProtectedHeader(file));
    // 47 bytes are one short of the 48-byte header, so the right magic alone is not enough.
    EXPECT_FALSE(HasProtectedHeader(std::string_view(file).substr(0, 47)));
    // The top byte of the magic changes from 0x01 to 0x02, while the length stays valid.
    file[3] = 0x02;
    EXPECT_FALSE(DecodeProtectedSource(file));
}

class ProtectedInputTest : public AsmFixture {
protected:
    // Drains the input through the scanner's own reader, so the result is the text as the
    // assembler sees it, not the decoded bytes.
    std::string ReadAll()
    {
        std::string text;
        for (int c = ReadChar(state); c != kEndOfInputChar; c = ReadChar(state))
            text += static_cast<char>(c);
        return text;
    }
    platform::TemporaryFolder folder;
};

TEST_F(ProtectedInputTest, EntersThePlainTextUnderTheInternalName)
{
    const auto path = folder.Write("LIB.SCR", MakeProtectedFile(kPlainText, 0x0BADF00D));
    ASSERT_EQ(EnterProtectedSource(state, path), ProtectedOpen::Entered);
    EXPECT_EQ(state.input.Innermost()->type, kFrameProtected);
    ASSERT_EQ(state.sourceFiles.Count(), 1);
    EXPECT_EQ(state.sourceFiles.Path(0), "Varlo Internal File : ");
    // Each CR LF of the plain text arrives as a single line feed.
    EXPECT_EQ(ReadAll(), "; protected\nLOOP: JMP LOOP\n");
}

TEST_F(ProtectedInputTest, PlainAndShortFilesAreLeftToTheCaller)
{
    // The 40 semicolons lengthen the 29-byte text to 69 bytes, more than a header, so it is the
    // magic that rules this file out.
    EXPECT_EQ(EnterProtectedSource(state, folder.Write("PLAIN.SCR", std::string(kPlainText) + std::string(40, ';'))),
              ProtectedOpen::NotProtected);
    // These four bytes are the right magic, low byte first, so here only the length rules the file
    // out.
    EXPECT_EQ(EnterProtectedSource(state, folder.Write("SHORT.SCR", std::string("\x04\xFE\x02\x01", 4))),
              ProtectedOpen::NotProtected);
    EXPECT_EQ(state.input.Innermost(), nullptr);
    EXPECT_TRUE(host.located.empty());
}

TEST_F(ProtectedInputTest, MissingFileStopsTheAssembly)
{
    // The file was never written, so the read fails and the error must also stop the build.
    EXPECT_EQ(EnterProtectedSource(state, folder / "NONE.SCR"), ProtectedOpen::Failed);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "error A0078: error - the source file does not exist, stopping compilation.");
    EXPECT_TRUE(state.diag.stopBuild);
}

} // namespace
} // namespace assembler
