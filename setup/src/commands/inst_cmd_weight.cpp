// Progress weights, sizes with their cache, the needed space and the
// files-in-use check of an install command.
#include <cstdlib>

#include "commands/command_ids.h"
#include "commands/commands.h"
#include "commands/operations.h"
#include "description/description.h"
#include "files/file_info.h"
#include "progress/progress.h"
#include "run/run.h"

namespace {

// Estimates what a command costs before it runs: CalcWeight sets the size and the progress weight,
// AddSize adds that size to the file system it will land on, and oIsBlocked tells whether files in
// use stand in the way. All of them read the parsed arguments, so oParse has to come first, and
// AddSize needs the iSize that CalcWeight stored. Sizes are kept in a cache for the whole process,
// so equal sources are measured once.
bool oIsCopyToTarget(int id) {
  return id == cmd::iCopyUnzip || id == cmd::iCopyPath || id == cmd::iCopyFile || id == cmd::iCopyFileMissing ||
         id == cmd::iUpdateUnzip || id == cmd::iUpdatePath;
}

// A time-out in milliseconds read like atoi (0 without a leading number), a quarter of it.
std::int64_t iTimeoutWeight(const std::string& timeout) {
  // A time-out of "30000" gives a weight of 7500; an empty argument gives 0.
  return std::strtoll(timeout.c_str(), nullptr, 10) / 4;
}
}  // namespace

std::map<std::string, std::int64_t>& SizeCache() {
  static std::map<std::string, std::int64_t> cache;
  return cache;
}

// Commands that do not override this, such as CInstCmdReg, claim no disk space.
void CInstCmdBase::AddSize(const std::string& /*systemMount*/, NeededSpaceTable& /*perMount*/) const {}

void CInstCmd::CalcWeight(bool net) {
  const std::vector<std::string>& a = mvArgs;
  auto arg = [&a](std::size_t index) { return index < a.size() ? a[index] : std::string(); };
  std::string key;
  switch (miId) {
    case cmd::iCopyUnzip: case cmd::iUpdateUnzip: case cmd::iCopyPath: case cmd::iUpdatePath:
      key = "Pa|" + arg(0);
      break;
    case cmd::iCopyFile: case cmd::iCopyFileMissing: key = "Fi|" + arg(0); break;
    case cmd::iCommonDlls: key = "Co|" + arg(0) + "|" + arg(1) + "|" + arg(2); break;
    case cmd::iSystemDlls: key = "Sy|" + arg(0) + "|" + arg(1) + "|" + arg(2); break;
    default: break;
  }
  // A key exists only for commands that copy data; all others fall through to the fixed weights
  // below and leave iSize alone.
  if (!key.empty()) {
    auto& cache = SizeCache();
    auto cached = cache.find(key);
    if (cached == cache.end()) {
      std::int64_t size = 0;
      if (miId == cmd::iCopyUnzip || miId == cmd::iUpdateUnzip) size = iNeededForZip(arg(0), arg(1), net);
      else if (miId == cmd::iCopyPath || miId == cmd::iUpdatePath) size = iNeededForPath(arg(0), arg(1), net);
      else if (miId == cmd::iCopyFile || miId == cmd::iCopyFileMissing) size = iNeededForFile(arg(0), arg(1), net);
      else if (miId == cmd::iCommonDlls) size = iNeededForDLLs(arg(0), arg(1), arg(2), arg(3));
      else size = iNeededForSystemDLLs(arg(0), arg(1), arg(2));
      // A negative result is stored as 0, so it neither lowers the totals nor is computed again.
      cached = cache.emplace(key, size < 0 ? 0 : size).first;
    }
    iSize = cached->second;
    // One point per 5000 bytes plus a base of 10: 1,000,000 bytes give 210, and an empty source
    // still gives 10.
    iWeight = static_cast<std::int64_t>(static_cast<std::uint64_t>(iSize) / 5000) + 10;
    return;
  }
  switch (miId) {
    case cmd::iFindRepl: iWeight = 100; break;
    case cmd::iCreateService: iWeight = 200; break;
    case cmd::iStartService: case cmd::iProcess: case cmd::iKillProcess: iWeight = iTimeoutWeight(arg(1)); break;
    case cmd::iStopService: iWeight = 500; break;
    // Twice the quarter, that is half the time-out: "20000" gives 10000.
    case cmd::iRestartService: iWeight = iTimeoutWeight(arg(1)) * 2; break;
    case cmd::iService: case cmd::iCreateOdbcAccess: iWeight = 50; break;
    default: iWeight = 10; break;
  }
}

void CInstCmd::AddSize(const std::string& systemMount, NeededSpaceTable& perMount) const {
  // Shared libraries go to the system's file system, whatever target the arguments name.
  if (miId == cmd::iSystemDlls || miId == cmd::iCommonDlls) {
    perMount[systemMount] += static_cast<std::uint64_t>(iSize);
    return;
  }
  if (!oIsCopyToTarget(miId) || mvArgs.size() < 2) return;
  const std::string mount = sGetMountPoint(sSystemPath(mvArgs[1]));
  // A target without a known mount point is left out of the table. A new entry starts at 0, so
  // commands with the same mount add up.
  if (!mount.empty()) perMount[mount] += static_cast<std::uint64_t>(iSize);
}

bool CInstCmd::oIsBlocked() const {
  const std::string first = mvArgs.empty() ? std::string() : mvArgs[0];
  if (miId == cmd::iInUse) {
    // The holders become the blocking programs that the files-in-use page lists.
    std::vector<std::string> holders;
    const bool used = oIsInUse(first, &holders);
    for (const std::string& holder : holders) gvBlockingPrograms.Add(holder);
    return used;
  }
  // The check returns true when the libraries can be replaced, hence the negation; arguments that
  // are absent are passed as empty texts.
  if (miId == cmd::iSystemDlls || miId == cmd::iCommonDlls)
    return !oCheckSharedDlls(miId, first, mvArgs.size() > 1 ? mvArgs[1] : "", mvArgs.size() > 2 ? mvArgs[2] : "",
                             mvArgs.size() > 3 ? mvArgs[3] : "");
  return false;
}
