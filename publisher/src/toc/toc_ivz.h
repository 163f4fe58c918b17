// The print-index pieces of the TOC entries that the writers share: the
// container's references, the expansion of a container into its
// alternatives and the placeholder pages. Not exported.
#pragma once

#include <string>
#include <vector>

#include "fundel/language.h"
#include "pressel/autovector.h"
#include "win/types.h"

class CMod;
class CTagRexDM;
class CTocEntryTOC;
class CIvzLines;

namespace pressel_toc {
// The data-module references of the module in document order.
std::vector<CTagRexDM*> vModRexDMs(const CMod& module);
// The data module code a reference names; empty when it names none.
std::wstring sRexDMCode(const CTagRexDM& reference);

// What an index build takes from the run (the defaults outside one).
struct SIvzContext {
  bool oWrite = false;
  std::wstring sFolder;
  eLanguage eLang = eLangGerman;
  std::wstring sLangCode = L"de";
  eLanguage eTocLang = eLangGerman;  // the TOC's own language: its security class
  bool oCreateElectric = false;
  bool oRefPursuit = false;
  const CTocEntryTOC* pRoot = nullptr;  // the main TOC: its page frame
  mutable std::string sPageFrame;  // the placeholder pages' frame, made for the first
};
SIvzContext SGetIvzContext(bool write, const std::wstring& folder, const CTocEntryTOC& toc);

// The name of a placeholder page: "VXDummy_" + key + ".xml", separators of
// the key turned into "_".
std::string sPlaceholderName(const std::wstring& key);
// Writes the placeholder page into the folder: the message (with its
// parameter), the key and the title when there is one; Error 39018 when it
// cannot be written. With placeholder pages published (CPublishedPlaceholderPages)
// the page goes to them, which write it and tell its failure.
void WritePlaceholder(const SIvzContext& context, const std::string& name, const std::wstring& key, DWORD messageId,
                      const std::wstring& title = std::wstring(), const std::wstring& parameter = std::wstring());
// One bullet line per reference (the container's alternatives), with the
// level and number given.
void ExpandContainer(const SIvzContext& context, const std::vector<CTagRexDM*>& references,
                     CIvzLines& entries, std::vector<std::string>& files, DWORD level,
                     const std::wstring& number);
}  // namespace pressel_toc
