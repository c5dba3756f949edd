// Files that hold exactly what an object's serialisation writes into an
// archive, with no header of their own (the LCD layouts, the bitmap sets).
#pragma once

#include "bars/layout_archive.h"

#include <functional>
#include <string_view>

namespace views {

// Stores into the archive, or loads from it; false when a load met bad or
// missing data.
using SerializeObject = std::function<bool(LayoutArchive&)>;

// Loads the file through `serialize`; an empty file loads nothing and
// succeeds. A file that cannot be read or that the object refuses shows
// "The version are not equal" as a support message and answers false.
bool LoadObjectFromFile(std::string_view path, const SerializeObject& serialize);

// Writes the object atomically (the old file stays whole on failure, which
// is reported with the reason) and answers whether it was written.
bool SaveObjectToFile(std::string_view path, const SerializeObject& serialize);

} // namespace views
