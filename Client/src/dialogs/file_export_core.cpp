// The export dialog's rules.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/file_export_core.h"

#include <cwctype>
#include <filesystem>

#include "fundel/paths.h"
#include "quillon/admin/export_defs.h"
#include "quillon/operations/operation_reports.h"
#include "win/utf8.h"

namespace {

constexpr std::uint32_t kMsgEmptyFolder = 50167, kMsgInvalidFolder = 50276, kMsgCacheFolder = 50172;

// The folder with "." and ".." steps resolved as far as it exists, "/" at the end.
std::wstring sNormalFolder(const std::wstring& folder) {
  std::error_code ignored;
  const std::filesystem::path path = std::filesystem::weakly_canonical(sUtf16ToUtf8(folder), ignored);
  std::wstring text = sUtf8ToUtf16(path.empty() ? sUtf16ToUtf8(folder) : path.string());
  if (text.empty() || text.back() != L'/') text += L'/';
  return text;
}

}  // namespace

bool oIsBelowFolder(const std::wstring& folder, const std::wstring& root) {
  if (root.empty()) return false;
  const std::wstring chosen = sNormalFolder(folder), base = sNormalFolder(root);
  if (chosen.size() < base.size()) return false;
  for (std::size_t i = 0; i < base.size(); ++i)
    if (std::towlower(chosen[i]) != std::towlower(base[i])) return false;
  return true;
}

CFileExportChoice::CFileExportChoice(bool documents, const std::wstring& folder, bool documentsToo, bool sortStart,
                                     std::vector<std::wstring>& pairs)
    : msFolder(folder), mbSort(sortStart), mbDocuments(documents), mbDocumentsToo(documentsToo), mpPairs(&pairs) {}

void CFileExportChoice::FillPreSuffix(const SMetaDefList* fields, const SExportDefList* definitions) {
  std::vector<SExportField> names;
  for (std::int32_t i = 0; fields != nullptr && i < fields->miCount; ++i)
    names.push_back(SExportField{fields->pItems()[i].miId, sExportFieldName(fields->pItems()[i])});
  const std::wstring builtIns[2] = {sOperationText(quillon_msg::kLanguage), sOperationText(quillon_msg::kVersion50834)};
  const SExportRule rule = definitions != nullptr
                               ? BuildExportRule(definitions->pItems(), definitions->miCount, names, builtIns)
                               : SExportRule{};
  msPrefix = sExportPreview(rule.mPrefix);
  msSuffix = sExportPreview(rule.mSuffix);
}

void CFileExportChoice::PresetBoxes(std::int32_t usePreSuffix) {
  const std::int32_t prefixBit = mbDocuments ? 1 : 4, suffixBit = mbDocuments ? 2 : 8;
  mbUsePrefix = oPrefixEnabled() && (usePreSuffix & prefixBit) != 0;
  mbUseSuffix = oSuffixEnabled() && (usePreSuffix & suffixBit) != 0;
}

std::vector<std::wstring> CFileExportChoice::vPairRows() const {
  std::vector<std::wstring> rows;
  for (std::size_t i = 0; i + 1 < mpPairs->size(); i += 2)
    rows.push_back((*mpPairs)[i] + L"  ->  " + (*mpPairs)[i + 1]);
  return rows;
}

std::uint32_t CFileExportChoice::uAccept(const std::wstring& folder, const std::vector<bool>& ticked,
                                         const std::wstring& cacheRoot) {
  if (folder.empty()) return kMsgEmptyFolder;
  if (!oIsPathValid(folder, false)) return kMsgInvalidFolder;
  // A typed folder below the cache would let the export overwrite cached files.
  if (oIsBelowFolder(folder, cacheRoot)) return kMsgCacheFolder;
  msFolder = folder;
  std::vector<std::wstring> kept;
  for (std::size_t row = 0; 2 * row + 1 < mpPairs->size(); ++row)
    if (row < ticked.size() && ticked[row]) {
      kept.push_back((*mpPairs)[2 * row]);
      kept.push_back((*mpPairs)[2 * row + 1]);
    }
  *mpPairs = kept;
  return 0;
}

void CFileExportChoice::GetResult(std::wstring& folder, std::int32_t& options, bool& sort) const {
  folder = msFolder;
  if (mbUsePrefix && !msPrefix.empty()) options |= mbDocuments ? 1 : 4;
  if (mbUseSuffix && !msSuffix.empty()) options |= mbDocuments ? 2 : 8;
  sort = mbSort;
}
