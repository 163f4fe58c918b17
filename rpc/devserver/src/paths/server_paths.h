// Server paths as the client names them: relative, "\" steps, below the file
// store; one leading "..\" steps up to the data folder, into one of its
// public folders (Files, Temp, Modules, DTDs, Publish) and below it. Paths
// come from the network: anything that could leave those folders is refused,
// so that the server's own files (database, journals, partial uploads) have
// no server path.
#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// The folder a path is relative to.
enum class EPathBase { eFiles, eTemp };

// The local path of a server path below dataDir, or false with an error
// text: an empty path or step, a "." step, a ".." step other than one
// leading "..\" before a public folder, an absolute path, a drive letter,
// a step longer than 255 bytes and a path longer than 4095 are refused.
bool oResolveServerPath(const std::filesystem::path& dataDir, const std::wstring& serverPath, EPathBase base,
                        std::filesystem::path& local, std::wstring& error);

}  // namespace devserver
