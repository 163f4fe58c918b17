#include "quillon/base/globals.h"

#include <vector>

#include "fundel/numbers.h"

const std::wstring gsEmpty;
const std::wstring gsSymbolRefs = L"\u21AA ";
const std::wstring gsSymbolVersions = L"\U0001F551 ";
const std::wstring gsSymbolDocs = L"\U0001F4C4 ";
const std::wstring gsSymbolImgs = L"\U0001F304 ";
const std::wstring gsSymbolPreview = L"\U0001F441 ";
const std::wstring gsArrow = L" -> ";
std::wstring gsServerHost;
SOpenProject gProject;
SActiveLabel gActiveLabel;
std::wstring gsCacheRoot, gsExportFolder, gsPublishFolder, gsImportDocFolder, gsImportImgFolder;
SSessionContext gSession{};
SUserRights gUserRights{};
bool gbDeveloperMode = false;
bool gbProjectOpened = false;
std::int32_t giDatabaseKind = 0;
std::int32_t giDocLanguage = 0;
bool gbLoggedOn = false;
std::atomic<bool> gbCancelRequested{false};
std::set<DWORD> gsetDontAskAgain;
SClientOptions gOptions;

namespace {

std::atomic<std::uint8_t> guConnectionState{255};

const std::wstring& sStatusText(std::uint32_t status, const std::wstring& review, const std::wstring& released,
                                const std::wstring& invalid) {
  if (status >= 32) return gsEmpty;
  if (status >= 16) return invalid;
  if (status >= 8) return released;
  if (status >= 4) return review;
  return gsEmpty;
}

}  // namespace

const std::wstring& sGetStatusText(std::uint32_t status) {
  static const std::wstring deReview = L"in Mitprüfung", deReleased = L"freigegeben", deInvalid = L"außer Kraft";
  static const std::wstring enReview = L"in review", enReleased = L"released", enInvalid = L"invalid";
  switch (gSession.miLanguage) {
    case 1: return sStatusText(status, deReview, deReleased, deInvalid);
    case 2: return sStatusText(status, enReview, enReleased, enInvalid);
    default: return gsEmpty;
  }
}

std::wstring sJoinQuoted(const std::set<std::wstring>& values, const std::wstring& separator) {
  return sJoinQuot(std::vector<std::wstring>(values.begin(), values.end()), separator.c_str());
}

void SetConnectionState(std::uint8_t state) { guConnectionState = state; }
std::uint8_t iGetConnectionState() { return guConnectionState; }
