// What the TOC readers take from their run (with the defaults without one)
// and the vocabulary entries they use. Not exported.
#pragma once

#include <string>

#include "fundel/language.h"
#include "pressel/tag.h"
#include "win/types.h"
#include "xml/document.h"
#include "xml/node.h"

class CFileHead;
class CFileList;
class CPubMainBase;
class CTOCFile;
struct STocMeta;

namespace pressel_toc {
// Element names (CTag::eName).
enum eTocName : unsigned {
  kNmIo = 0,
  kNmPm = 1,
  kNmIdStatus = 17,
  kNmTechName = 18,
  kNmInfoName = 19,
  kNmContent = 32,
  kNmDmRef = 186,
  kNmRefIo = 307,
  kNmIoEntry = 308,
  kNmRefPm = 309,
  kNmPmEntry = 310,
  kNmRefExtp = 311,
  kNmPubCode = 312,
  kNmPmc = 313,
  kNmPubTitle = 314,
  kNmTpc = 315,
};
// Relative paths (CTag::eRelPath).
enum eTocRel : unsigned {
  kRelPmTitle = 8,
  kRelShortPmTitle = 9,
  kRelDmTitle = 38,
  kRelPmAddress = 39,
  kRelPmModelic = 40,
  kRelPmIssuer = 41,
  kRelPmNumber = 42,
  kRelPmVolume = 43,
  kRelPmStatus = 44,
  kRelEffect = 45,
  kRelMediaType = 46,
  kRelMediaCode = 47,
  kRelMediaLocation = 48,
  kRelIoAddress = 49,
  kRelIoModelic = 50,
  kRelIoOrig = 51,
  kRelIoSeqnum = 52,
  kRelIoTitle = 53,
  kRelIoStatus = 54,
  kRelChapTitle = 55,
};

inline const std::wstring& rsName(eTocName id, const CFileHead* head) {
  return CTag::rsGet(static_cast<CTag::eName>(id), head);
}
inline const std::wstring& rsRel(eTocRel id, const CFileHead* head) {
  return CTag::rsGet(static_cast<CTag::eRelPath>(id), head);
}
// The first node the path selects below the element; null for an empty
// path (an empty vocabulary entry selects nothing). A null element throws
// CXmlError (E_POINTER) as every access to a missing element does.
CXmlNode pCSelect(const CXmlNode& element, const std::wstring& path);
// The text of the first selected node; empty when nothing is selected.
std::wstring sSelectText(const CXmlNode& element, const std::wstring& path);
// True when the element's local name is the vocabulary name (never for an
// empty name).
bool oIsNamed(const CXmlNode& element, const std::wstring& name);
// True when the local name is the vocabulary entry (never for an empty one).
inline bool oIsName(const std::wstring& local, eTocName id, const CFileHead* head) {
  const std::wstring& name = rsName(id, head);
  return !name.empty() && local == name;
}
// Loads the TOC file into the document and gives its document element: a
// file that does not load raises the parser error for the file, another
// document element than the expected one ends the run (36153).
CXmlNode pCLoadTocRoot(CXmlDocument& doc, const std::wstring& file, const std::wstring& rootName);
// The document element of a TOC document loaded: another one than the
// expected one ends the run (36153).
CXmlNode pCTocRoot(const CXmlDocument& doc, const std::wstring& rootName);

// The run's settings as the readers use them; the defaults without a run.
bool oRunKORLA(const CPubMainBase* run);
bool oRunRefPursuit(const CPubMainBase* run);
bool oRunTocList(const CPubMainBase* run);
bool oRunQOR(const CPubMainBase* run);
bool oRunCreateElectric(const CPubMainBase* run);
DWORD uRunUnitTestFlags(const CPubMainBase* run);
// The folder of the input modules; empty without a run.
std::wstring sRunPathInModule(CPubMainBase* run);
// The DTD catalogue's schema folder and the mandator's schema suffix.
std::wstring sRunSchemaFolder(const CPubMainBase* run);
std::wstring sRunSchemaSuffix(const CPubMainBase* run);
// The run's file list; null without a run.
const CFileList* pCRunFileList(CPubMainBase* run);
// The TOC metadata of the file name (KORLA); null without settings.
const STocMeta* pCRunTocMeta(const CPubMainBase* run, const std::wstring& file);
// The run's TOC file; null without a run.
const CTOCFile* pCRunToc(const CPubMainBase* run);
// The language of the run's messages.
eLanguage eMessageLanguage();
// The text of a message id of the library in the language.
std::wstring sText(eLanguage language, DWORD id, const std::wstring& p1 = std::wstring());

// The blank text of an element without text (one no-break space).
inline const wchar_t* pcNoBreakSpace() { return L"\u00A0"; }
// True when an element without text counts as blank: written as an
// empty-element tag. Otherwise (start and end tag) it counts as empty.
inline bool oIsBlankElement(const CXmlNode& element) { return element.oIsEmptyElementTag(); }
}  // namespace pressel_toc
