// The working folders and cache figures of the section "Path", read when the
// main view is built and written back when it goes.
#pragma once

#include <cstdint>
#include <string>

// The base of the default folders: the home folder + "/ZERAN" ("/ZERAN_Dev"
// in developer mode).
std::wstring sGetDefaultBaseFolder();

struct SPathSettings {
  std::wstring msExcelTable;
  std::int32_t miCacheSizeMb = 300;
  std::int32_t miExportUsePreSuffix = 0;
};
// Reads the eight values (each missing one takes its default) into the
// process-wide folders; returns the view's own values.
SPathSettings ReadPathSettings();
void WritePathSettings(const SPathSettings& settings);
// The cache size limit in bytes of the last read (MB shifted left by 20).
std::uint64_t uGetCacheSizeLimit();
