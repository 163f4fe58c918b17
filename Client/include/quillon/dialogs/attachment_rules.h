// The attachment dialogs without their windows: the kind shown by rights,
// the remembered attachment type, the button states, the marking map, the
// server path of an attachment and the import transaction.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rpcmain/records_basic.h"
#include "rpcmain/records_documents.h"

namespace quillon {

// Object kinds of the attachment calls.
inline constexpr int kAttachDocuments = 1, kAttachGraphics = 2;

// The user's rights level for the kind (documents for 1, graphics otherwise).
int iAttachRightsLevel(const SUserRights& rights, int objectKind);

// The kind the type dialog shows: the remembered one while its level is 5 or
// less, else documents, else graphics; the remembered one when neither.
int iAttachKindShown(int remembered, const SUserRights& rights);

// The index of the type to select: the remembered id's entry, else the
// first (-1 without types).
int iAttachTypeIndex(const SAttachType* types, int count, int rememberedId);
// The combo box text: name, and "  -  " with the description when it has one.
std::wstring sAttachTypeText(const SAttachType& type);

struct SAttachButtons {
  bool moMarkOrExport = false;
  bool moRead = false;
  bool moListExport = false;
  bool moDelete = false;
  bool moReactivate = false;
};
SAttachButtons AttachTypeButtons(int selected, int level);
// The file dialog: the selected attachment's deleted bit matters for one row.
struct SFileAttachContext {
  bool moCurrentVersion = false;
  bool moInDeactivatedList = false;
  bool moServerAdministration = false;
};
SAttachButtons FileAttachButtons(int selected, int level, const SFileAttachContext& context, bool selectedDeleted);

// The files to mark for the selected attachments: file id to (file name,
// language), a later one of the same file replacing the earlier.
std::map<int, std::pair<std::wstring, int>> MarkAttachedFiles(const std::vector<const SAttachment*>& selected);

// "<project>\Attach\<name>_<id>.<ext>".
std::wstring sAttachServerPath(const std::wstring& attachmentName, int projectId, int attachmentId);

// Read: an attachment with an executable name or head is neither fetched nor
// opened; otherwise it is fetched into the private folder and opened. True
// when it was opened.
bool oReadAttachment(const SAttachment& attachment);
// Export: each attachment fetched into the folder under its name; a failed
// one does not stop the others. The number exported.
int iExportAttachments(const std::vector<const SAttachment*>& attachments, const std::wstring& folder);

// What the import shows while its end call runs.
class IAttachImportProgress {
 public:
  virtual void Open() = 0;
  virtual void Close() = 0;

 protected:
  ~IAttachImportProgress() = default;
};

// Begin, upload, end: the end call runs only after a successful upload and
// under the progress window. A server path of 260 characters or more is
// refused with 39019 and the import ended. True when the end call succeeded.
bool oImportAttachment(int typeId, const std::wstring& localPath, const std::wstring& description, int objectKind,
                       int fileId, IAttachImportProgress& progress);

}  // namespace quillon
