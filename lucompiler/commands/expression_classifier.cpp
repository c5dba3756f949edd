// Expression commands (M1=M2+5, X2.H=#7, .INV.M3, PLAY?:PATH, TRn?H:PATH,
// M1:[...]): each operand becomes a class letter, the delimiters stay, and
// the resulting shape selects the macro line.
#include "commands/encoded_command.h"
#include "commands/fixed_commands.h"
#include "commands/pattern_table.h"
#include "commands/switch_lists.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/no_case.h"
#include "reader/number_parsers.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lubrik {
namespace {

// Two delimiters side by side leave an empty token between them, which Run does not classify.
constexpr std::string_view kDelimiters = "()[]{}=/.?:+-&|^!#@<>";

// A table: the classifier asks about every byte of every token.
constexpr std::array<bool, 256> kDelimiterBytes = [] {
    std::array<bool, 256> bytes{};
    for (char c : kDelimiters)
        bytes[static_cast<unsigned char>(c)] = true;
    return bytes;
}();

bool IsDelimiter(char c)
{
    return kDelimiterBytes[static_cast<unsigned char>(c)];
}

// The limit of three digits keeps any number built from such text at 999 or less, so the callers
// add up digits without an overflow test.
bool IsDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A letter and a decimal number below `limit`.
bool IsRegisterToken(std::string_view token, char letter, int limit)
{
    // One or two digits fit: "M5" and "M05" both give 5, while "M123" is turned down by its
    // length.
    if (token.size() < 2 || token.size() > 3 || token[0] != letter || !IsDigits(token.substr(1)))
        return false;
    int value = 0;
    for (char digit : token.substr(1))
        value = value * 10 + (digit - '0');
    return value < limit;
}

// An operand as a number, or -1 (nothing reported). Most operands are
// names: one that does not begin with a digit of any base (0X, H and B
// forms included) is none, which the parser would answer alike.
int OperandNumber(std::string_view token, int maximum)
{
    const char first = token.empty() ? '\0' : token[0];
    const bool digit =
        (first >= '0' && first <= '9') || (first >= 'A' && first <= 'F') || (first >= 'a' && first <= 'f');
    return digit ? ParseLuNumber(token, '\0', nullptr, {0, maximum}) : -1;
}

// The dot operators .AND. .OR. .XOR. .INV. as their shape characters.
char DotOperator(std::string_view word)
{
    struct Operator {
        std::string_view word;
        char shape;
    };
    static constexpr Operator operators[] = {{"AND", '&'}, {"OR", '|'}, {"XOR", '^'}, {"INV", '!'}};
    for (const Operator& entry : operators)
        if (platform::EqualsNoCase(word, entry.word))
            return entry.shape;
    return '\0';
}

// Serves one text only: shape_, operands_ and the context flags build up from left to right and
// are not reset. It keeps a view of the text, which must outlive the Run call. "M1=M2+5" gives the
// shape "M=M+I" and the operands M1, M2 and 5.
class ExpressionClassifier {
public:
    ExpressionClassifier(int line, std::string_view text) : line_(line), text_(text) {}

    // 1 accepted (form appended to `code`), 0 not an expression or error reported.
    int Run(std::string& code);

private:
    // Both NotExpression and Failed end Run with 0, but only Failed has reported an error.
    enum class Outcome { Classified, NotExpression, Failed };

    Outcome Classify(std::string_view token, bool last, size_t end);
    Outcome ClassifyNumberInPairContext(std::string_view token, bool afterBitNumber);
    Outcome ClassifyVolume(std::string_view token, bool last, size_t end);
    Outcome Fail(std::string message)
    {
        ReportCompileError(line_, std::move(message));
        return Outcome::Failed;
    }
    int SwitchForm(std::string_view variable, size_t open, std::string& code);
    // Numbers up to 255 are read once an X register was seen or the shape starts with two joined
    // ports; until then the limit is 15.
    bool PairContext() const { return pairContext_ || StartsWith(shape_, "P+P="); }

