// The upload read through the publishing library's item read of the own TOC
// format, its texts in UTF-8 and its numbers checked.
#include "toc/toc_import_file.h"

#include "store/texts.h"

#include "fundel/exception.h"
#include "pressel/toc_entry_toc.h"
#include "xml/error.h"

namespace devserver {

namespace {

// Only plain decimal numbers name a document or a TOC.
std::int64_t iNumber(const std::wstring& text) {
  if (text.empty() || text.size() > 9) return 0;
  std::int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    value = value * 10 + (c - L'0');
  }
  return value;
}

}  // namespace

bool oReadImportFile(const std::filesystem::path& path, SImportFile& file) {
  SZeranTocContent content;
  try {
    CTocEntryZERAN(nullptr, nullptr, sMultiByteToWString(path.string())).ReadItems(content);
  } catch (const CVXAbort&) {
    return false;  // the reader's critical message: not loadable or not a TocStruct
  } catch (const CXmlError&) {
    return false;
  } catch (const CVXExceptionW&) {
    return false;
  } catch (const CVXExceptionA&) {
    return false;
  }
  file = SImportFile{};
  file.sName = sEncodeUTF8(content.sName);
  file.iLanguage = iLanguageNumber(sEncodeUTF8(content.sLanguage));
  for (const auto& [name, value] : content.vVars) file.vVariables.emplace_back(sEncodeUTF8(name), sEncodeUTF8(value));
  for (const SZeranTocItem& item : content.vItems)
    file.vEntries.push_back(SImportEntry{static_cast<int>(item.uLevel) + 1, item.uType, sEncodeUTF8(item.sName),
                                         sEncodeUTF8(item.sAttach), iNumber(item.sDocNumber), iNumber(item.sSubTocId)});
  return true;
}

}  // namespace devserver
