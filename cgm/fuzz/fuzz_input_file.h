// The fuzz input as a file: each target reads through the file object, so the
// bytes go to a file of this process in the temporary folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Writes the bytes to "<temp>/metafold-fuzz-<name>-<pid>.cgm"; the path, or
// empty when the file cannot be written.
inline std::string sWriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("metafold-fuzz-" + std::string(name) + "-" + std::to_string(getpid()) + ".cgm"))
                               .string();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::string();
  const bool written = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written ? path : std::string();
}