    int line_;
    std::string_view text_;
    // Class letters and delimiters: no lower-case letter, so the switch
    // prefixes compare with it as they are.
    std::string shape_;
    std::string operands_;
    bool pairContext_ = false;    // an X register was seen
    bool bitToken_ = false;       // the token being classified is a bit number
    bool afterBitNumber_ = false; // the previous token was a bit number
    bool halfContext_ = false;    // an L or H token was seen
};

int ExpressionClassifier::Run(std::string& code)
{
    size_t position = 0;
    if (!text_.empty() && IsDelimiter(text_[0])) {
        // Only a dot operator may open an expression; anything else is left
        // to the translator's general message.
        if (text_[0] != '.')
            return 0;
        // The operator word that follows overwrites this dot: ".INV.M3" starts as ".", becomes "!"
        // and ends as "!M".
        shape_ += '.';
        position = 1;
    }
    bool firstToken = true;
    // Position may equal the size: text that ends in a delimiter gets one last, empty token, which
    // sets `last` and leaves the loop.
    while (position <= text_.size()) {
        size_t end = position;
        while (end < text_.size() && !IsDelimiter(text_[end]))
            ++end;
        const std::string_view token = text_.substr(position, end - position);
        const bool last = end >= text_.size();
        const char delimiter = last ? '\0' : text_[end];
        const char opener = position > 0 ? text_[position - 1] : '\0';

        // The trigger form is tried once and reads the whole text itself. It has to come before
        // Classify, where a word like TR3 has no class and would end the run.
        if (firstToken && !last && !token.empty()) {
            firstToken = false;
            std::string trigger{Byte(32), Byte(kExpressionForm)};
            int answer = EncodeTriggerJump(text_, trigger);
            if (answer == 1) {
                // Replacing `code` loses nothing, as `trigger` starts with the same 32 and 3 that
                // the caller put there.
                code = std::move(trigger);
                return 1;
            }
            if (answer < 0) {
                ReportCompileError(line_, Context().errorMessage);
                return 0;
            }
        }

        if (delimiter == '.' && opener == '.' && !token.empty() && DotOperator(token) != '\0') {
            // The operator takes the place of the opening dot and the closing dot is skipped, so
            // "M1.AND.M2" has the shape "M&M".
            shape_.back() = DotOperator(token);
            position = end + 1;
            continue;
        }
        // A bit number is written "(n)" before '?' or '=', or ".n=", or stands before ')' in a
        // shape that starts with '!'. Classify relies on this flag to tell it from plain data.
        bitToken_ = (delimiter == ')' && opener == '(' && end + 1 < text_.size() &&
                     (text_[end + 1] == '?' || text_[end + 1] == '=')) ||
                    (delimiter == ')' && StartsWith(shape_, "!")) || (delimiter == '=' && opener == '.');
        // Skipping empty tokens also keeps afterBitNumber_ alive: in "P1(2)=1" it is set at 2 and
        // still stands at 1, although an empty token lies between ')' and '='.
        if (!token.empty()) {
            switch (Classify(token, last, end)) {
            case Outcome::Classified: break;
            case Outcome::NotExpression:
            case Outcome::Failed: return 0;
            }
            operands_.append(token);
            operands_ += kOperandEnd;
        }
        if (last)
            break;
        shape_ += delimiter;
        if (delimiter == '[') {
            // On a match the switch's own list check reads the rest of the text, so the loop ends
            // here. "M1:[...]" has reached the shape "M:[" by now, and the variable passed on is
            // "M1". Without a match the '[' is an ordinary delimiter.
            for (const SwitchCommandEntry* entry = SwitchCommandTable(); entry->prefix; ++entry)
                if (shape_ == entry->prefix)
                    return SwitchForm(text_.substr(0, text_.find(':')), end, code);
        }
        position = end + 1;
    }

    int row = FindPattern(shape_);
    // An unknown shape is not reported, and `code` is still as the caller gave it.
    if (row == 0)
        return 0;
    // "M1=M2+5" adds the type 1, its row, then M1, M2 and 5, each followed by byte 1, and a
    // closing zero byte.
    code += Byte(kPatternExpression);
    code += Byte(row);
    code += operands_;
    code += '\0';
    return 1;
}

int ExpressionClassifier::SwitchForm(std::string_view variable, size_t open, std::string& code)
{
    // Rows count from 1 in the form and from 0 in the table. Run calls this only after a prefix
    // has matched; without a match the search would stop on the closing entry.
    int row = 1;
    for (const SwitchCommandEntry* entry = SwitchCommandTable(); entry->prefix; ++entry, ++row)
        if (shape_ == entry->prefix)
            break;
    const SwitchCommandEntry& entry = SwitchCommandTable()[row - 1];
    // Built in a copy, so that a list that fails its check leaves `code` untouched.
    std::string form = code;
    form += Byte(kSwitchExpression);
    form += Byte(row);
    form.append(variable);
    form += kSwitchItemEnd;
    if (entry.checkList(text_.substr(open), form) != 1) {
        ReportCompileError(line_, Context().errorMessage);
        return 0;
    }
    code = std::move(form);
    return 1;
}

ExpressionClassifier::Outcome ExpressionClassifier::Classify(std::string_view token, bool last, size_t end)
{
    const bool afterBitNumber = afterBitNumber_;
    // The flag holds for one classified token: it is read and cleared here, and set again if this
    // token is a bit number.
    afterBitNumber_ = false;
    const ModelSettings& model = Context().model;

    if (!PairContext()) {
        int number = OperandNumber(token, 15);
        if (number >= 0) {
            if (bitToken_) {
                // Bits run from 0 to 3 here: "P1.2=1" passes and becomes "P.B=1".
                if (number >= 4)
                    return Fail("error LU0151: \"" + std::string(token) + "\" exceeds pin-range.");
                shape_ += 'B';
                afterBitNumber_ = true;
            } else if (afterBitNumber) {
                if (number >= 2)
                    return Fail("error LU0152: Expected states for a pin: \"0 or 1\".");
                // The state itself enters the shape instead of a class letter, so a bit compared
                // with or set to 0 is looked up apart from one with 1.
                shape_ += static_cast<char>('0' + number);
            } else {
                shape_ += 'I';
            }
            return Outcome::Classified;
        }
    }
    if (IsRegisterToken(token, 'M', model.variableCount)) {
        shape_ += 'M';
        return Outcome::Classified;
    }
    // With a variable count of 16, X0 to X7 pass. The flag stays set for the rest of the text and
    // sends later numbers to ClassifyNumberInPairContext.
    if (IsRegisterToken(token, 'X', model.variableCount / 2)) {
        shape_ += 'X';
        pairContext_ = true;
        return Outcome::Classified;
    }
    if (token.size() == 2 && token[0] == 'P' && token[1] >= '0' && token[1] <= '6') {
        const int port = token[1] - '0';
        const bool tested = end < text_.size() && text_[end] == '?';
        // The character after the port decides which mask applies; port 2 needs the bit of value 4
        // in it.
        if (!((tested ? model.testPortMask : model.outputPortMask) & (1 << port)))
            return Fail("error LU0079: Unsupported port P" + std::to_string(port) + ".");
        shape_ += 'P';
        return Outcome::Classified;
    }
    // Names count only as the final token. Registers and ports were tested before, so a path named
    // "M1" is taken as the register.
    if (last && (FindPathIndex(token) > 0 || FindLabelIndex(token) > 0)) {
        shape_ += 'N';
        return Outcome::Classified;
    }
    if (token == "RAND0" || token == "RAND1") {
        shape_ += 'R';
        return Outcome::Classified;
    }
    if (token == "VOL")
        return ClassifyVolume(token, last, end);
    if (token == "PLAY") {
        // One operand, two letters: "PLAY?:PATH" has the shape "PY?:N" when PATH is a known path
        // or label.
        shape_ += "PY";
        return Outcome::Classified;
    }
    if (!PairContext())
        return Outcome::NotExpression;
    return ClassifyNumberInPairContext(token, afterBitNumber);
}

// The bit flag comes in as a parameter because Classify has already cleared the member.
ExpressionClassifier::Outcome ExpressionClassifier::ClassifyNumberInPairContext(std::string_view token,
                                                                                bool afterBitNumber)
{
    const int number = OperandNumber(token, 255);
    if (number < 0) {
        // Run hands over non-empty tokens only, so token[0] exists. In "X2.H=#7" the H is added
        // here and limits the 7 to 0-15; the shape is "X.H=#I".
        if (token[0] == 'L' || token[0] == 'H') {
            shape_ += token[0];
            halfContext_ = true;
        }
        return Outcome::Classified; // any other word adds no class
    }
    if (bitToken_) {
        // Eight bits can be named here, against four in Classify: "X1(6)=1" passes as "X(B)=1".
        if (number >= 8)
            return Fail("error LU0155: n exceeds range(0-7) in Xi (n).");
        shape_ += 'B';
        afterBitNumber_ = true;
    } else if (afterBitNumber) {
        if (number >= 2)
            return Fail("error LU0152: Expected states for a pin: \"0 or 1\".");
        shape_ += static_cast<char>('0' + number);
    } else if (halfContext_) {
        if (number >= 16)
            return Fail("error LU0156: Data \"" + std::string(token) +
                        "\" exceeds range (0-15) in command Xi.L/H=data.");
        shape_ += 'I';
    } else {
        shape_ += 'I';
    }
    return Outcome::Classified;
}

ExpressionClassifier::Outcome ExpressionClassifier::ClassifyVolume(std::string_view token, bool last, size_t end)
{
    if (last)
        return Fail(std::string(token) + " :Unknow PathName");
    std::string_view after = text_.substr(end + 1);
    // This looks ahead at the value, which Run still classifies as a token of its own. atoi gives
    // 0 for text without leading digits, so "VOL=9" is refused here and "VOL=M3" passes.
    if (!after.empty() && after[0] == 'M') {
        if (std::atoi(std::string(after.substr(1)).c_str()) > 15)
            return Fail("VOL must between: M0~M15");
    } else if (std::atoi(std::string(after).c_str()) >= 8) {
        return Fail("error LU0154: Vol value exceeds range (0-7).");
    }
    shape_ += 'V';
    return Outcome::Classified;
}

} // namespace

