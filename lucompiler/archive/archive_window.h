// How the unpacker reads an archive. The ZIP reader asks for a few bytes at
// a time, each after a seek (every header field of every entry, the central
// directory searched backwards from the end): through stdio each costs a
// seek and a refill of the stream's buffer. These file functions serve them
// from one window of the file kept in memory, read again only when a read
// leaves it; the window holds the whole of a small archive.
#pragma once

#include <ioapi.h>

namespace lubrik {

// Opens only regular files (a FIFO or a device named by a script is
// refused, not waited on), for reading.
zlib_filefunc64_def WindowedArchiveFunctions();

} // namespace lubrik
