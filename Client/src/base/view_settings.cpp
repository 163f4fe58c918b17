/*
 * Loads the path, cache size and export settings from one profile section and writes them back.
 * The folders live in globals, while the Excel table, the cache size and the suffix option travel
 * in SPathSettings. The cache limit in bytes is 0 until ReadPathSettings has run, and
 * WritePathSettings does not change it.
 */
#include "quillon/base/view_settings.h"

#include <QDir>

#include "fenestra/export_list.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/profile_store.h"

namespace {

constexpr const wchar_t* kPathSection = L"Path";
std::uint64_t guCacheSizeLimit = 0;

}  // namespace

std::wstring sGetDefaultBaseFolder() {
  return QDir::homePath().toStdWString() + (gbDeveloperMode ? L"/ZERAN_Dev" : L"/ZERAN");
}

SPathSettings ReadPathSettings() {
  const std::wstring base = sGetDefaultBaseFolder();
  SPathSettings settings;
  settings.msExcelTable = sGetProfileString(kPathSection, L"ExcelTbl", base);
  gsCacheRoot = sGetProfileString(kPathSection, L"ExportMain", base + L"/__Cache__");
  gsExportFolder = sGetProfileString(kPathSection, L"Export", base + L"/__Export__");
  gsPublishFolder = sGetProfileString(kPathSection, L"Publish", base + L"/__Pub__");
  gsImportDocFolder = sGetProfileString(kPathSection, L"ImportDoc", base);
  gsImportImgFolder = sGetProfileString(kPathSection, L"ImportImg", base);
  settings.miCacheSizeMb = iGetProfileInt(kPathSection, L"SizeCache", 300);
  settings.miExportUsePreSuffix = iGetProfileInt(kPathSection, L"ExportUsePreSuffix", 0);
  // Megabytes to bytes: 300 becomes 314,572,800. The value is widened to 64 bits before the shift,
  // because 4096 MB would no longer fit in 32 bits.
  guCacheSizeLimit = static_cast<std::uint64_t>(static_cast<std::uint32_t>(settings.miCacheSizeMb)) << 20;
  // Has to come after gsExportFolder is filled above.
  CDlgExportList::SetInitialPath(gsExportFolder);
  return settings;
}

void WritePathSettings(const SPathSettings& settings) {
  oWriteProfileString(kPathSection, L"ExcelTbl", settings.msExcelTable);
  // On a thread with a snapshot this is the snapshot's root, not the live global that
  // ReadPathSettings sets.
  oWriteProfileString(kPathSection, L"ExportMain", rsCacheRoot());
  oWriteProfileString(kPathSection, L"Export", gsExportFolder);
  oWriteProfileString(kPathSection, L"Publish", gsPublishFolder);
  oWriteProfileString(kPathSection, L"ImportDoc", gsImportDocFolder);
  oWriteProfileString(kPathSection, L"ImportImg", gsImportImgFolder);
  oWriteProfileInt(kPathSection, L"SizeCache", settings.miCacheSizeMb);
  oWriteProfileInt(kPathSection, L"ExportUsePreSuffix", settings.miExportUsePreSuffix);
}

std::uint64_t uGetCacheSizeLimit() { return guCacheSizeLimit; }
