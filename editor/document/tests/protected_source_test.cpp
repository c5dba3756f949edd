/*
 * Checks source files that carry a protection header: reading and writing them, the password
 * questions on the way, and the cases treated as plain text or refused. The header takes 48 bytes
 * and the encoded text follows it. A document keeps a protection word, which is 0 for plain text
 * and all ones for protection without a password; in the file it is the exclusive or of the words
 * at offsets 8 and 12. The tests build headers by hand or save through the document and look at
 * the bytes.
 */
#include "testsupport/test_folders.h"
#include "document_fixture.h"

#include "editor/protected_header.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace editor::testing {
namespace {

using Lines = std::vector<std::string>;

// Reads four bytes, lowest first: 04 FE 02 01 gives 0x0102FE04. The cast to uint8_t stops a byte
// such as FE from being widened as a negative number, which would set all the higher bits. The
// caller makes sure that `offset + 4` lies within `bytes`.
uint32_t WordAt(const std::string& bytes, size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return word;
}

// Two words have a meaning of their own, 0 for plain text and all ones for no password, so a
// password that would come out as either gets a constant instead.
TEST(PasswordCheckWordTest, WordsOfPasswords)
{
    struct Case {
        std::string password;
        uint32_t word;
    };
    const Case cases[] = {
        {"", 0xFFFFFFFF},
        {"abc", 0x00616263},
        {"abcd", 0x616263A6},
        {"secret", 0x63728378},
        {"\xB0\xA1", 0x00004FA1},                     // bytes above 0x7F count as negative
        {std::string(1, '\0'), kCheckWordInPlaceOfZero}, // a word of 0 would read as plain text
        {"\xFF", kCheckWordInPlaceOfOnes},               // all ones means no password
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordCheckWord(c.password), c.word) << c.password;
}

class ProtectedSourceTest : public DocumentTest {};

// A header with word 8 all ones and word 12 zero: protected without a password.
TEST_F(ProtectedSourceTest, FileWithoutPasswordOpensUnprompted)
{
    // The length is given because the bytes are not text; the zero runs are built by count for the
    // same reason. 4 + 4 + 4 + 36 makes the 48 bytes of the header.
    std::string bytes("\x04\xFE\x02\x01", 4);
    bytes += std::string(4, '\0') + std::string(4, '\xFF') + std::string(36, '\0') + "\xA6\xA5\xEB\xEC";
    auto document = Open("x.SCR", bytes);
    EXPECT_EQ(Texts(*document), Lines{"AB"});
    EXPECT_TRUE(ui.passwordTitles.empty());
    EXPECT_EQ(document->ProtectionWord(), kNoPasswordWord);
}

TEST_F(ProtectedSourceTest, SavedWithAPasswordAndOpenedWithIt)
{
    auto document = Open("x.scr", "line one\r\nline two");
    EXPECT_EQ(document->ProtectionWord(), 0u); // no magic: plain text
    ui.passwords = {"abc", "ABC"};             // the second entry may differ in case
    ASSERT_TRUE(document->OnSaveDocument(document->PathName()));
    EXPECT_EQ(ui.passwordTitles, (Lines{"Input new passwords", "Input again"}));

    const std::string first = Read("x.scr");
    ASSERT_GT(first.size(), 48u);
    EXPECT_EQ(WordAt(first, 0), 0x0102FE04u);
    // The word of "abc" from the table above, so the entry "ABC" did not change what is stored.
    EXPECT_EQ(WordAt(first, 8) ^ WordAt(first, 12), 0x00616263u);
    EXPECT_EQ(WordAt(first, 4), ~WordAt(first, 28));
    EXPECT_EQ(first.find("line"), std::string::npos);

    // Saving again keeps the password without asking, with new random words.
    ASSERT_TRUE(document->OnSaveDocument(document->PathName()));
    const std::string second = Read("x.scr");
    // The rest of the header, bytes 12 to 47, has to differ between saves, while the exclusive or
    // below stays the same.
    EXPECT_NE(first.substr(12, 36), second.substr(12, 36));
    EXPECT_EQ(WordAt(second, 8) ^ WordAt(second, 12), 0x00616263u);
    EXPECT_EQ(ui.passwordTitles.size(), 2u);

    ui.passwords = {"abc"};
    auto reopened = std::make_unique<CMEditDoc>(set);
    ASSERT_TRUE(reopened->OnOpenDocument(document->PathName()));
    EXPECT_EQ(ui.passwordTitles.back(), "Input your passwords");
    EXPECT_EQ(Texts(*reopened), (Lines{"line one", "line two"}));

    // A wrong password and a cancelled question end alike: one message and a document without
    // lines.
    for (std::optional<std::string> wrong : {std::optional<std::string>("xyz"), std::optional<std::string>()}) {
        ui.messages.clear();
        ui.passwords = {wrong};
        CMEditDoc refused(set);
        EXPECT_FALSE(refused.OnOpenDocument(document->PathName()));
        EXPECT_EQ(ui.Texts(), Lines{"Can't open the security file '" + document->PathName() + "'"});
        EXPECT_EQ(refused.LineCount(), 0);
    }
}

TEST_F(ProtectedSourceTest, AnOutsideDecoderReadsTheSavedFile)
{
    // A nonzero status means that python3 could not run; the test is then skipped, not failed.
    if (std::system("python3 -c 1 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    // The separate decoder would expose a mistake that encoding and decoding here share. The long
    // line and the empty line at the end must come back byte for byte.
    auto document = Open("y.SCR", std::string(300, 'z') + "\r\nend\r\n\r\n");
    ui.passwords = {"secret", "secret"};
    ASSERT_TRUE(document->OnSaveDocument(document->PathName()));
    const std::string script = std::string(testsupport::kTestFixtures) + "/tests/scr_decode.py";
    const std::string out = (folder / "decoded").string();
    ASSERT_EQ(std::system(("python3 " + script + " " + document->PathName() + " > " + out).c_str()), 0);
    EXPECT_EQ(Read("decoded"), std::string(300, 'z') + "\r\nend\r\n\r\n");
}

TEST_F(ProtectedSourceTest, PasswordQuestions)
{
    struct Case {
        std::deque<std::optional<std::string>> passwords;
        bool saved;
        size_t notEqualMessages;
    };
    const Case cases[] = {
        {{std::nullopt}, false, 0},                 // Cancel writes nothing, not even plain text
        {{"a", std::nullopt}, false, 0},
        {{"a", "b", "c", "c"}, true, 1},            // entries that differ ask again
        {{"", ""}, true, 0},                        // protected without a password
    };
    for (const Case& c : cases) {
        // Writes the plain text anew, so that each case starts without a password and has to ask.
        auto document = Open("p.scr", "text");
        const std::string before = Read("p.scr");
        ui.messages.clear();
        ui.passwords = c.passwords;
        EXPECT_EQ(document->OnSaveDocument(document->PathName()), c.saved);
        EXPECT_EQ(ui.messages.size(), c.notEqualMessages);
        if (c.notEqualMessages) {
            EXPECT_EQ(ui.Texts()[0], "The passwords is not equal");
        }
        // A save adds the header, so the bytes differ exactly when the case saved.
        EXPECT_EQ(Read("p.scr") == before, !c.saved);
    }
    // The file saved with an empty password opens without a question.
    const size_t asked = ui.passwordTitles.size();
    // Opens what the last case of the table left behind, so the pair of empty passwords has to
    // stay last.
    CMEditDoc reopened(set);
    ASSERT_TRUE(reopened.OnOpenDocument((folder / "p.scr").string()));
    EXPECT_EQ(ui.passwordTitles.size(), asked);
    EXPECT_EQ(Texts(reopened), Lines{"text"});
}

TEST_F(ProtectedSourceTest, SavingUnderAnotherNameDropsTheProtection)
{
    std::string bytes("\x04\xFE\x02\x01", 4);
    bytes += std::string(4, '\0') + std::string(4, '\xFF') + std::string(36, '\0') + "\xA6\xA5";
    auto document = Open("x.SCR", bytes);
    // The new name ends in .asm, so the text is written decoded and the document forgets its
    // protection word.
    ASSERT_TRUE(document->DoSave((folder / "x.asm").string()));
    EXPECT_EQ(Read("x.asm"), "AB");
    EXPECT_EQ(document->ProtectionWord(), 0u);
}

TEST_F(ProtectedSourceTest, HeaderTooShortOrWithoutMagicIsPlainText)
{
    // Only 9 bytes, less than a header: the magic bytes count as text too.
    EXPECT_EQ(Texts(*Open("s.scr", std::string("\x04\xFE\x02\x01", 4) + "short")),
              Lines{std::string("\x04\xFE\x02\x01", 4) + "short"});
    EXPECT_EQ(Texts(*Open("n.scr", "plain\nfile")), (Lines{"plain", "file"}));
    EXPECT_TRUE(ui.passwordTitles.empty());

    // Equal words at 8 and 12 give no key: such a file is refused.
    std::string bytes("\x04\xFE\x02\x01", 4);
    bytes += std::string(4, '\0') + "wordword" + std::string(32, '\x11') + "text";
    // Equal words give an exclusive or of 0, the value that stands for plain text, so the file
    // can't be opened as protected.
    const std::string path = Write("z.scr", bytes);
    CMEditDoc refused(set);
    EXPECT_FALSE(refused.OnOpenDocument(path));
    EXPECT_EQ(ui.Texts(), Lines{"Can't open the security file '" + path + "'"});
}

} // namespace
} // namespace editor::testing
