// The data folder is the server's alone: the folders it makes are 0700 and
// its database files 0600, whatever the process's umask. Partial uploads lie
// in a folder of their own that no server path names.
#pragma once

#include <filesystem>

namespace devserver {

inline constexpr const char* kUploadFolder = "Uploads";

// Makes the folder and the missing ones above it, each 0700.
void CreatePrivateFolder(const std::filesystem::path& folder);
// Makes the file when it is missing (empty) and sets it to 0600.
void MakePrivateFile(const std::filesystem::path& file);

}  // namespace devserver
