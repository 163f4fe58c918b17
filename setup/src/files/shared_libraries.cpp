// CommonDLLs and SystemDLLs: the copy of shared libraries by version, its
// check before the run, and its space estimate.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "commands/command_ids.h"
#include "commands/operations.h"
#include "conditions/conditions.h"
#include "description/description.h"
#include "entry/verbose_log.h"
#include "files/file_info.h"
#include "files/file_maintenance.h"
#include "files/file_ops.h"
#include "files/shared_libraries.h"
#include "fundel/paths.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "registry/installer_registry.h"
#include "run/run.h"

namespace {

// Compares each library of a source folder with its namesake in the target and copies, counts,
// checks or sizes it accordingly. DecideCopy makes that choice for the copy, the check before the
// run and the space estimate alike, so the three agree as long as the files do not change in
// between. A library to be copied is first tested for programs that hold it, which are gathered in
// gvBlockingPrograms, and then goes through oReplaceAtReboot whether it is held or not. The flags
// arrive as text and are read as a sum of bits: "6" both replaces older libraries and counts them.
constexpr int giReplaceOlder = 2;
constexpr int giCountShared = 4;

struct SCopyDecision {
  bool oCopy = false;
  // Taken before the copy, because afterwards the target exists in either case and the count could
  // not tell a new library from a replaced one.
  bool oTargetExists = false;
  // Kept apart from oCopy: a library that is not copied is still counted, one whose decision
  // failed is not.
  bool oFailed = false;  // reported already
};

// Whether the source replaces or fills the target.
SCopyDecision DecideCopy(const std::string& source, const std::string& target, const std::string& targetFolder,
                         int flags) {
  SCopyDecision decision;
  decision.oTargetExists = oIsFile(target);
  std::string sourceVersion, targetVersion;
  if (oReadFileVersion(source, sourceVersion)) {
    // With a version on both sides, flag 2 and an older target are needed: 1.2 gives way to 1.3,
    // while an equal or newer target stays. A target that is missing or has no readable version is
    // copied over whatever the flags say.
    if (decision.oTargetExists && oReadFileVersion(target, targetVersion))
      decision.oCopy = (flags & giReplaceOlder) && iCompareVersions(targetVersion, sourceVersion) < 0;
    else
      decision.oCopy = true;
    return decision;
  }
  if (!decision.oTargetExists) {
    decision.oCopy = true;
    return decision;
  }
  // The source has no version, so the file times decide. The fallback of -1 tells a time that
  // cannot be read from a real time of 0.
  const std::int64_t sourceTime = setup::iGetFileTime(source, -1);
  if (sourceTime < 0) {
    ReportError(msg::uCopyLogFailed, targetFolder, source);
    decision.oFailed = true;
    return decision;
  }
  // A target whose time cannot be read falls back to 0 and so counts as old. Equal times leave the
  // target as it is.
  decision.oCopy = (flags & giReplaceOlder) && setup::iGetFileTime(target, 0) < sourceTime;
  return decision;
}

// The shared-library count of the registry commands.
void CountSharedLibrary(const std::string& target, bool existed) { oAddSharedDll(target, existed); }

std::vector<std::string> vLibraryNames(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  ListFiles(folder + "/" + pattern, names);
  return names;
}

}  // namespace

std::string sGetSystemLibFolder() { return "/usr/lib"; }

bool oReplaceAtReboot(const std::string& source, const std::string& target, const std::string& targetFolder) {
  // The temporary file has to lie in the target folder: rename works within one file system only,
  // and there it swaps the library in one step. mkstemp writes the final name over the six X.
  std::string temporary = sSystemPath(targetFolder) + "/V_ZXXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return ReportError(msg::uFileInvalid, targetFolder);
  // Just the reserved name is needed; the copy below works by path.
  close(fd);
  const std::string root = sGetSystemRoot();
  // The copy takes an installer path, so the system root is cut off again: with root "/mnt",
  // "/mnt/usr/lib/V_Zabc123" becomes "/usr/lib/V_Zabc123". With root "/" both forms are the same.
  const std::string temporaryPath = root == "/" ? temporary : temporary.substr(root.size());
  if (!oCopyFile(temporaryPath, source, SCopyOptions{.oTargetIsFile = true})) {
    unlink(temporary.c_str());
    return ReportError(msg::uCopyLogFailed, temporaryPath, source);
  }
  oUnprotectFile(temporaryPath);
  // A program that has the old library open keeps the old file, while new opens find the new one.
  // If the rename fails, the temporary file is removed and the old library stays.
  if (rename(temporary.c_str(), sSystemPath(target).c_str()) == 0) return true;
  unlink(temporary.c_str());
  return ReportError(msg::uCopyLogFailed, target, source);
}

