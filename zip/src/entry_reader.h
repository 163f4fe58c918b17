// Reading the data of an archive's current entry. Internal only.
#pragma once

#include <unzip.h>

#include <cstddef>
#include <functional>

namespace packrat {

// Receives a block of entry data; false stops the read.
using EntrySink = std::function<bool(const unsigned char* data, std::size_t len)>;

// Streams the current entry to sink. Encrypted entries (flag bit 0) need a
// password ("" is one). True only when every byte arrived, the size matches
// and the CRC checked out.
bool oReadCurrentEntry(unzFile archive, const unz_file_info64& info, const char* password, const EntrySink& sink);

}  // namespace packrat
