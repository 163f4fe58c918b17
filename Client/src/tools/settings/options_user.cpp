#include "quillon/tools/options_user.h"

#include <unistd.h>

#include <algorithm>

#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "win/utf8.h"

namespace {

std::wstring sRegistryText(const wchar_t* key, const wchar_t* value) {
  std::wstring text;
  return oGetRegValue(HKEY_CURRENT_USER, key, value, text) ? text : std::wstring();
}

}  // namespace

SUserOptions ReadUserOptions(const SClientOptions& options, std::int32_t exportBits) {
  SUserOptions values;
  values.miDoubleClick = options.miDocListDBLCLK;
  values.moChooseProject = !options.mbProjReopen;
  values.moFolderView = options.mbForceDocSplit;
  values.moNoticeCheckedOut = !options.mbCloseOnFilesCO;
  values.moLinkOn = options.mbZeranLinkOn;
  values.moNoAutoCheckIn = !options.mbAutoCheckIn;
  if (values.mCompareTool.oLoad() && values.mCompareTool.miType == kCompareOther)
    values.msOtherPath = values.mCompareTool.msPath;
  values.moDocPrefix = exportBits & 1;
  values.moDocSuffix = exportBits & 2;
  values.moImgPrefix = exportBits & 4;
  values.moImgSuffix = exportBits & 8;
  return values;
}

std::int32_t iExportBits(const SUserOptions& values) {
  return (values.moDocPrefix ? 1 : 0) + (values.moDocSuffix ? 2 : 0) + (values.moImgPrefix ? 4 : 0) +
         (values.moImgSuffix ? 8 : 0);
}

void StoreUserOptions(const SUserOptions& values, SClientOptions& options, std::int32_t& exportBits) {
  options.miDocListDBLCLK = values.miDoubleClick == 0 ? 0 : 1;
  options.mbAutoCheckIn = !values.moNoAutoCheckIn;
  options.mbProjReopen = !values.moChooseProject;
  options.mbForceDocSplit = values.moFolderView;
  options.mbCloseOnFilesCO = !values.moNoticeCheckedOut;
  exportBits = iExportBits(values);
  SCompareTool tool = values.mCompareTool;
  if (tool.miType == kCompareOther) tool.msPath = values.msOtherPath;
  tool.Save();
}

DWORD uCheckComparePath(const std::wstring& text) {
  return text.empty() || oFileExist(text) ? 0 : fundel_msg::kFileNotFound;
}

std::wstring sFindTwoTitlesTool() {
  const std::wstring folder = sRegistryText(L"Software\\ComponentSoftware\\CSDiff", L"CSDiffPath");
  return folder.empty() ? folder : folder + L"/CSDiff";
}

std::wstring sFindSwitchesTool() { return sRegistryText(L"Software\\Thingamahoochie\\WinMerge", L"Executable"); }

std::vector<SMessageRow> vMessageRows(const std::set<DWORD>& dontAskAgain) {
  std::vector<SMessageRow> rows;
  for (DWORD id = kSuppressibleFirst; id <= kSuppressibleLast; ++id) {
    // A question names its folder or language where it is asked; here an ellipsis stands for it.
    std::wstring text = sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{id}, L"\u2026");
    std::replace(text.begin(), text.end(), L'\n', L' ');
    rows.push_back({id, text, dontAskAgain.count(id) != 0});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const SMessageRow& a, const SMessageRow& b) { return a.msText < b.msText; });
  return rows;
}
