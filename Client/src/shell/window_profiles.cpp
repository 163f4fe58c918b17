/*
 * Carries a user's registry settings over from older layouts and decides which window profile the
 * client uses. MigrateSettings moves or drops old values, OnVersionChange does the clean-up due
 * when the running version differs from the stored one, and SelectWindowProfile then fixes the
 * profile key. The start calls them in that order. They share only the registry and the profile
 * key string, which other code reads through sGetWindowProfileKey.
 */
#include "quillon/shell/window_profiles.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/registry.h"
#include "fundel/versions.h"
#include "junctor/names.h"
#include "quillon/shell/command_line.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/tools/mru_projects.h"
#include "quillon/base/profile_store.h"

namespace {

// Names the first profile until SelectWindowProfile has run. sGetWindowProfileKey hands out a
// reference to this string, so a kept reference follows a later change.
std::wstring gsProfileKey = L"WindowProfile1";

bool oStartsWith(const std::wstring& text, const wchar_t* prefix) { return text.starts_with(prefix); }

void DeleteValues(const std::wstring& key, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) oDelRegValue(HKEY_CURRENT_USER, key.c_str(), name);
}

void MigrateLastToc(const std::wstring& settings, const FnSetLastToc& setLastToc) {
  if (!oRegValueExists(HKEY_CURRENT_USER, settings.c_str(), L"TocID") ||
      !oRegValueExists(HKEY_CURRENT_USER, settings.c_str(), L"ProjID"))
    return;
  // ProjName plays no part in the hand-over and goes even when the callback then refuses the other
  // two values.
  oDelRegValue(HKEY_CURRENT_USER, settings.c_str(), L"ProjName");
  DWORD toc = 0;
  std::wstring project;
  // The TOC id is stored as a number but the project id as text, hence the decimal conversion
  // below; text without leading digits gives project 0.
  if (!oGetRegValue(HKEY_CURRENT_USER, settings.c_str(), L"TocID", toc) ||
      !oGetRegValue(HKEY_CURRENT_USER, settings.c_str(), L"ProjID", project))
    return;
  // Without the list the old values stay for a later run.
  if (!setLastToc(static_cast<DWORD>(std::wcstol(project.c_str(), nullptr, 10)), toc)) return;
  DeleteValues(settings, {L"TocID", L"ProjID"});
}

// The BarState-Summary key serves as the mark of the old layout. The loop deletes it along with
// the rest, so a later run returns at the first test.
void MigrateBarStates(const std::wstring& client) {
  if (!oRegKeyExists(HKEY_CURRENT_USER, (client + L"\\BarState-Summary").c_str())) return;
  // The names are collected before the loop, so deleting keys does not disturb the enumeration.
  std::vector<std::wstring> names;
  if (!oRegEnumKeys(HKEY_CURRENT_USER, client.c_str(), names)) return;
  for (const auto& name : names) {
    const std::wstring key = client + L"\\" + name;
    if (oStartsWith(name, L"BarState-Bar") || oStartsWith(name, L"BarState-Summary")) {
      oDeleteRegTree(HKEY_CURRENT_USER, key);
    } else if (oStartsWith(name, L"BarState-SCBar")) {
      // The prefix has 14 characters and one more is skipped, so the digits start at offset 15:
      // "BarState-SCBar-121" gives 121. A name too short for digits gives 0 and takes the else
      // branch.
      const long id = name.size() > 15 ? std::wcstol(name.c_str() + 15, nullptr, 10) : 0;
      // These three bars lose their whole key; the others keep theirs and lose just the six sizes.
      if (id == 121 || id == 126 || id == 127)
        oDeleteRegTree(HKEY_CURRENT_USER, key);
      else
        DeleteValues(key, {L"sizeFloatCX", L"sizeFloatCY", L"sizeHorzCX", L"sizeHorzCY", L"sizeVertCX", L"sizeVertCY"});
    }
  }
}

std::wstring sRunningVersion() {
  wchar_t version[64] = {};
  return oGetVersion(version) ? std::wstring(version) : std::wstring();
}

}  // namespace

