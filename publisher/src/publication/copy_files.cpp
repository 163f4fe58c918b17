// The copy operations of the output steps.
#include <set>
#include <vector>

#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "publication/pub_fs.h"
#include "publication/publication.h"

using pressel::sJoinPath;
namespace pubfs = pressel::pubfs;

namespace {
using PFN_GiveFile = bool (*)(const std::wstring& source, const std::wstring& target);

// A copy over the target with the source and the target made writable first.
bool oCopyWritableOver(const std::wstring& source, const std::wstring& target) {
  pubfs::MakeWritable(source);
  pubfs::MakeWritable(target);
  return pubfs::oCopyFileOver(source, target);
}

bool oGiveFileList(PFN_GiveFile give, const std::wstring& source, const std::vector<std::wstring>& entries,
                   const std::wstring& target, std::uint64_t& counter, const std::wstring& total, bool createSubfolders,
                   bool completePaths, DWORD messageType) {
  CMessage& hub = rCGetMsgInst();
  CreatePathLogged(target);
  std::set<std::wstring> created;
  for (const std::wstring& entry : entries) {
    if (createSubfolders) {
      std::wstring folder;
      SplitPath(entry, &folder);
      if (!folder.empty() && created.insert(folder).second) CreatePathLogged(sJoinPath(target, folder));
    }
    const std::wstring from = completePaths ? entry : sJoinPath(source, entry);
    const std::wstring name = completePaths ? pubfs::sFileNameOf(entry) : entry;
    const std::wstring to = sJoinPath(target, name);
    if (!give(from, to)) {
      std::wstring reason = sGetLastErrorTextW();
      hub.Write(static_cast<eMessageType>(messageType), fundel_msg::kFileCannotCopied39106, name, to, reason);
      return false;
    }
    if (!total.empty()) {
      ++counter;
      hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, std::to_wstring(counter) + total);
    }
  }
  return true;
}

void GiveFilePattern(PFN_GiveFile give, const std::wstring& source, const std::wstring& pattern,
                     const std::wstring& target, DWORD messageType) {
  CreatePathLogged(target);
  std::vector<std::wstring> names;
  FileFind(sJoinPath(source, pattern), names, false);
  for (const std::wstring& name : names) {
    const std::wstring from = sJoinPath(source, name);
    const std::wstring to = sJoinPath(target, name);
    if (!give(from, to)) {
      std::wstring reason = sGetLastErrorTextW();
      rCGetMsgInst().Write(static_cast<eMessageType>(messageType), fundel_msg::kFileCannotCopied39106, from, to, reason);
    }
  }
}

void GiveOneFile(PFN_GiveFile give, const std::wstring& source, const std::wstring& name, const std::wstring& target,
                 DWORD messageType) {
  CreatePathLogged(target);
  const std::wstring to = sJoinPath(target, name);
  if (!give(sJoinPath(source, name), to)) {
    std::wstring reason = sGetLastErrorTextW();
    rCGetMsgInst().Write(static_cast<eMessageType>(messageType), fundel_msg::kFileCannotCopied39106, name, to, reason);
  }
}
}  // namespace

bool CopyFileList(const std::wstring& source, const std::vector<std::wstring>& entries, const std::wstring& target,
                  std::uint64_t& counter, const std::wstring& total, bool createSubfolders, bool completePaths,
                  DWORD messageType) {
  return oGiveFileList(&oCopyWritableOver, source, entries, target, counter, total, createSubfolders, completePaths,
                       messageType);
}

void CopyFilePattern(const std::wstring& source, const std::wstring& pattern, const std::wstring& target,
                     DWORD messageType) {
  GiveFilePattern(&pubfs::oCopyFileOver, source, pattern, target, messageType);
}

void CopyOneFile(const std::wstring& source, const std::wstring& name, const std::wstring& target, DWORD messageType) {
  GiveOneFile(&pubfs::oCopyFileOver, source, name, target, messageType);
}

namespace pressel::pubfs {
bool LinkWorkFileList(const std::wstring& source, const std::vector<std::wstring>& entries, const std::wstring& target,
                      std::uint64_t& counter, const std::wstring& total, bool createSubfolders, DWORD messageType) {
  return oGiveFileList(&oLinkOrCopyWritableOver, source, entries, target, counter, total, createSubfolders, false,
                       messageType);
}

void LinkWorkFilePattern(const std::wstring& source, const std::wstring& pattern, const std::wstring& target,
                         DWORD messageType) {
  GiveFilePattern(&oLinkOrCopyFileOver, source, pattern, target, messageType);
}

void LinkWorkOneFile(const std::wstring& source, const std::wstring& name, const std::wstring& target,
                     DWORD messageType) {
  GiveOneFile(&oLinkOrCopyFileOver, source, name, target, messageType);
}
}  // namespace pressel::pubfs

void CopyFolderTree(const std::wstring& source, const std::wstring& target, DWORD messageType) {
  CreatePathLogged(target);
  std::vector<std::wstring> folders;
  DirFind(source, folders, false);
  for (const std::wstring& sub : folders) {
    if (sub == L"." || sub == L"..") continue;
    CreatePathLogged(sJoinPath(target, sub));
    CopyFolderTree(sJoinPath(source, sub), sJoinPath(target, sub), messageType);
  }
  CopyFilePattern(source, L"*", target, messageType);
}
