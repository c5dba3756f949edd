// The debug views' key codes (virtual_keys.h) of Qt's keys.
#pragma once

namespace views {

// 0 for a key that has none.
int VirtualKeyOf(int qtKey);

} // namespace views
