/*
 * Checks the rendered pin-vector text for the four data widths' shared rules: header, address
 * digits, item values and closing lines. The 8-bit image is compared in full with a second
 * rendering made from the output of od, so that expected and actual text do not come from the same
 * code. Small images with values worked out by hand cover the 12-bit and 16-bit words.
 */
#include "tool_commands/pin_vector_file.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace shell {
namespace {

// Ends without a line end, because each data line and the closing line begin with their own.
const std::string kHeader8 =
    ".macro ROM88L\r\n"
    "+ ADR[16] ADR[15] ADR[14] ADR[13] ADR[12] ADR[11] ADR[10] ADR[9]  ADR[8]\r\n"
    "+ ADR[7]  ADR[6]  ADR[5]  ADR[4]  ADR[3]  ADR[2]  ADR[1]  ADR[0]\r\n"
    "+ D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]\r\n"
    "ROM88L .rom\r\n"
    "+ ADR[16] ADR[15] ADR[14] ADR[13] ADR[12] ADR[11] ADR[10] ADR[9]  ADR[8]\r\n"
    "+ ADR[7]  ADR[6]  ADR[5]  ADR[4]  ADR[3]  ADR[2]  ADR[1]  ADR[0]\r\n"
    "+ /D[7] D[6] D[5] D[4] D[3] D[2] D[1] D[0]";

// The term i / 256 makes successive blocks of 256 bytes differ: byte 0 is 0, byte 256 is 1. With i
// * 7 alone the pattern would repeat and a block read from the wrong place could pass.
std::string Image(size_t size)
{
    std::string image(size, '\0');
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return image;
}

// The data lines as od dumps the file: 16 bytes a line, in hex.
std::string RenderedWithOd(const std::string& image)
{
    platform::TemporaryFolder folder;
    const std::filesystem::path file = folder / "image.bin";
    std::ofstream(file, std::ios::binary) << image;
    // -An leaves out od's own addresses, -v keeps it from folding equal lines into a star, and
    // -tx1 -w16 gives 16 single bytes a line.
    std::FILE* od = ::popen(("od -An -v -tx1 -w16 '" + file.string() + "'").c_str(), "r");
    std::string dump;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, od)) > 0;)
        dump.append(buffer, n);
    ::pclose(od);
    std::string out;
    unsigned address = 0;
    size_t start = 0;
    for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1, address += 16) {
        char head[16];
        // Three digits are right for images of up to 0x2000 bytes, so this helper suits no larger
        // ones.
        std::snprintf(head, sizeof head, "\r\n+ %03X", address);
        out += head;
        std::string line = dump.substr(start, end - start);
        bool first = true;
        // Steps over the two digits just copied and on to the next byte; the blanks between them
        // vary in number.
        for (size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at + 2)) {
            out += first ? "/" : " /";
            // od prints lower-case hex, the pin-vector file upper-case.
            for (char c : line.substr(at, 2))
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            first = false;
        }
    }
    return out;
}

TEST(PinVectorFileTest, AnEightBitImageMatchesItsDump)
{
    const std::string image = Image(4096);
    const std::string sil = RenderPinVectorFile(8, image, false, std::nullopt);
    // The literal is split because two question marks followed by a slash form a trigraph.
    EXPECT_EQ(sil, kHeader8 + RenderedWithOd(image) + "\r\n+ ?????" "/FF\r\n.eom\r\n");
    // 4096 bytes end with the line at 0xFF0, which proves that the last line is there.
    EXPECT_NE(sil.find("\r\n+ FF0/"), std::string::npos);
}

TEST(PinVectorFileTest, AddressWidthsHeadersAndWords)
{
    // A .TM9's first 256 bytes are its own header: 0x2000 bytes of data
    // take three address digits.
    std::string tm9 = std::string(256, 'H') + Image(0x2000);
    const std::string fromTm9 = RenderPinVectorFile(8, tm9, true, std::nullopt);
    // Eleven characters reach from the line end to the blank after the first item. The value 00
    // comes from the image; an unskipped header would give 48, the code of 'H'.
    EXPECT_EQ(fromTm9.substr(kHeader8.size(), 11), "\r\n+ 000/00 ");
    // Three digits are a minimum, so the last address of 0x2000 bytes still comes out as 1FF0. One
    // byte more, as below, and even address 0 has four digits.
    EXPECT_NE(fromTm9.find("\r\n+ 1FF0/"), std::string::npos);
    EXPECT_NE(RenderPinVectorFile(8, Image(0x2001), false, std::nullopt).find("\r\n+ 0000/"), std::string::npos);

    // 12 bits: the low byte gives the upper six bits, the high byte the lower six.
    const std::string twelve = RenderPinVectorFile(12, std::string("\x3F\x01\x00\x00", 4), false, std::nullopt);
    // The bytes 3F 01 make the word 0x013F: 3F shifted up by six bits is FC0, and the high byte
    // adds 01, which gives FC1.
    EXPECT_TRUE(twelve.ends_with("\r\n+ 000/FC1 /000\r\n+ ?????" "/3FF\r\n.eom\r\n")) << twelve;
    const std::string sixteen = RenderPinVectorFile(16, std::string("\x34\x12", 2), false, std::nullopt);
    // The low byte comes first in the image, so 34 12 is printed as 1234.
    EXPECT_TRUE(sixteen.ends_with("\r\n+ 000/1234\r\n+ ?????" "/FFFF\r\n.eom\r\n")) << sixteen;

    // Another width: the header lines without the data lines, then the end.
    EXPECT_EQ(RenderPinVectorFile(10, Image(64), false, std::nullopt),
              ".macro ROM88L\r\n"
              "+ ADR[16] ADR[15] ADR[14] ADR[13] ADR[12] ADR[11] ADR[10] ADR[9]  ADR[8]\r\n"
              "+ ADR[7]  ADR[6]  ADR[5]  ADR[4]  ADR[3]  ADR[2]  ADR[1]  ADR[0]\r\n"
              "ROM88L .rom\r\n"
              "+ ADR[16] ADR[15] ADR[14] ADR[13] ADR[12] ADR[11] ADR[10] ADR[9]  ADR[8]\r\n"
              "+ ADR[7]  ADR[6]  ADR[5]  ADR[4]  ADR[3]  ADR[2]  ADR[1]  ADR[0]\r\n"
              ".eom\r\n");
    // A template is copied as it is; an odd last byte stands alone.
    EXPECT_EQ(RenderPinVectorFile(8, std::string("\x01\x02\x03", 3), false, std::string("MY HEADER")),
              "MY HEADER\r\n+ 000/01 /02 /03\r\n+ ?????" "/FF\r\n.eom\r\n");
}

} // namespace
} // namespace shell
