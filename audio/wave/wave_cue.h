// A wave's cue points with their text labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vawen {

// The default constructor gives position 0 and an empty label.
class CWaveCue {
public:
    CWaveCue() = default;
    CWaveCue(int32_t position, std::string label) : position_(position), label_(std::move(label)) {}

    void SetPosition(int32_t position) { position_ = position; }
    // A null label is stored as empty text, since assigning null to std::string is undefined.
    void SetLabel(const char* label) { label_ = label ? label : ""; }
    int32_t GetPosition() const { return position_; }
    // The pointer goes into label_ and is stale once the label changes or the cue is gone.
    const char* GetLabel() const { return label_.c_str(); }

private:
    int32_t position_ = 0;
    std::string label_;
};

class CWaveCueList {
public:
    size_t GetCount() const { return cues_.size(); }
    void Add(const CWaveCue& cue) { cues_.push_back(cue); }
    // An index at or past GetCount() throws std::out_of_range; a later Add may move the cues and
    // leave the reference dangling.
    const CWaveCue& GetAt(size_t index) const { return cues_.at(index); }
    void RemoveAll() { cues_.clear(); }

private:
    std::vector<CWaveCue> cues_;
};

} // namespace vawen
