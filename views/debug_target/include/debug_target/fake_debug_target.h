// A debugged target for the views' tests: cells of a given width whose
// values the test sets; BeginRun takes the snapshot that the change marks
// compare with, as a run start does. While busy, writes are refused.
#pragma once

#include "debug_target/debug_target.h"

#include <map>
#include <utility>
#include <vector>

namespace views {

class FakeDebugTarget : public DebugTarget {
public:
    // A cell at `address`, `width` bits wide; unknown addresses read 0
    // with attribute 0.
    void SetCell(std::uint32_t address, int width, std::uint32_t value);
    void SetValue(std::uint32_t address, std::uint32_t value);
    void BeginRun();
    void SetBusy(bool busy) { busy_ = busy; }

    bool Busy() const override { return busy_; }
    TargetValue ReadTargetValue(std::uint32_t address) override;
    bool WriteTargetValue(std::uint32_t address, std::uint32_t value) override;

    // The writes that went through, in order.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& Writes() const { return writes_; }

private:
    struct Cell {
        int width;
        std::uint32_t value;
        std::uint32_t snapshot;
    };
    std::map<std::uint32_t, Cell> cells_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes_;
    bool busy_ = false;
};

} // namespace views
