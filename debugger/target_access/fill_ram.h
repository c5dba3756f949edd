// Fill RAM: fills a range of target RAM cells with one value, fills it from
// a file (a byte a cell) or saves a range to a file (a byte a cell), asking
// again until the entries make sense or the user cancels. GUI thread.
#pragma once

#include "target_access/code_patches.h"

#include <cstdint>
#include <string>

namespace debugger {

enum class FillRamMode { kFillByData, kFillFromFile, kSaveToFile };

// What the dialog shows and hands back.
struct FillRamEntries {
    std::string start, length, data; // hexadecimal texts
    FillRamMode mode = FillRamMode::kFillByData;
    std::string filePath;
};

// Kept between uses of the command.
struct FillRamSettings {
    uint32_t start = 0;
    uint32_t length = 1;
    uint32_t data = 0;
    std::string filePath;
};

class FillRamPrompt {
public:
    virtual ~FillRamPrompt() = default;
    // Shows the entries; false on Cancel.
    virtual bool Ask(FillRamEntries& entries) = 0;
};

class FillRamCells {
public:
    virtual ~FillRamCells() = default;
    virtual void Write(uint32_t cell, uint32_t value) = 0;
    virtual uint32_t Read(uint32_t cell) = 0;
};

// The target's RAM cells: written through the target access, read as the
// RAM memory window reads them (the target access serves no RAM value).
class TargetRamCells : public FillRamCells {
public:
    TargetRamCells(TargetAccess& access, CodePatches& windows) : access_(access), windows_(windows) {}
    void Write(uint32_t cell, uint32_t value) override;
    uint32_t Read(uint32_t cell) override;

private:
    TargetAccess& access_;
    CodePatches& windows_;
};

// The whole command; true when a fill or a save was done (the views then
// refresh), false when it was cancelled.
bool RunFillRam(FillRamSettings& settings, uint32_t ramSize, FillRamPrompt& prompt, FillRamCells& cells);

} // namespace debugger
