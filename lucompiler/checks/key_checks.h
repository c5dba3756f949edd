// The [KEY] and [RANDOM] settings against what the chip model offers.
#pragma once

#include <array>
#include <cstdint>

namespace lubrik {

// Sets the key mode and the total key count of the compile.
void CheckKeySettings();
// Scan and direct keys together on `pins` key pins.
void CheckMixedKeys(int pins, int directKeys, int scanKeys);
// One kind of key: mode 1 direct, 0 scan.
void CheckKeyCount(int mode, int count);
// One use flag per RAND0 to RAND3; 1 when the model offers them all.
int CheckRandomSettings(const std::array<uint8_t, 4>& used);

} // namespace lubrik
