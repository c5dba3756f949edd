// The file test both host tables hand over (LuHostInterface word 4,
// WaveHostInterface word 14).
#pragma once

namespace shell {

// 1 when the file can be opened for binary reading, else 0.
int HostFileExists(const char* path);

} // namespace shell
