// Temporary files beside a target, so that a target is replaced by a
// rename only once its new content is complete. Internal only.
#pragma once

#include <string>

namespace packrat {

// Creates a new file beside target (narrow path) under a random hidden name,
// mode 0666 less the umask; the descriptor, or -1 with errno set.
int iCreateTemporary(const std::string& target, std::string& tempName);

// Moves the file from (a system path) to a new random hidden name beside
// target, as iCreateTemporary names its files, never over an existing file;
// false when it could not be moved, and the file stays where it was.
bool oMoveToTemporary(const std::string& from, const std::string& target, std::string& tempName);

// Copies the whole content of in to out from the start, holes kept as
// holes; false on any read or write error.
bool oCopyContent(int in, int out);

// Starts writing the file's content out to the disk without waiting for it
// (best effort: nothing is reported).
void StartWriteOut(int fd);

}  // namespace packrat