int ClassifyExpression(int line, std::string_view text, std::string& code)
{
    return ExpressionClassifier(line, text).Run(code);
}

int EncodeTriggerJump(std::string_view text, std::string& code)
{
    if (!StartsWith(text, "TR"))
        return 0;
    // The '?' must be the first delimiter: "TR3?H:GO" gives the digits "3", while "TR3=1" is not
    // this form.
    const size_t question = static_cast<size_t>(std::find_if(text.begin(), text.end(), IsDelimiter) - text.begin());
    if (question == text.size() || text[question] != '?')
        return 0;
    std::string_view digits = text.substr(2, question - 2);
    if (!IsDigits(digits))
        return 0;
    int key = 0;
    for (char digit : digits)
        key = key * 10 + (digit - '0');
    // A key number out of range answers 0 without a message, and the classifier goes on with the
    // text.
    if (key < 1 || key > Context().command.totalKeyCount)
        return 0;
    std::string_view rest = text.substr(question + 1);
    // From here on the text counts as a trigger jump, so a failure answers -1 with a message.
    int level = StartsWith(rest, "H:") ? 2 : StartsWith(rest, "L:") ? 1 : 0;
    if (level == 0) {
        Context().errorMessage = "error LU0145: Incorrect format: expect \"TRn?H/L:PathName\".";
        return -1;
    }
    std::string_view path = rest.substr(2);
    int index = FindPathIndex(path);
    if (index <= 0) {
        Context().errorMessage = "error LU0146: Undefined path \"" + std::string(path) + "\".";
        return -1;
    }
    if (Context().currentCompiler->GetPathList()[index - 1].flags & CPath::kBackground) {
        Context().errorMessage = "error LU0147: Path name \"" + std::string(path) +
                                 "\" cannot be background path in \"TRn?H/L:PathName\".";
        return -1;
    }
    // "TR3?H:GO" adds 8, 3, 2, 1 and then the path's text with no ending byte.
    code += Byte(kTriggerJumpExpression);
    code += Byte(key);
    code += Byte(level);
    code += Byte(1);
    code.append(path);
    return 1;
}

} // namespace lubrik
