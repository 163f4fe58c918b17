#include "quillon/shell/frame_settings.h"

#include <cwchar>

#include "fenestra/messages.h"
#include "fundel/versions.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/call_context.h"
#include "quillon/server/diagnosis.h"
#include "quillon/shell/command_line.h"
#include "quillon/base/dont_ask_again.h"
#include "quillon/base/globals.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/tools/mru_projects.h"
#include "quillon/base/profile_store.h"
#include "win/utf8.h"

namespace {

constexpr const wchar_t* kSettingsSection = L"Settings";

int iNumberText(const wchar_t* value, const wchar_t* fallback) {
  return static_cast<int>(std::wcstol(sGetProfileString(kSettingsSection, value, fallback).c_str(), nullptr, 10));
}
bool oFlagText(const wchar_t* value, const wchar_t* fallback) {
  return sGetProfileString(kSettingsSection, value, fallback) == L"1";
}
void WriteNumberText(const wchar_t* value, int number) {
  oWriteProfileString(kSettingsSection, value, std::to_wstring(number));
}
void WriteFlagText(const wchar_t* value, bool on) { oWriteProfileString(kSettingsSection, value, on ? L"1" : L"0"); }

DWORD uClientVersionId() {
  wchar_t version[64] = {};
  return oGetVersion(version) ? uGetVersionID(version) : 0;
}

}  // namespace

void ReadFrameSettings() {
  gSession.miUserId = 0;
  CMruProjects& recent = rGetMruProjects();
  recent.oLoad();  // the list as the settings hold it now
  gSession.miProjectId = static_cast<std::int32_t>(recent.uGetLatestProject());
  // The project names come from the server once the user has logged on.
  SetUserLanguage(static_cast<eLanguage>(rSession().miLanguage), true);
  ResetUserRights(gUserRights);
  gSession.miClientVersionId = static_cast<std::int32_t>(uClientVersionId());

  // Without a stored choice the document language is the interface language.
  giDocLanguage = iNumberText(L"DocLangID", std::to_wstring(rSession().miLanguage).c_str());
  gOptions.miDocListDBLCLK = iNumberText(L"DocListDBLCLK", L"");
  gOptions.mbAutoCheckIn = oFlagText(L"AutoCheckIn", L"1");
  gOptions.mbProjReopen = oFlagText(L"ProjReopen", L"1");
  gOptions.mbForceDocSplit = oFlagText(L"ForceDocSplit", L"0");
  gOptions.mbCloseOnFilesCO = oFlagText(L"CloseOnFilesCO", L"1");
  gOptions.mbZeranLinkOn = iGetProfileInt(kSettingsSection, L"ZeranLinkOn", 1) != 0;
  gOptions.muZeranLinkPort = static_cast<std::uint32_t>(iGetProfileInt(kSettingsSection, L"ZeranLinkPort", 8283));
  ParseDontAskAgain(sGetProfileString(kSettingsSection, L"DontAskAgain"), gsetDontAskAgain);
  SetDiagnosisSettings(sUtf16ToUtf8(sGetProfileString(kSettingsSection, L"DiagDnsSearchList")),
                       sUtf16ToUtf8(sGetProfileString(kSettingsSection, L"DiagServerUnitDN")));
}

void WriteFrameSettings(const SPaneSplits& splits) {
  WriteNumberText(L"UserLangID", rSession().miLanguage);
  WriteNumberText(L"DocLangID", iDocLanguage());
  WriteNumberText(L"DocListDBLCLK", rOptions().miDocListDBLCLK);
  WriteFlagText(L"AutoCheckIn", rOptions().mbAutoCheckIn);
  WriteFlagText(L"ProjReopen", rOptions().mbProjReopen);
  WriteFlagText(L"ForceDocSplit", rOptions().mbForceDocSplit);
  WriteFlagText(L"CloseOnFilesCO", rOptions().mbCloseOnFilesCO);
  oWriteProfileInt(kSettingsSection, L"ZeranLinkOn", rOptions().mbZeranLinkOn ? 1 : 0);
  if (!gsetDontAskAgain.empty()) oWriteProfileString(kSettingsSection, L"DontAskAgain", sJoinDontAskAgain(gsetDontAskAgain));
  if (gbProjectOpened && !gCmdLine.mvArguments.empty())
    oWriteProfileString(kSettingsSection, L"LastServer", gCmdLine.mvArguments.front());
  oWriteProfileInt(kSettingsSection, L"SplitDoc", splits.mbDocuments ? 1 : 0);
  oWriteProfileInt(kSettingsSection, L"SplitImg", splits.mbGraphics ? 1 : 0);
}

SPaneSplits ReadPaneSplits() {
  return {iGetProfileInt(kSettingsSection, L"SplitDoc", 1) != 0, iGetProfileInt(kSettingsSection, L"SplitImg", 1) != 0};
}
