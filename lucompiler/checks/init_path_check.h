// The "init:" path, the "4MS" path and the commands background paths may not use.
#pragma once

namespace lubrik {

void CheckInitPath();

} // namespace lubrik
