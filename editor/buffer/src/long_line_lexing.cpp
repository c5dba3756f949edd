/*
 * Finds the lexer state after a long line without lexing all of it again after each edit. Marks
 * keep the state at spaced bytes; edits shift them and widen a dirty range. The next StateAfter
 * lexes from the last mark before that range until it meets an old mark beyond it in the same
 * state. LongLineLexing keeps the marks by line index and moves them as lines split, join and
 * shift. Edits must be reported in the order they happen, as each position counts in the text left
 * by the one before.
 */
#include "editor/long_line_lexing.h"

#include "editor/line_lexer.h"

#include "lexer_loop.h"

#include <algorithm>
#include <utility>

namespace editor {

namespace {

// For partition_point, which relies on the marks being in byte order.
auto ByteBefore(int byte)
{
    return [byte](const LexerMark& mark) { return mark.byte < byte; };
}

} // namespace

uint32_t LexerMarks::StateAfter(std::string_view text, uint32_t startState, TextEncoding encoding)
{
    if (startState != startState_) {
        // Every mark still leads to the old state after the line, none holds from the start.
        dirtyTo_ = TargetsFrom();
        dirtyFrom_ = 0;
    }
    if (dirtyFrom_ == kClean)
        return stateAfter_;
    // Marks before the dirty range are kept and those inside it are dropped. Those from dirtyTo_
    // on are targets, where the new run can meet the old one.
    const auto firstDirty = std::partition_point(marks_.begin(), marks_.end(), ByteBefore(dirtyFrom_));
    auto target = std::partition_point(firstDirty, marks_.end(), ByteBefore(dirtyTo_));
    std::vector<LexerMark> marks(marks_.begin(), firstDirty);
    const size_t from = marks.empty() ? 0 : static_cast<size_t>(marks.back().byte);
    const uint32_t state = marks.empty() ? startState : marks.back().state;
    const size_t spacing = static_cast<size_t>(spacing_);
    // The next multiple of the spacing: from byte 2300 with a spacing of 1000 it is 3000.
    size_t nextMark = (from / spacing + 1) * spacing;
    const auto nextWatch = [&] {
        return target == marks_.end() ? nextMark : std::min(nextMark, static_cast<size_t>(target->byte));
    };
    const lexer_loop::Run run =
        lexer_loop::RunLexer(text, from, state, encoding, nextWatch(), [&](size_t byte, uint32_t now) {
            // Targets the run has already gone past cannot be compared any more.
            while (target != marks_.end() && static_cast<size_t>(target->byte) < byte)
                ++target;
            if (target != marks_.end() && static_cast<size_t>(target->byte) == byte) {
                if (target->state == now)
                    return lexer_loop::kStop; // the rest goes as it went before
                ++target;
            }
            if (byte >= nextMark) {
                marks.push_back({static_cast<int>(byte), now});
                nextMark = (byte / spacing + 1) * spacing;
            }
            return nextWatch();
        });
    // On a stop, target still points at the mark that matched, so it is kept with those after it,
    // and stateAfter_ holds from the earlier run.
    if (run.stopped)
        marks.insert(marks.end(), target, marks_.end());
    else
        stateAfter_ = run.state;
    marks_ = std::move(marks);
    startState_ = startState;
    dirtyFrom_ = dirtyTo_ = kClean;
    return stateAfter_;
}

// Carries marks and dirty range over to the text after the edit. Positions past the removed bytes
// move by delta, and the range grows to cover the inserted bytes. If 100 to 200 is dirty,
// replacing 10 bytes at 150 with 30 makes it 100 to 220.
void LexerMarks::Edited(int at, int removed, int inserted)
{
    const int delta = inserted - removed;
    int from = at;
    int to = at + inserted;
    if (dirtyFrom_ != kClean) {
        from = std::min(from, dirtyFrom_ < at ? dirtyFrom_ : dirtyFrom_ >= at + removed ? dirtyFrom_ + delta : at);
        to = std::max(to, dirtyTo_ <= at ? dirtyTo_ : dirtyTo_ >= at + removed ? dirtyTo_ + delta : at + inserted);
    }
    std::erase_if(marks_, [&](const LexerMark& mark) { return mark.byte >= at && mark.byte < at + removed; });
    for (LexerMark& mark : marks_)
        if (mark.byte >= at + removed)
            mark.byte += delta;
    dirtyFrom_ = from;
    dirtyTo_ = to;
}

LexerMarks LexerMarks::SplitAt(int at, int size)
{
    LexerMarks tail(spacing_);
    // The tail gets only marks that can serve as targets, counted from the cut: with a cut at
    // 1000, a mark at 2500 becomes 1500. The + 1 keeps a mark from landing on the tail's byte 0,
    // where its lexing starts.
    const int targetsFrom = std::max(TargetsFrom(), at + 1);
    for (const LexerMark& mark : marks_)
        if (mark.byte >= targetsFrom)
            tail.marks_.push_back({mark.byte - at, mark.state});
    // Holds again if the tail's lexing meets one of these targets.
    tail.stateAfter_ = stateAfter_;
    tail.dirtyFrom_ = 0;
    tail.dirtyTo_ = targetsFrom - at;
    Edited(at, size - at, 0);
    return tail;
}

void LexerMarks::Join(int at, const LexerMarks* next, int nextSize)
{
    Edited(at, 0, nextSize); // this line's own marks past the last edit led to its end
    if (next == nullptr)
        return;
    const int targetsFrom = next->TargetsFrom();
    for (const LexerMark& mark : next->marks_)
        if (mark.byte >= targetsFrom)
            marks_.push_back({mark.byte + at, mark.state});
    // Brings the end of the dirty range back from the end of the joined line to where the next
    // line's marks can be met; those marks lead to the next line's end state.
    dirtyTo_ = at + targetsFrom;
    stateAfter_ = next->stateAfter_;
}

uint32_t LongLineLexing::StateAfter(int line, std::string_view text, uint32_t startState, TextEncoding encoding)
{
    if (text.size() <= longLineBytes_)
        return LexerStateAfter(text, startState, encoding);
    return lines_.try_emplace(line, spacing_).first->second.StateAfter(text, startState, encoding);
}

void LongLineLexing::Edited(int line, int at, int removed, int inserted, size_t size)
{
    const auto found = lines_.find(line);
    if (found == lines_.end())
        return;
    // A line that is no longer long needs no marks, as StateAfter lexes it whole.
    if (size <= longLineBytes_)
        lines_.erase(found);
    else
        found->second.Edited(at, removed, inserted);
}

void LongLineLexing::Split(int line, int at, int size)
{
    if (lines_.empty())
        return;
    if (at == 0) {
        ShiftLines(line, 1);
        return;
    }
    // Moving the later lines down first frees the key line + 1 for the tail.
    ShiftLines(line + 1, 1);
    const auto found = lines_.find(line);
    if (found == lines_.end())
        return;
    LexerMarks tail = found->second.SplitAt(at, size);
    if (static_cast<size_t>(size - at) > longLineBytes_)
        lines_.emplace(line + 1, std::move(tail));
    if (static_cast<size_t>(at) <= longLineBytes_)
        lines_.erase(found);
}

void LongLineLexing::Join(int line, int at, int nextSize)
{
    if (lines_.empty())
        return;
    // Taken out first, which leaves the key line + 1 free for the shift at the end.
    auto next = lines_.extract(line + 1);
    if (at == 0) {
        lines_.erase(line);
        if (next) { // the empty line goes, the next takes its place
            next.key() = line;
            lines_.insert(std::move(next));
        }
    } else if (static_cast<size_t>(at) + static_cast<size_t>(nextSize) <= longLineBytes_) {
        lines_.erase(line);
    } else {
        lines_.try_emplace(line, spacing_).first->second.Join(at, next ? &next.mapped() : nullptr, nextSize);
    }
    ShiftLines(line + 2, -1);
}

void LongLineLexing::ShiftLines(int from, int delta)
{
    std::vector<std::map<int, LexerMarks>::node_type> moved;
    for (auto entry = lines_.lower_bound(from); entry != lines_.end();)
        moved.push_back(lines_.extract(entry++));
    for (auto& node : moved) {
        node.key() += delta;
        lines_.insert(std::move(node));
    }
}

std::vector<LexerMark> LongLineLexing::MarksOf(int line) const
{
    const auto found = lines_.find(line);
    return found == lines_.end() ? std::vector<LexerMark>() : found->second.Marks();
}

} // namespace editor
