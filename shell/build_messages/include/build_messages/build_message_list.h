// One diagnostic of a build and the bounded list that owns such messages.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

enum BuildMessageKind : int { kMessagePlain = 0, kMessageWarning = 1, kMessageError = 2 };

struct CBuildMessage {
    CBuildMessage(std::string_view file, int line, std::string_view text, int kind)
        : file(file), text(text), line(line), kind(kind) {}

    std::string file;
    std::string text;
    int line; // 1-based; 0 = no line
    int kind; // BuildMessageKind
};

// Owns its messages; DeleteAll and the destructor free them.
class COwnedMessageList {
public:
    void DeleteAll() { messages_.clear(); }
    size_t GetCount() const { return messages_.size(); }
    bool IsEmpty() const { return messages_.empty(); }

protected:
    std::vector<std::unique_ptr<CBuildMessage>> messages_;
};

class CBuildMessageList : public COwnedMessageList {
public:
    explicit CBuildMessageList(int maximum) : maximum_(maximum) {}

    // 1 when appended at the tail, 0 when the list already holds its
    // maximum (nothing is appended then).
    int Add(std::string_view file, int line, std::string_view text, int kind);
    // The index must be below GetCount().
    const CBuildMessage& GetMessageAt(size_t index) const { return *messages_.at(index); }
    int Maximum() const { return maximum_; }

private:
    int maximum_;
};

} // namespace shell
