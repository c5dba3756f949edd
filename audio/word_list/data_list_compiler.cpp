/*
 * Compiles a text of hexadecimal words into a padded binary file. Compile cuts the text into
 * tokens, and each passes through CleanListToken, ParseHexWord and the chosen word form before it
 * is range-checked and appended. The words gather in memory and are written in one step at the
 * end, so a bad token stops the work before anything is written.
 */
#include "word_list/data_list_compiler.h"

#include "files/error_log.h"
#include "files/file_bytes.h"
#include "files/little_endian.h"
#include "platform/atomic_file.h"
#include "platform/no_case.h"

#include <algorithm>
#include <cctype>

namespace vawen {
namespace {

constexpr size_t kMaxTokenLength = 510;
constexpr uint16_t kFillWord = 0x0038;

bool IsSpace(char c)
{
    // isspace is undefined for negative values, which a plain char above 0x7F can have.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

int ParseHexWord(const std::string& text)
{
    if (text.empty())
        return -1;
    int value = 0;
    for (char c : text) {
        // Lower-case digits are refused here, so CleanListToken has to run first.
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
        // Checking after each digit keeps value small enough that the next multiplication can't
        // overflow, however long the text is.
        if (value >= 0x8000)
            return -1;
    }
    return value;
}

bool CleanListToken(std::string& token)
{
    token = token.substr(0, token.find(';'));
    size_t end = token.size();
    while (end > 0 && IsSpace(token[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && IsSpace(token[begin]))
        ++begin;
    token = platform::ToUpperAscii(token.substr(begin, end - begin));
    return !token.empty();
}

int CDataListCompiler::Compile(const std::string& listPath, const std::string& outputPath)
{
    auto list = ReadFileBytes(listPath);
    if (!list) {
        WriteErrorLog(logFolder_, listPath, "Failed to open : " + listPath);
        return -1;
    }
    std::string words;
    size_t pos = 0;
    while (true) {
        while (pos < list->size() && IsSpace((*list)[pos]))
            ++pos;
        if (pos >= list->size())
            break;
        // A token ends at a blank only: a line end belongs to the token.
        size_t end = list->find(' ', pos);
        // Without a blank, find gives npos and the end of the list or the length limit decides. A
        // run of 600 characters becomes tokens of 510 and 90.
        end = std::min({end, list->size(), pos + kMaxTokenLength});
        std::string token = list->substr(pos, end - pos);
        pos = end;
        // A token that is only a comment, such as ";X", is empty by now and adds no word.
        if (!CleanListToken(token))
            continue;
        int value = ParseHexWord(token);
        if (value >= 0)
            value = ApplyDataWordForm(value, form_);
        // The inverted form changes only bits 4 to 9 (0x005 becomes 0x3F5), so a value above 0x3FF
        // stays out of range in either form.
        if (value < 0 || value > 0x3FF) {
            WriteErrorLog(logFolder_, listPath, "Failed to recognize data : " + token + " in " + listPath);
            std::error_code ec;
            // Removes the output of an earlier run; the error_code overload keeps a missing file
            // from throwing.
            std::filesystem::remove(outputPath, ec);
            return -1;
        }
        AppendLe16(words, static_cast<uint16_t>(value));
    }
    size_t multiple = fill32_ ? 32 : 16;
    // 17 words grow to 32. A full multiple, or an empty list with its 0 words, gets no fill.
    while ((words.size() / 2) % multiple)
        AppendLe16(words, kFillWord);
    if (!platform::WriteFileAtomically(outputPath, words)) {
        WriteErrorLog(logFolder_, listPath, "Failed to open : " + outputPath);
        return -1;
    }
    return static_cast<int>(words.size() / 2);
}

} // namespace vawen
