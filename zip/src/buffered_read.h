// The file access the unzipper gives minizip: reads through a buffer of its
// own at positions given by seeks, so that walking the central directory
// (a seek and a small read per entry) costs a read of the file per buffer
// full instead of system calls per entry. Internal only.
#pragma once

#include <ioapi.h>

namespace packrat {

// Read-only access to files named by their system path; opening for
// writing fails.
zlib_filefunc64_def BufferedReadAccess();

}  // namespace packrat
