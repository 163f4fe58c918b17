// Fields, file-name sorting and referenced codes of the data-import dialogs.
#include "quillon/dialogs/data_import_core.h"

#include <cwchar>

#include "fundel/exception.h"
#include "fundel/file_head_analyzer.h"
#include "fundel/paths.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"

namespace quillon {

namespace {

// These are joined to the neighbouring literals at compile time. Each ends in a slash so that an
// element or attribute name can follow directly.
#define DDN_IDENT L"identAndStatusSection/ddnAddress/ddnIdent/ddnCode/"
#define DDN_ITEMS L"identAndStatusSection/ddnAddress/ddnAddressItems/"
#define DDN_FROM DDN_ITEMS L"dispatchFrom/dispatchAddress/enterprise/"
#define DDN_TO DDN_ITEMS L"dispatchTo/dispatchAddress/enterprise/"
#define PM_IDENT L"identAndStatusSection/pmAddress/pmIdent/"
#define PM_ITEMS L"identAndStatusSection/pmAddress/pmAddressItems/"
#define IO_ADDRESS L"idstatus/ioaddres/"
#define PM_OLD L"idstatus/pmaddres/"

// Each row ties a dialog control to an XPath relative to the document element. The "|" joins the
// path of the older layout with that of the newer one, so one table serves both: a document holds
// only one of the two, and the other path selects nothing.
const std::vector<SImportField> kDdnFields = {
    {1713, L"ddnc/modelic | " DDN_IDENT L"@modelIdentCode"},
    {1721, L"ddnc/sendid | " DDN_IDENT L"@senderIdent"},
    {1722, L"ddnc/recvid | " DDN_IDENT L"@receiverIdent"},
    {1723, L"ddnc/diyear | " DDN_IDENT L"@yearOfDataIssue"},
    {1724, L"ddnc/seqnum | " DDN_IDENT L"@seqNumber"},
    // A dispatch note of issue 4 has no issue number: the second path selects nothing.
    {1715, L"issno/@issno | " PM_IDENT L"issueInfo/@__has_no_issueNumber"},
    {1725, L"issdate/@year | " DDN_ITEMS L"issueDate/@year"},
    {1726, L"issdate/@month | " DDN_ITEMS L"issueDate/@month"},
    {1727, L"issdate/@day | " DDN_ITEMS L"issueDate/@day"},
    {1714, L"dispfrom/dispaddr/enterprise/ent-name | " DDN_FROM L"enterpriseName"},
    {1716, L"dispfrom/dispaddr/enterprise/division | " DDN_FROM L"division"},
    {1717, L"dispfrom/dispaddr/enterprise/ent-unit | " DDN_FROM L"enterpriseUnit"},
    {1718, L"dispto/dispaddr/enterprise/ent-name | " DDN_TO L"enterpriseName"},
    {1719, L"dispto/dispaddr/enterprise/division | " DDN_TO L"division"},
    {1720, L"dispto/dispaddr/enterprise/ent-unit | " DDN_TO L"enterpriseUnit"},
};

// Only one layout is covered here, so these paths have no second half.
const std::vector<SImportField> kIoFields = {
    {1728, IO_ADDRESS L"ioc/modelic"},       {1729, IO_ADDRESS L"ioc/orig"},
    {1730, IO_ADDRESS L"ioc/seqnum"},        {kIoTitleControl, IO_ADDRESS L"title"},
    {1731, IO_ADDRESS L"issno/@issno"},      {1732, IO_ADDRESS L"issdate/@year"},
    {1733, IO_ADDRESS L"issdate/@month"},    {1734, IO_ADDRESS L"issdate/@day"},
    {1735, IO_ADDRESS L"language"},
};

// In the newer layout code, issue number and language sit under PM_IDENT, title and date under
// PM_ITEMS; the older one keeps them all under PM_OLD. A new row has to pick the right prefix for
// each half.
const std::vector<SImportField> kPmFields = {
    {1736, PM_OLD L"pmc/modelic | " PM_IDENT L"pmCode/@modelIdentCode"},
    {1737, PM_OLD L"pmc/pmissuer | " PM_IDENT L"pmCode/@pmIssuer"},
    {1738, PM_OLD L"pmc/pmnumber | " PM_IDENT L"pmCode/@pmNumber"},
    {1746, PM_OLD L"pmc/pmvolume | " PM_IDENT L"pmCode/@pmVolume"},
    {kPmTitleControl, PM_OLD L"pmtitle | " PM_ITEMS L"pmTitle"},
    {1739, PM_OLD L"issno/@issno | " PM_IDENT L"issueInfo/@issueNumber"},
    {1740, PM_OLD L"issdate/@year | " PM_ITEMS L"issueDate/@year"},
    {1741, PM_OLD L"issdate/@month | " PM_ITEMS L"issueDate/@month"},
    {1742, PM_OLD L"issdate/@day | " PM_ITEMS L"issueDate/@day"},
    {1743, PM_OLD L"language/@language | " PM_IDENT L"language/@languageIsoCode"},
};

// substr stops at the end of a short text, which then simply compares unequal. "pmc-1" matches
// "PMC-", "PM" does not.
bool oBeginsNoCase(const std::wstring& text, const wchar_t* prefix) {
  const std::wstring lower = sToLower(text.substr(0, std::wcslen(prefix)));
  return lower == sToLower(std::wstring(prefix));
}

// Gives an empty node when the binding holds no document; the callers here test for that before
// any query.
CXmlNode DocumentElement(const CDlg2XML& binding) {
  CXmlDocument document = binding.pCGetParser();
  return document ? document.documentElement() : CXmlNode();
}

}  // namespace

// The publication module leaves the switch and shares the final return, so every path yields a
// table. The references point to constants that live as long as the program.
const std::vector<SImportField>& rvImportFields(eImportFile kind) {
  switch (kind) {
    case eImportFile::Ddn: return kDdnFields;
    case eImportFile::InfoObject: return kIoFields;
    case eImportFile::PubModule: break;
  }
  return kPmFields;
}

// The document is attached before the fields are added. fromFile decides whether source goes to
// InitFromFile or to Init.
void LoadImportDocument(CDlg2XML& binding, CWnd* dialog, eImportFile kind, bool fromFile, const std::wstring& source) {
  if (fromFile)
    binding.InitFromFile(dialog, source);
  else
    binding.Init(dialog, source);
  for (const SImportField& field : rvImportFields(kind))
    binding.Add(field.muControlId, field.mpcXPath, nullptr, CDlg2XML::eFillBoth);
}

// No document, an unknown control and an empty field all give an empty string, so the caller
// cannot tell them apart.
std::wstring sImportFieldText(const CDlg2XML& binding, eImportFile kind, unsigned long controlId) {
  CXmlNode root = DocumentElement(binding);
  if (!root) return {};
  for (const SImportField& field : rvImportFields(kind))
    if (field.muControlId == controlId) return sXMLGetNodeText(root, field.mpcXPath);
  return {};
}

// The prefix tests come before the extension, so "PMC-A.xml" is a publication module and not a
// module. "DDN-1.xml" lands in none of the three lists, "X.SGM" goes to the modules and "fig.cgm"
// to the others. Names are appended; existing content stays.
void SortDdnFileNames(const std::vector<std::wstring>& names, SDdnFileLists& lists) {
  for (const std::wstring& name : names) {
    if (oBeginsNoCase(name, L"PMC-")) {
      lists.mvPubModules.push_back(name);
      continue;
    }
    if (oBeginsNoCase(name, L"DDN-")) continue;
    std::wstring extension;
    SplitPath(name, nullptr, nullptr, &extension);
    extension = sToLower(extension);
    if (extension == L"xml" || extension == L"sgm" || extension == L"sgml")
      lists.mvModules.push_back(name);
    else
      lists.mvOthers.push_back(name);
  }
}

SDdnFileLists ReadDdnFileLists(const CDlg2XML& binding) {
  SDdnFileLists lists;
  CXmlNode root = DocumentElement(binding);
  if (!root) return lists;
  XMLGetNodeTexts(root, L"//ddnfilen | //dispatchFileName", lists.mvAll);
  // The names passed in are a member of the very lists being filled. The sorting must therefore
  // never append to mvAll, as that would invalidate the running loop.
  SortDdnFileNames(lists.mvAll, lists);
  return lists;
}

// Adds to the caller's vector without clearing it, one element per reference in the order of the
// node list; a module referenced twice appears twice. Without a document the vector stays as it
// was.
void ReadModuleCodes(const CDlg2XML& binding, eImportFile kind, std::vector<std::wstring>& codes) {
  CXmlNode root = DocumentElement(binding);
  if (!root) return;
  CXmlNodeList nodes = root.selectNodes(kind == eImportFile::InfoObject ? L"//refdm" : L"//dmc | //dmRefIdent");
  for (const CXmlNode& node : nodes) {
    // Declared inside the loop so that no text is carried over from the node before.
    std::wstring code;
    GetDMCFromNode(node, code);
    codes.push_back(code);
  }
}

// 0 means the title is present; otherwise the result is the message number for the kind.
unsigned long uMissingTitleMessage(eImportFile kind, const std::wstring& title) {
  if (!title.empty()) return 0;
  return kind == eImportFile::InfoObject ? 50217 : 50254;
}

// A file whose head cannot be analysed counts as "no" instead of raising an error. The root name
// is compared exactly, so only lower-case "pm" is accepted.
bool oIsPublicationModuleFile(const std::wstring& path) {
  CFileHeadAnalyzer head(path);
  std::wstring root;
  try {
    head.Go(root, nullptr, nullptr);
  } catch (const CVXExceptionW&) {
    return false;
  }
  return root == L"pm";
}

}  // namespace quillon
