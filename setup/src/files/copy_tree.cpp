// The copy of a folder tree, the copy over an existing file, and the space
// estimates of the file and tree copies.
#include <limits>

#include "commands/commands.h"
#include "commands/operations.h"
#include "files/file_copy.h"
#include "files/file_info.h"
#include "files/file_ops.h"
#include "fundel/paths.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "progress/progress.h"

namespace {

// The folder and pattern of a source filter, and the folders of its tree.
struct STreeSource {
  std::string sFolder;
  std::string sPattern;
  // The source folder itself comes first, then its subfolders; empty when the source is no folder,
  // which callers use as the test for a missing source.
  std::vector<std::string> vFolders;
};

STreeSource ReadTreeSource(const std::string& filter) {
  STreeSource tree;
  SplitFolderPattern(sNormalizeFilePath(filter), tree.sFolder, tree.sPattern);
  while (tree.sFolder.size() > 1 && tree.sFolder.back() == '/') tree.sFolder.pop_back();
  if (!oIsFolder(tree.sFolder)) return tree;
  tree.vFolders.push_back(tree.sFolder);
  ListSubfoldersDeep(tree.vFolders, tree.sFolder);
  return tree;
}

std::vector<std::string> vMatchingFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  ListFiles(folder + "/" + pattern, names);
  return names;
}

// The -1 for a missing file never reaches a caller of the estimates: iToSignedSize turns it into
// 0.
std::int64_t iSizeOrMissing(const std::string& path) { return oIsFile(path) ? setup::iGetFileSize(path) : -1; }

// Clamps to the range 0 to 2147483647: -200 becomes 0, and 3000000000 becomes 2147483647.
std::int64_t iToSignedSize(std::int64_t bytes) {
  return bytes < 0 ? 0 : std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max());
}
}  // namespace

// Replaces a file only where one already stands; a missing target counts as success and nothing is
// copied. Note that oCopyFile takes the target first.
bool oCopyFileNameOpt(const std::string& source, const std::string& targetFile) {
  if (!oIsFile(targetFile)) return true;
  return oCopyFile(targetFile, source, SCopyOptions{.oTargetIsFile = true});
}

bool oCopyPath(const std::string& targetFolder, const std::string& sourceFilter, bool progress, bool update,
               bool mustExist) {
  const STreeSource tree = ReadTreeSource(sourceFilter == ".\\INI" ? "INI" : sourceFilter);
  if (tree.vFolders.empty()) return mustExist ? ReportError(msg::uPathMissing, tree.sFolder) : true;
  SRunState& run = rGetRunState();
  // Starts from the bytes the step has already done, so several copies within one step add up
  // instead of starting again at zero.
  SCopyProgress record{run.iStepBytesDone, run.iStepSize};
  for (const std::string& folder : tree.vFolders) {
    // The part below the source root is appended to the target: with root /src/a, the folder
    // /src/a/b/c goes to /dst/b/c.
    const std::string target = sNormalizeFilePath(targetFolder) + folder.substr(tree.sFolder.size());
    if (!oCreateFolders(target)) return false;
    for (const std::string& name : vMatchingFiles(folder, tree.sPattern)) {
      const std::string file = folder + "/" + name;
      SCopyOptions options{.oLog = true, .oUpdate = update, .pProgress = progress ? &record : nullptr};
      if (!oCopyFile(target, file, options)) return false;
      if (!progress) continue;
      // The source's full size is added once oCopyFile has succeeded, and stored in the run state
      // before CopyProgress, whose false ends the copy.
      record.iDone += setup::iGetFileSize(file);
      run.iStepBytesDone = record.iDone;
      if (!CopyProgress(record, 0)) return false;
    }
  }
  return true;
}

std::int64_t iNeededForFile(const std::string& source, const std::string& target, bool net) {
  std::int64_t needed = iSizeOrMissing(source);
  std::string name;
  SplitPath(sNormalizeFilePath(source), nullptr, &name);
  const std::string targetFile = sNormalizeFilePath(target) + "/" + name;
  // With net, the file to be replaced gives its space back; the result may go below zero and is
  // then clamped.
  if (net && oIsFile(targetFile)) needed -= setup::iGetFileSize(targetFile);
  return iToSignedSize(needed);
}

std::int64_t iNeededForPath(const std::string& sourceFilter, const std::string& target, bool net) {
  const STreeSource tree = ReadTreeSource(sourceFilter);
  std::int64_t needed = 0;
  for (const std::string& folder : tree.vFolders) {
    const std::string targetFolder = sNormalizeFilePath(target) + folder.substr(tree.sFolder.size());
    for (const std::string& name : vMatchingFiles(folder, tree.sPattern)) {
      std::int64_t bytes = setup::iGetFileSize(folder + "/" + name);
      if (net && oIsFile(targetFolder + "/" + name)) bytes -= setup::iGetFileSize(targetFolder + "/" + name);
      // A file that shrinks counts as 0 and does not offset others: 100 bytes over 300, plus a new
      // file of 500, need 500.
      if (bytes > 0) needed += bytes;
    }
  }
  return iToSignedSize(needed);
}
