/*
 * Turns caught exceptions into messages and matches file names without regard to case on a file
 * system that distinguishes it. Path resolution walks a relative path part by part through the
 * single-entry lookup, while the check of a relative path looks at its text alone and never
 * touches the disk.
 */
#include "dataset/dataset_common.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/strings.h"
#include "fundel/thread_pool.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_dataset {
void ReportCaughtFailure(const std::wstring& prefix) {
  // Taken first, because the calls that follow may change errno.
  const int lastError = errno;
  std::wstring text;
  try {
    // Throws the exception being handled once more to sort it by type. Outside a catch block there
    // is none, and this would end the program.
    throw;
  } catch (const CVXAbort&) {
    return;
  } catch (const CVXExceptionW& e) {
    text = e.sGetMsg(rCGetMsgInst().eGetMsgLang());
  } catch (const CVXExceptionA& e) {
    text = sToWString(e.sGetMsg(rCGetMsgInst().eGetMsgLang()));
  } catch (const CXmlError& e) {
    text = e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText();
  } catch (...) {
    text = L"General: LastError=" + std::to_wstring(static_cast<unsigned>(lastError));
  }
  rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kFailureAt, prefix, text);
}

bool oFindEntryNoCase(const std::wstring& folder, const std::wstring& name, bool wantFolder, std::wstring& stored) {
  if (name.empty() || name == L"." || name == L"..") return false;
  const std::string base = sUtf16ToUtf8(folder);
  DIR* dir = opendir(base.c_str());
  if (dir == nullptr) return false;
  const std::wstring wanted = sToLower(name);
  // All matches are collected, since readdir gives no fixed order and taking the first could
  // differ between machines.
  std::vector<std::wstring> matches;
  while (const dirent* entry = readdir(dir)) {
    const std::wstring candidate = sUtf8ToUtf16(entry->d_name);
    if (sToLower(candidate) != wanted) continue;
    struct stat info {};
    // lstat looks at the link itself, so a symbolic link is neither folder nor regular file and
    // drops out below. An entry that cannot be examined is skipped.
    if (lstat((base + "/" + entry->d_name).c_str(), &info) != 0) continue;
    if (wantFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) matches.push_back(candidate);
  }
  closedir(dir);
  if (matches.empty()) return false;
  if (std::find(matches.begin(), matches.end(), name) != matches.end())
    stored = name;
  else
    stored = *std::min_element(matches.begin(), matches.end());
  return true;
}

bool oResolveNoCase(const std::wstring& base, const std::wstring& relative, std::wstring& stored) {
  std::vector<std::wstring> parts;
  SplitString(parts, sFindReplConst(relative, L"\\", L"/"), L'/');
  if (parts.empty()) return false;
  std::wstring folder = base;
  std::wstring found;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::wstring name;
    // Every part but the last must be a folder: of "Docs\Plan.pdf", Docs is sought as a folder and
    // Plan.pdf as a file.
    if (!oFindEntryNoCase(folder, parts[i], i + 1 < parts.size(), name)) return false;
    folder += L"/" + name;
    found += (found.empty() ? L"" : L"/") + name;
  }
  // Set only once every part was found, so a failure leaves the caller's string as it was.
  stored = found;
  return true;
}

bool oIsSafeRelativePath(const std::wstring& path) {
  // Backslashes are turned first, so that "..\x" splits into parts like "../x".
  const std::wstring slashed = sFindReplConst(path, L"\\", L"/");
  if (slashed.empty() || slashed.front() == L'/') return false;
  std::vector<std::wstring> parts;
  SplitString(parts, slashed, L'/');
  if (parts.empty()) return false;
  if (parts.front().find(L':') != std::wstring::npos) return false;
  for (const std::wstring& part : parts)
    if (part == L"..") return false;
  return true;
}

CThreadPoolBase* pCModulePool() { return CMod::gmpCPool; }
}  // namespace pressel_dataset