bool oCopyDLLs(const std::string& rawSource, const std::string& pattern, const std::string& flagText,
               const std::string& rawTarget, bool checkOnly) {
  const std::string sourceFolder = sNormalizeFilePath(rawSource);
  const std::string targetFolder = sNormalizeFilePath(rawTarget);
  if (!oIsFolder(sourceFolder)) return ReportError(msg::uPathMissing, rawSource);
  // Text that is no number gives 0: nothing is replaced for being older, and nothing is counted.
  const int flags = std::atoi(flagText.c_str());
  const std::vector<std::string> names = vLibraryNames(sourceFolder, pattern);
  if (!checkOnly && !oCreateFolders(targetFolder)) return false;
  bool result = true;
  for (const std::string& name : names) {
    if (oIsSetupOwnFile(name)) continue;
    const std::string source = sourceFolder + "/" + name;
    const std::string target = targetFolder + "/" + name;
    const SCopyDecision decision = DecideCopy(source, target, targetFolder, flags);
    if (decision.oFailed) continue;
    if (!decision.oCopy) {
      // The library in place serves this installation too and is counted as well. Passing true is
      // correct, since DecideCopy declines a copy only when the target exists.
      if (!checkOnly && (flags & giCountShared)) CountSharedLibrary(target, true);
      continue;
    }
    std::vector<std::string> holders;
    if (oIsInUse(target, &holders)) {
      for (const std::string& holder : holders) gvBlockingPrograms.Add(holder);
      if (checkOnly) {
        result = false;
        // The check goes on after a held library, so that the holders of all the others are
        // gathered in the same pass.
        continue;
      }
      // This ends the whole copy; libraries replaced earlier in the loop stay replaced.
      if (!oGetReplaceAtReboot()) return ReportError(msg::uFileInUse, source);
    }
    if (checkOnly) continue;
    if (!oReplaceAtReboot(source, target, targetFolder)) return false;
    if (flags & giCountShared) CountSharedLibrary(target, decision.oTargetExists);
  }
  return result;
}

bool oCopySystemDLLs(const std::string& sourceFolder, const std::string& pattern, const std::string& flags,
                     bool checkOnly) {
  return oCopyDLLs(sourceFolder, pattern, flags, sGetSystemLibFolder(), checkOnly);
}

bool oCheckSharedDlls(int id, const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
  // System libraries have a fixed target folder, so the fourth argument is ignored for them.
  return id == cmd::iSystemDlls ? oCopySystemDLLs(a, b, c, true) : oCopyDLLs(a, b, c, d, true);
}

std::int64_t iNeededForDLLs(const std::string& rawSource, const std::string& pattern, const std::string& flagText,
                            const std::string& rawTarget) {
  const std::string sourceFolder = sNormalizeFilePath(rawSource);
  const std::string targetFolder = sNormalizeFilePath(rawTarget);
  if (!oIsFolder(sourceFolder)) return 0;
  const int flags = std::atoi(flagText.c_str());
  std::int64_t needed = 0;
  for (const std::string& name : vLibraryNames(sourceFolder, pattern)) {
    if (oIsSetupOwnFile(name)) continue;
    const std::string source = sourceFolder + "/" + name;
    const std::string target = targetFolder + "/" + name;
    if (!DecideCopy(source, target, targetFolder, flags).oCopy) continue;
    // Only growth counts: 500 bytes over 300 need 200, and a missing target needs the full 500. A
    // library that shrinks is left out and does not offset the others.
    const std::int64_t bytes = setup::iGetFileSize(source) - std::max<std::int64_t>(setup::iGetFileSize(target), 0);
    if (bytes > 0) needed += bytes;
  }
  // The sum is held to 2147483647, the largest signed 32-bit value.
  return std::min<std::int64_t>(needed, std::numeric_limits<std::int32_t>::max());
}

std::int64_t iNeededForSystemDLLs(const std::string& sourceFolder, const std::string& pattern,
                                  const std::string& flags) {
  return iNeededForDLLs(sourceFolder, pattern, flags, sGetSystemLibFolder());
}
