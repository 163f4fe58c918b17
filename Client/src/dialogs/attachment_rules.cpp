// Kind, type, buttons, marking and the import of the attachment dialogs.
#include "fundel/message_ids.h"
#include "quillon/dialogs/attachment_rules.h"

#include "fenestra/messages.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/exception.h"
#include "junctor/names.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/attached_files.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/review_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/codec.h"

namespace quillon {

namespace {

// Lower numbers mean more rights: deleting needs 2 or less, reactivating 4 or less, reading 5 or
// less.
constexpr int kReadLevel = 5;
constexpr std::size_t kServerPathLimit = 260;

}  // namespace

// Any kind other than kAttachDocuments is judged by the graphics rights.
int iAttachRightsLevel(const SUserRights& rights, int objectKind) {
  return objectKind == kAttachDocuments ? rights.miDocuments : rights.miGraphics;
}

// The remembered kind wins if it can be read, then documents, then graphics. With documents at 6
// and graphics at 3, remembered documents turn into graphics. If neither can be read the
// remembered kind comes back, so the result is no proof of a right to read.
int iAttachKindShown(int remembered, const SUserRights& rights) {
  if (iAttachRightsLevel(rights, remembered) <= kReadLevel) return remembered;
  if (rights.miDocuments <= kReadLevel) return kAttachDocuments;
  if (rights.miGraphics <= kReadLevel) return kAttachGraphics;
  return remembered;
}

// A remembered id of -1 skips the search. No match selects the first type, and an empty list gives
// -1, so the result must be tested before it is used as an index.
int iAttachTypeIndex(const SAttachType* types, int count, int rememberedId) {
  for (int i = 0; rememberedId != -1 && i < count; ++i)
    if (types[i].miId == rememberedId) return i;
  return count > 0 ? 0 : -1;
}

std::wstring sAttachTypeText(const SAttachType& type) {
  std::wstring text = rpcmain::sTextOf(type.mpwText1);
  if (type.mpwText2 != nullptr && *type.mpwText2 != L'\0') text += L"  -  " + sReplCRLF(std::wstring(type.mpwText2), true);
  return text;
}

// "selected" is the number of selected rows. Three rows at level 2 allow everything set here
// except reading, which needs exactly one row.
SAttachButtons AttachTypeButtons(int selected, int level) {
  SAttachButtons buttons;
  buttons.moMarkOrExport = selected >= 1;
  buttons.moRead = selected == 1;
  buttons.moListExport = selected >= 1;
  buttons.moDelete = selected >= 1 && level <= 2;
  return buttons;
}

// Starts from the type rules and narrows deletion to the current version or server administration.
// Reactivating needs one deleted row, level 4 or better, and a place outside both the current
// version and the deactivated list.
SAttachButtons FileAttachButtons(int selected, int level, const SFileAttachContext& context, bool selectedDeleted) {
  SAttachButtons buttons = AttachTypeButtons(selected, level);
  buttons.moDelete = buttons.moDelete && (context.moCurrentVersion || context.moServerAdministration);
  buttons.moReactivate = selected == 1 && selectedDeleted && level <= 4 && !context.moCurrentVersion &&
                         !context.moInDeactivatedList;
  return buttons;
}

// Keyed by miNumber3, so of several attachments with the same number the last one wins and the map
// can be smaller than the selection.
std::map<int, std::pair<std::wstring, int>> MarkAttachedFiles(const std::vector<const SAttachment*>& selected) {
  std::map<int, std::pair<std::wstring, int>> files;
  for (const SAttachment* attachment : selected)
    files[attachment->miNumber3] = {rpcmain::sTextOf(attachment->mpwText5), attachment->miNumber4};
  return files;
}

std::wstring sAttachServerPath(const std::wstring& attachmentName, int projectId, int attachmentId) {
  return sGetProjPath(attachmentName, static_cast<DWORD>(projectId), L"Attach", static_cast<DWORD>(attachmentId));
}

bool oReadAttachment(const SAttachment& attachment) {
  const std::wstring name = rpcmain::sTextOf(attachment.mpwText1);
  // Tested on the name alone first, which spares the download of a file that would not be opened
  // anyway.
  if (oIsExecutable(name) || !oMayOpenFetched(name)) return false;
  std::wstring local;
  // rsAttachFolder can throw as well when the folder cannot be created, so it is called inside the
  // block.
  try {
    if (!oFetchFile(rsAttachFolder(), name, sAttachServerPath(name, rSession().miProjectId, attachment.miId), local))
      return false;
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return false;
  }
  // The head decides too: a program under a harmless name stays closed.
  if (!oMayOpenFetched(local)) return false;
  OpenFetchedFile(local);
  return true;
}

// A failed file is reported by its own step and does not stop the rest: ten attachments with one
// refused name give 9. Callers compare the result with the number asked for.
int iExportAttachments(const std::vector<const SAttachment*>& attachments, const std::wstring& folder) {
  int exported = 0;
  for (const SAttachment* attachment : attachments) {
    const std::wstring name = rpcmain::sTextOf(attachment->mpwText1);
    std::wstring local;
    if (oFetchFile(folder, name, sAttachServerPath(name, rSession().miProjectId, attachment->miId), local)) ++exported;
  }
  return exported;
}

// The steps depend on each other: the begin call supplies the handle and the server path, the
// upload fills that path, and the end call completes the import. Its result decides, even after a
// good upload.
bool oImportAttachment(int typeId, const std::wstring& localPath, const std::wstring& description, int objectKind,
                       int fileId, IAttachImportProgress& progress) {
  std::wstring folder, name;
  SplitPath(localPath.c_str(), &folder, &name);
  // The request takes writable pointers into these copies, so they must outlive the begin call and
  // must not be resized before it.
  std::wstring attachmentName = name, descriptionText = description;
  SAttachImportRequest request{attachmentName.data(), descriptionText.data(), typeId, objectKind, fileId};
  SContextHandle handle{};
  std::wstring serverPath;
  if (!oRpcAttachImportBegin(handle, rSession(), request, serverPath)) return false;
  // Room is kept for the closing null: 259 characters pass, 260 are refused.
  if (serverPath.size() >= kServerPathLimit) {
    // The path does not fit the buffer it is meant for: refused, the import ended.
    oErrorMsg(fundel_msg::kFilenameTooLong, serverPath);
    oRpcAttachImportEnd(handle);
    return false;
  }
  if (!oRpcUploadFile(localPath.c_str(), serverPath.c_str())) return false;
  progress.Open();
  const bool ended = oRpcAttachImportEnd(handle);
  progress.Close();
  return ended;
}

}  // namespace quillon
