// Server paths as the client names them: relative, "\" steps, below the file
// store; one leading "..\" steps up to the data folder. Paths come from the
// network: anything that could leave the data folder is refused.
#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// The folder a path is relative to.
enum class EPathBase { eFiles, eTemp };

// The local path of a server path below dataDir, or false with an error
// text: an empty path or step, a ".." step other than one leading "..\",
// an absolute path and a drive letter are refused.
bool oResolveServerPath(const std::filesystem::path& dataDir, const std::wstring& serverPath, EPathBase base,
                        std::filesystem::path& local, std::wstring& error);

}  // namespace devserver
