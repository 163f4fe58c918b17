// The start page's block check and the files-in-use check, with the two
// flags that carry their outcome on.
#include <algorithm>
#include <mutex>
#include <vector>

#include "commands/sections.h"
#include "entry/command_line.h"
#include "entry/entry.h"
#include "fundel/convert.h"
#include "fundel/registry.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "run/run.h"
#include "text/text.h"

namespace {
// One mutex covers both flags. The list of blocking programs is not under it: gvBlockingPrograms
// brings its own lock.
struct SCheckState {
  std::mutex mutex;
  bool oReplaceAtReboot = false;
  bool oRestartNeeded = false;
};

SCheckState& rChecks() {
  static SCheckState state;
  return state;
}

// The product the check looks under: the install log's saved parameters,
// else the set-up description's Product; empty when neither names one.
std::string sBlockProduct() {
  // The active section is asked first, so the install log is loaded only when there is none.
  // `loaded` stands outside the condition so that the document lives as long as `top` is used.
  CXmlNode section = GetActiveSection();
  CXmlDocument loaded;
  CXmlNode top = section;
  if (!top && pLoadInstLog(loaded)) top = loaded.asNode();
  if (!top) return {};
  // Saved parameters decide alone: when their Product is empty the result is empty, without a look
  // at /Setup/Product.
  if (CXmlNode params = top.selectSingleNode(L"/InstLog/SetupParams"))
    return sToString(params.sGetAttribute(L"Product"));
  return sNodeText(top.selectSingleNode(L"/Setup/Product"));
}
}  // namespace

bool oIsSetupBlocked() {
  const int runClass = iGetRunClass(eGetInstState());
  const std::string product = sBlockProduct();
  if (product.empty()) return false;
  const std::string key = std::string("SOFTWARE\\") + gpcMakerKeyWord + "\\" + product;
  std::string information;
  if (!oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "SetupMessageOnBlock", information))
    information = "- not available -";
  const std::string& ownSnapshot = gProductData.sSnapshot;
  std::string snapshot = ownSnapshot;
  // The registry is asked only when this set-up is no snapshot itself. That is why `ownSnapshot`,
  // not `snapshot`, picks the message further down.
  if (snapshot.empty()) oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "SnapshotVersion", snapshot);
  snapshot = snapshot.c_str();  // a value of nothing but its NUL is empty
  if (runClass == 3 && !snapshot.empty()) {
    const MsgId id = ownSnapshot.empty() ? msg::uInstalledIsSnapshot : msg::uSetupIsSnapshot;
    if (oIsSilent()) {
      // Nobody is there to confirm a removal: the run ends with the message.
      ReportError(id, snapshot);
      SetExitCode(static_cast<int>(id));
      return true;
    }
    // From here on iGetRunClass gives 2 instead of 3, so the run goes on as a removal; the silent
    // branch above leaves the state alone.
    SetInstState(eInstState::Installed);
    return ReportError(id, snapshot);
  }
  // A state of class 0 has no value to look up; the null name then ends the check below as not
  // blocked.
  const char* valueName = runClass == 3   ? "SetupBlockUpdate"
                          : runClass == 1 ? "SetupBlockInstall"
                          : runClass == 2 ? "SetupBlockUninstall"
                                          : nullptr;
  DWORD blocked = 0;
  // A missing value counts like 0. The null test has to stay first, since the name is passed on to
  // the registry call.
  if (!valueName || !oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), valueName, blocked) || blocked == 0) return false;
  ReportError(msg::uSetupBlocked, valueName, information);
  return true;
}

// A system process among the holders turns a blocked result into false: the run goes on and the
// files are left for the reboot. The flag stays on until SetReplaceAtReboot(false) or
// ResetRunChecks.
bool oCheckBlockedFiles() {
  ClearBlockingInfo();
  const auto& commands = rGetCommandList();
  bool blocked = false;
  for (const auto& command : commands) blocked = command->oIsBlocked() || blocked;  // every command is asked
  if (blocked && oSystemProcessBlocks()) {
    SetReplaceAtReboot(true);
    return false;
  }
  return blocked;
}

bool oCheckFilesInUse() { return oCheckBlockedFiles(); }

CBlockingPrograms gvBlockingPrograms;

void CBlockingPrograms::Add(const std::string& program) {
  std::lock_guard lock(mMutex);
  mvPrograms.push_back(program);
}

std::vector<std::string> CBlockingPrograms::vGet() const {
  std::lock_guard lock(mMutex);
  // The caller gets a copy and can walk through it without holding the lock.
  return mvPrograms;
}

void CBlockingPrograms::Clear() {
  std::lock_guard lock(mMutex);
  mvPrograms.clear();
}

void ClearBlockingInfo() { gvBlockingPrograms.Clear(); }

// Only the last path part is compared, without regard to case: "/usr/lib/systemd/systemd" is
// looked up as "systemd".
bool oSystemProcessBlocks() {
  static const char* const systemProcesses[] = {"systemd", "init", "dbus-daemon", "Xorg", "Xwayland"};
  for (const std::string& program : gvBlockingPrograms.vGet()) {
    const std::size_t slash = program.rfind('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    for (const char* system : systemProcesses)
      if (oEqualNoCase(name, system)) return true;
  }
  return false;
}

void SetReplaceAtReboot(bool on) {
  std::lock_guard lock(rChecks().mutex);
  rChecks().oReplaceAtReboot = on;
}
bool oGetReplaceAtReboot() {
  std::lock_guard lock(rChecks().mutex);
  return rChecks().oReplaceAtReboot;
}
void SetRestartNeeded() {
  std::lock_guard lock(rChecks().mutex);
  rChecks().oRestartNeeded = true;
}
bool oIsRestartNeeded() {
  std::lock_guard lock(rChecks().mutex);
  return rChecks().oRestartNeeded;
}

void ResetRunChecks() {
  // Clear has released the list's lock before the flags' lock is taken, so the two are not held
  // together.
  gvBlockingPrograms.Clear();
  std::lock_guard lock(rChecks().mutex);
  rChecks().oReplaceAtReboot = false;
  rChecks().oRestartNeeded = false;
}