void MigrateSettings() {
  MigrateSettings([](DWORD project, DWORD toc) {
    rGetMruProjects().SetLastToc(project, toc);
    return true;
  });
}

void MigrateSettings(const FnSetLastToc& setLastToc) {
  const std::wstring settings = sGetRegKeyClientSettings();
  MigrateLastToc(settings, setLastToc);
  // MainWinBottom stands for the whole group: without it the other four values are not looked at.
  if (oRegValueExists(HKEY_CURRENT_USER, settings.c_str(), L"MainWinBottom"))
    DeleteValues(settings, {L"MainWinBottom", L"MainWinLeft", L"MainWinRight", L"MainWinTop", L"MainWinMaximized"});
  MigrateBarStates(sGetRegKeyClient());
}

void OnVersionChange() { OnVersionChange(sRunningVersion()); }

void OnVersionChange(const std::wstring& runningVersion) {
  const std::wstring client = sGetRegKeyClient();
  const std::wstring settings = sGetRegKeyClientSettings();
  std::wstring last;
  oGetRegValue(HKEY_CURRENT_USER, settings.c_str(), L"LastVersion", last);
  // Versions are tested for equality, not order, so going back to an older one runs the steps too.
  if (last == runningVersion) return;
  // The rename comes before the loop below, so the former MFCToolBars key is cleaned there as
  // WindowProfile1.
  oRenameRegKey(HKEY_CURRENT_USER, client + L"\\MFCToolBars", L"WindowProfile1");
  if (!oRegValueExists(HKEY_CURRENT_USER, settings.c_str(), L"HeartbeatInterval"))
    oWriteProfileInt(L"Settings", L"HeartbeatInterval", 300);
  std::vector<std::wstring> names;
  if (oRegEnumKeys(HKEY_CURRENT_USER, client.c_str(), names))
    for (const auto& name : names)
      if (name.starts_with(L"WindowProfile")) DeleteProfileToolbarKeys(client, name);
  // Written last, so a run that breaks off earlier is repeated at the next start.
  oWriteProfileString(L"Settings", L"LastVersion", runningVersion);
}

// Returns 0 both for a missing option and for a bad one; just the bad one brings a message. "3"
// gives 3, while "0", "-2" and "abc" are refused.
int iGetWindowProfileOption() {
  const auto it = gCmdLine.mmapOptions.find(L"WindowProfile");
  if (it == gCmdLine.mmapOptions.end()) return 0;
  const long number = std::wcstol(it->second.c_str(), nullptr, 10);
  if (number > 0 && number <= 0x7FFFFFFF) return static_cast<int>(number);
  oErrorMsg(fundel_msg::kFreeText, L"Wrong Argument \"-WindowProfile " + it->second +
                       L"\".\nExpectes a positive number (1, 2, ...)");
  return 0;
}

void SelectWindowProfile() {
  int profile = iGetWindowProfileOption();
  if (profile == 0) profile = iGetProfileInt(L"Settings", L"ActiveWindowProfile", 1);
  // Read again with default 0 to tell "nothing stored" from a stored 1: on a first start profile
  // is 1 and stored is 0, so the 1 gets written. A number from the command line is stored as well
  // and holds for later starts.
  const int stored = iGetProfileInt(L"Settings", L"ActiveWindowProfile", 0);
  if (profile != stored) oWriteProfileInt(L"Settings", L"ActiveWindowProfile", profile);
  gsProfileKey = L"WindowProfile" + std::to_wstring(profile);
  // The recent-file list of the framework has no use in this client: its
  // documents are the server's, listed by the recent-projects list.
}

void DeleteProfileToolbarKeys(const std::wstring& clientKey, const std::wstring& profileKey) {
  for (const wchar_t* bar : {L"116", L"117", L"118", L"119", L"120", L"150", L"593980"})
    oDeleteRegTree(HKEY_CURRENT_USER, clientKey + L"\\" + profileKey + L"\\MFCToolBar-" + bar);
}

const std::wstring& sGetWindowProfileKey() { return gsProfileKey; }
