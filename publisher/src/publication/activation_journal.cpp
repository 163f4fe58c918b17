// The journal of a version's way into the output folder.
#include "publication/activation_journal.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "publication/pub_fs.h"
#include "win/utf8.h"

namespace pubfs = pressel::pubfs;

namespace {
constexpr const wchar_t* kJournalName = L"ActivationJournal.txt";
constexpr const wchar_t* kAsideSuffix = L"_rem";

std::wstring sIn(const SPubOutput& out, const std::wstring& name) { return pressel::sJoinPath(out.sOutPath, name); }

bool oExists(const std::wstring& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(pubfs::sSysPath(path), ec));
}

bool oRename(const std::wstring& from, const std::wstring& to) {
  std::error_code ec;
  std::filesystem::rename(pubfs::sSysPath(from), pubfs::sSysPath(to), ec);
  return !ec;
}

// One "key<TAB>value" line per field, a "package" line per package.
std::string sJournalText(const pressel::SActivationPlan& plan) {
  std::string text = "version\t" + std::to_string(plan.uVersion) + "\n";
  const auto field = [&text](const char* key, const std::wstring& value) {
    if (!value.empty()) text += std::string(key) + "\t" + sUtf16ToUtf8(value) + "\n";
  };
  field("current", plan.sCurrent);
  field("staged", plan.sStaged);
  field("next", plan.sNext);
  field("renameFrom", plan.sRenameFrom);
  field("renameTo", plan.sRenameTo);
  for (const std::wstring& package : plan.vsPackages) field("package", package);
  return text;
}

// Only names of one folder level are taken: a journal names nothing outside
// its output folder.
bool oReadJournal(const std::string& text, pressel::SActivationPlan& plan) {
  std::istringstream lines(text);
  std::string line;
  bool version = false;
  while (std::getline(lines, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    const std::string key = line.substr(0, tab);
    const std::string value = line.substr(tab + 1);
    if (key == "version") {
      if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) return false;
      plan.uVersion = static_cast<DWORD>(std::stoul(value));
      version = true;
      continue;
    }
    const std::wstring name = sUtf8ToUtf16(value);
    if (!pubfs::oIsSingleFolderName(name)) return false;
    if (key == "current")
      plan.sCurrent = name;
    else if (key == "staged")
      plan.sStaged = name;
    else if (key == "next")
      plan.sNext = name;
    else if (key == "renameFrom")
      plan.sRenameFrom = name;
    else if (key == "renameTo")
      plan.sRenameTo = name;
    else if (key == "package")
      plan.vsPackages.push_back(name);
    else
      return false;
  }
  return version;
}

// Puts back the state the output folder had before the run; the names of
// what the run had made and is now removed are listed.
std::wstring sUndo(const SPubOutput& out, const pressel::SActivationPlan& plan) {
  std::wstring removed;
  const auto note = [&removed](const std::wstring& name) { removed += (removed.empty() ? L"" : L", ") + name; };
  const std::wstring aside = plan.sCurrent.empty() ? std::wstring() : sIn(out, plan.sCurrent + kAsideSuffix);
  if (!plan.sStaged.empty()) {
    const std::wstring next = sIn(out, plan.sNext);
    // The new state took the place only after the old one was set aside.
    const bool activated = plan.sCurrent.empty() || oExists(aside);
    if (activated && oExists(next)) {
      DeletePathComplete(next, false);
      note(plan.sNext);
    }
    if (!aside.empty() && oExists(aside)) oRename(aside, sIn(out, plan.sCurrent));
    const std::wstring staged = sIn(out, plan.sStaged);
    if (oExists(staged)) {
      DeletePathComplete(staged, false);
      note(plan.sStaged);
    }
  }
  if (!plan.sRenameFrom.empty() && !oExists(sIn(out, plan.sRenameFrom)) && oExists(sIn(out, plan.sRenameTo)))
    oRename(sIn(out, plan.sRenameTo), sIn(out, plan.sRenameFrom));
  const std::wstring packages = sIn(out, L"Packages");
  for (const std::wstring& package : plan.vsPackages) {
    const std::wstring path = pressel::sJoinPath(packages, package);
    if (oExists(path) && std::remove(pubfs::sSysPath(path).c_str()) == 0) note(package);
  }
  return removed;
}

// Finishes what the run left after its commit: the folder set aside goes.
void Complete(const SPubOutput& out, const pressel::SActivationPlan& plan) {
  if (!plan.sCurrent.empty()) {
    const std::wstring aside = sIn(out, plan.sCurrent + kAsideSuffix);
    if (oExists(aside)) DeletePathComplete(aside, false);
  }
  if (!plan.sStaged.empty()) {
    const std::wstring staged = sIn(out, plan.sStaged);
    if (oExists(staged)) DeletePathComplete(staged, false);
  }
}
}  // namespace

namespace pressel {
std::wstring sActivationJournalPath(const SPubOutput& out) { return sIn(out, kJournalName); }

void BeginActivation(const SPubOutput& out, const SActivationPlan& plan) {
  if (out.sOutPath.empty()) return;
  if (!plan.sCurrent.empty()) {
    const std::wstring aside = sIn(out, plan.sCurrent + kAsideSuffix);
    if (oExists(aside)) DeletePathComplete(aside, false);
  }
  CreatePathLogged(out.sOutPath);
  try {
    WriteFileDurable(sJournalText(plan), pubfs::sSysPath(sActivationJournalPath(out)));
  } catch (const CVXExceptionA&) {
    const std::wstring reason = sGetLastErrorTextW();
    rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kJournalCannotWrittenIntoOutput, sActivationJournalPath(out), reason);
  }
}

void EndActivation(const SPubOutput& out) {
  if (out.sOutPath.empty()) return;
  oRemoveFileDurable(pubfs::sSysPath(sActivationJournalPath(out)));
}

bool oSettleActivation(const SPubOutput& out, DWORD committedVersion) {
  if (out.sOutPath.empty()) return false;
  const std::string path = pubfs::sSysPath(sActivationJournalPath(out));
  if (!oFileExist(path)) return false;
  SActivationPlan plan;
  if (!oReadJournal(sReadFile(path.c_str()), plan)) {
    // Not a journal this system wrote: nothing in it can be trusted.
    oRemoveFileDurable(path);
    return false;
  }
  if (plan.uVersion <= committedVersion) {
    Complete(out, plan);
    rCGetMsgInst().Write(MSG_INFO, pressel_msg::kRunVersionPublicationEndedAfter, std::to_wstring(plan.uVersion), out.sOutPath);
  } else {
    const std::wstring removed = sUndo(out, plan);
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kRunVersionPublicationEndedBefore, std::to_wstring(plan.uVersion), out.sOutPath,
                         std::to_wstring(committedVersion), removed.empty() ? std::wstring(L"-") : removed);
  }
  oRemoveFileDurable(path);
  return true;
}
}  // namespace pressel
