#include "run/unreadable_inputs.h"

#include "fundel/strings.h"
#include "pressel/file_head.h"
#include "pressel/file_list.h"

namespace pressel::steps {
namespace {
bool oIsUnusedInput(const CFileHead& head) { return !head.oIsUsed() && !head.oIsSystemFile(); }
}  // namespace

bool oFindUnreadableCited(const CFileList& list, const std::wstring& dmc, SUnreadableFile& why) {
  if (dmc.empty()) return false;
  const std::wstring code = sToUpper(dmc);
  for (CFileHead* head : list.rvGetFiles()) {
    if (head->eGetType() != CFileHead::FT_NONE || !oIsUnusedInput(*head)) continue;
    if (sToUpper(head->rsGetFile()).find(code) == std::wstring::npos) continue;
    if (oIsReadableXml(head->rsGetFileComplete(), why)) continue;
    head->SetUsed(true);
    return true;
  }
  return false;
}

void WarnUnreadableUnused(const CFileList& list) {
  for (const CFileHead* head : list.rvGetFiles()) {
    const bool candidate = head->eGetType() == CFileHead::FT_NONE ||
                           (head->eGetType() == CFileHead::FT_DM && head->eGetModType() != BREX);
    SUnreadableFile why;
    if (candidate && oIsUnusedInput(*head) && !oIsReadableXml(head->rsGetFileComplete(), why))
      WriteUnreadable(MSG_WARN, why);
  }
}
}  // namespace pressel::steps
