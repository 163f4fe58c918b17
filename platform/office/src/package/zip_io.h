// The zip side of a package.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ooxml {

// Calls onEntry with the name and contents of every file entry in order.
// Throws COfficeError for damaged, encrypted or oversized archives.
void ReadZip(const char* data, std::size_t size, const std::function<void(std::string&, std::string&)>& onEntry);
// Writes a new archive at path (UTF-8); false on any failure.
bool oWriteZip(const std::string& path, const std::vector<std::pair<const std::string*, const std::string*>>& entries);

}  // namespace ooxml
