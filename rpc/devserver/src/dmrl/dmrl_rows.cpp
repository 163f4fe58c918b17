// The DMRL rows of data modules (procedure 136): read from the identification
// of each stored module, the newest issue of the file. An XML module of the
// issue-4 layout (identAndStatusSection with a dmCode) gives a Schema4 row,
// one of the older layout (idstatus) an AVEE or AGE row by its code element.
// Files that are no readable XML module are left out.
#include <array>
#include <filesystem>
#include <string>

#include "paths/server_paths.h"
#include "server/handler.h"
#include "store/texts.h"
#include "xml/document.h"
#include "xml/node.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kDmrlAvee = 1, kDmrlAge = 2, kDmrlSchema4 = 3;

// The 31 texts in the order of the DMRL row; an absent text stays null.
struct SDmrlTexts {
  // Stays 0 until a reader has found a code element it knows.
  std::int32_t miKind = 0;
  // Slots 0 to 10 hold the parts of the module code, 11 to 14 are filled for AGE rows only, 15 to
  // 19 hold issue, date, issue type, language and country, 20 the module type, 21 and 22 the
  // titles, 23 and 24 remarks and update reason, 25 the BREX reference, 26 to 29 the two companies
  // and 30 the security class.
  std::array<std::wstring, 31> mvText;
  // Tells an absent text from an empty one: Wire sends null for the first and an empty string for
  // the second.
  std::array<bool, 31> mvGiven{};
  // Marks the slot as given even when the text is empty. The code parts go through here, so an
  // empty part still reaches the row as a text.
  void Set(std::size_t index, const std::wstring& text) {
    mvText[index] = text;
    mvGiven[index] = true;
  }
  void SetIfAny(std::size_t index, const std::wstring& text) {
    if (!text.empty()) Set(index, text);
  }
};

// A null node or a path without a match gives an empty text, so callers may pass an optional
// section unchecked and let SetIfAny drop the result.
std::wstring sChildText(const CXmlNode& node, const wchar_t* path) {
  const CXmlNode child = node ? node.selectSingleNode(path) : CXmlNode();
  return child ? child.sText() : std::wstring();
}

std::wstring sAttribute(const CXmlNode& node, const wchar_t* path, const wchar_t* name) {
  const CXmlNode child = node ? node.selectSingleNode(path) : CXmlNode();
  return child ? child.sGetAttribute(name) : std::wstring();
}

// The paragraphs below the node, one line each.
std::wstring sLines(const CXmlNode& node, const wchar_t* path) {
  std::wstring text;
  if (!node) return text;
  CXmlNodeList lines = node.selectNodes(path);
  for (long i = 0; i < lines.length(); ++i) {
    // The separator depends on the text so far, not on the index: paragraphs "", "A", "", "B" give
    // "A", a blank line and "B", with no blank line at the start.
    if (!text.empty()) text += L"\n";
    text += lines.item(i).sText();
  }
  return text;
}

// Joins the attributes as written, without padding or checking them: 2020, 05 and 01 give
// "2020-05-01".
std::wstring sDate(const CXmlNode& date) {
  if (!date) return {};
  return date.sGetAttribute(L"year") + L"-" + date.sGetAttribute(L"month") + L"-" + date.sGetAttribute(L"day");
}

// The data-module type: the stem of the schema the module names, else the
// name of the content's first element ("descript", "proced", ...).
std::wstring sModuleType(const CXmlNode& root) {
  std::wstring location = root.sGetAttribute(L"xsi:noNamespaceSchemaLocation");
  if (!location.empty()) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is
    // kept whole. "schemas/proced.xsd" becomes "proced.xsd" here and "proced" after the cut at the
    // first dot.
    location = location.substr(location.find_last_of(L"/\\") + 1);
    return location.substr(0, location.find(L'.'));
  }
  const CXmlNode content = root.selectSingleNode(L"content");
  // Text and comments ahead of the first element are passed over.
  for (CXmlNode child = content ? content.firstChild() : CXmlNode(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement) return child.sBaseName();
  return {};
}

// A BREX reference of the issue-4 layout as the DMRL writes it:
// "<code>_<issue>-<in work>_<language>-<country>".
std::wstring sBrexText4(const CXmlNode& ident) {
  const CXmlNode code = ident ? ident.selectSingleNode(L"dmCode") : CXmlNode();
  if (!code) return {};
  const auto a = [&code](const wchar_t* name) { return code.sGetAttribute(name); };
  // Some parts join without a hyphen. Model AB, difference A, system 29, subsystems 1 and 0,
  // assembly 00, disassembly 00 with A, info 040 with A and location D give
  // "AB-A-29-10-00-00A-040A-D"; issue 001, in work 00 and en, GB then add "_001-00_en-GB".
  std::wstring text = a(L"modelIdentCode") + L"-" + a(L"systemDiffCode") + L"-" + a(L"systemCode") + L"-" +
                      a(L"subSystemCode") + a(L"subSubSystemCode") + L"-" + a(L"assyCode") + L"-" +
                      a(L"disassyCode") + a(L"disassyCodeVariant") + L"-" + a(L"infoCode") + a(L"infoCodeVariant") +
                      L"-" + a(L"itemLocationCode");
  // Issue and language are each left out together with their underscore when their first part is
  // empty.
  const std::wstring issue = sAttribute(ident, L"issueInfo", L"issueNumber");
  if (!issue.empty()) text += L"_" + issue + L"-" + sAttribute(ident, L"issueInfo", L"inWork");
  const std::wstring language = sAttribute(ident, L"language", L"languageIsoCode");
  if (!language.empty()) text += L"_" + language + L"-" + sAttribute(ident, L"language", L"countryIsoCode");
  return text;
}

// Without a dmCode it returns false before the row is touched. Everything else is optional and
// leaves its slot null when missing.
bool oReadIssue4(const CXmlNode& section, SDmrlTexts& row) {
  const CXmlNode ident = section.selectSingleNode(L"dmAddress/dmIdent");
  const CXmlNode code = ident ? ident.selectSingleNode(L"dmCode") : CXmlNode();
  if (!code) return false;
  row.miKind = kDmrlSchema4;
  // The position in this list is the slot number, so the order must stay that of the row's cells.
  const wchar_t* attributes[] = {L"modelIdentCode", L"systemDiffCode", L"systemCode",        L"subSystemCode",
                                 L"subSubSystemCode", L"assyCode",     L"disassyCode",       L"disassyCodeVariant",
                                 L"infoCode",         L"infoCodeVariant", L"itemLocationCode"};
  for (std::size_t i = 0; i < std::size(attributes); ++i) row.Set(i, code.sGetAttribute(attributes[i]));
  const CXmlNode items = section.selectSingleNode(L"dmAddress/dmAddressItems");
  const CXmlNode status = section.selectSingleNode(L"dmStatus");
  row.SetIfAny(15, sAttribute(ident, L"issueInfo", L"issueNumber"));
  row.SetIfAny(16, sDate(items ? items.selectSingleNode(L"issueDate") : CXmlNode()));
  row.SetIfAny(17, status ? status.sGetAttribute(L"issueType") : std::wstring());
  row.SetIfAny(18, sAttribute(ident, L"language", L"languageIsoCode"));
  row.SetIfAny(19, sAttribute(ident, L"language", L"countryIsoCode"));
  row.SetIfAny(21, sChildText(items, L"dmTitle/techName"));
  row.SetIfAny(22, sChildText(items, L"dmTitle/infoName"));
  row.SetIfAny(23, sLines(status, L"remarks/simplePara"));
  row.SetIfAny(24, sLines(status, L"reasonForUpdate/simplePara"));
  row.SetIfAny(25, sBrexText4(status ? status.selectSingleNode(L"brexDmRef/dmRef/dmRefIdent") : CXmlNode()));
  row.SetIfAny(26, sChildText(status, L"originator/enterpriseName"));
  row.SetIfAny(27, sAttribute(status, L"originator", L"enterpriseCode"));
  row.SetIfAny(28, sChildText(status, L"responsiblePartnerCompany/enterpriseName"));
  row.SetIfAny(29, sAttribute(status, L"responsiblePartnerCompany", L"enterpriseCode"));
  row.SetIfAny(30, sAttribute(status, L"security", L"securityClassification"));
  return true;
}

bool oReadIssue2(const CXmlNode& section, SDmrlTexts& row) {
  const CXmlNode address = section.selectSingleNode(L"dmaddres");
  const CXmlNode avee = address ? address.selectSingleNode(L"dmc/avee") : CXmlNode();
  const CXmlNode age = address ? address.selectSingleNode(L"dmc/age") : CXmlNode();
  // Both codes come from the address, so past this line the address is known to exist and may be
  // used directly below.
  if (!avee && !age) return false;
  // A module with both code elements counts as AVEE.
  if (avee) {
    row.miKind = kDmrlAvee;
    // Same slots as the dmCode attributes of the issue-4 layout, so a part is found in the same
    // cell for both kinds.
    const wchar_t* names[] = {L"modelic", L"sdc",     L"chapnum", L"section", L"subsect", L"subject",
                              L"discode", L"discodev", L"incode",  L"incodev", L"itemloc"};
    for (std::size_t i = 0; i < std::size(names); ++i) row.Set(i, sChildText(avee, names[i]));
  } else {
    row.miKind = kDmrlAge;
    row.Set(0, sChildText(age, L"modelic"));
    // An AGE code has no parts for slots 1 to 5, which stay null. Its discode to itemloc share
    // slots 6 to 10 with the other kinds, and the last four names have slots of their own.
    const std::pair<std::size_t, const wchar_t*> names[] = {{6, L"discode"}, {7, L"discodev"}, {8, L"incode"},
                                                            {9, L"incodev"}, {10, L"itemloc"}, {11, L"supeqvc"},
                                                            {12, L"ecscs"},  {13, L"eidc"},    {14, L"cidc"}};
    for (const auto& [index, name] : names) row.Set(index, sChildText(age, name));
  }
  const CXmlNode status = section.selectSingleNode(L"status");
  row.SetIfAny(15, sAttribute(address, L"issno", L"issno"));
  row.SetIfAny(16, sDate(address.selectSingleNode(L"issdate")));
  row.SetIfAny(17, sAttribute(address, L"issno", L"type"));
  row.SetIfAny(18, sAttribute(address, L"language", L"language"));
  row.SetIfAny(19, sAttribute(address, L"language", L"country"));
  row.SetIfAny(21, sChildText(address, L"dmtitle/techname"));
  row.SetIfAny(22, sChildText(address, L"dmtitle/infoname"));
  row.SetIfAny(23, sLines(status, L"remarks/p"));
  row.SetIfAny(24, sLines(status, L"rfu/p"));
  // Here the company's name is the attribute and its code the element's text, the reverse of the
  // issue-4 layout. The slots keep their meaning: 26 and 28 take names, 27 and 29 codes. Slot 25
  // is not filled for this layout.
  row.SetIfAny(26, sAttribute(status, L"orig", L"origname"));
  row.SetIfAny(27, sChildText(status, L"orig"));
  row.SetIfAny(28, sAttribute(status, L"rpc", L"rpcname"));
  row.SetIfAny(29, sChildText(status, L"rpc"));
  row.SetIfAny(30, sAttribute(status, L"security", L"class"));
  return true;
}

// The module's row; false when the file is no XML module this reads.
bool oReadModule(const std::filesystem::path& file, SDmrlTexts& row) {
  // The internal subset may declare entities; nothing external is fetched.
  CXmlDocument document = CXmlDocument::create();
  // Modules with a DOCTYPE would be refused if DTDs were prohibited.
  document.SetProhibitDTD(false);
  // A module that breaks its DTD or schema still gets a row, as long as it can be parsed.
  document.SetValidateOnParse(false);
  if (!document.load(file.wstring())) return false;
  const CXmlNode root = document.documentElement();
  if (!root || root.sBaseName() != L"dmodule") return false;
  bool read = false;
  if (const CXmlNode section = root.selectSingleNode(L"identAndStatusSection"))
    read = oReadIssue4(section, row);
  else if (const CXmlNode old = root.selectSingleNode(L"idstatus"))
    read = oReadIssue2(old, row);
  // Both layouts name their type in the same way, so slot 20 is filled here once for the two
  // readers.
  if (read) row.SetIfAny(20, sModuleType(root));
  return read;
}

SDmrlRow Wire(const SDmrlTexts& texts) {
  SDmrlRow out{};
  out.miKind = texts.miKind;
  // Matched to the texts by position: slot 0 goes to mpwCell1 and slot 30 to mpwCell31, so a
  // cell's number is one above the slot the readers use.
  wchar_t** cells[] = {&out.mpwCell1,  &out.mpwCell2,  &out.mpwCell3,  &out.mpwCell4,  &out.mpwCell5,  &out.mpwCell6,
                       &out.mpwCell7,  &out.mpwCell8,  &out.mpwCell9,  &out.mpwCell10, &out.mpwCell11, &out.mpwCell12,
                       &out.mpwCell13, &out.mpwCell14, &out.mpwCell15, &out.mpwCell16, &out.mpwCell17, &out.mpwCell18,
                       &out.mpwCell19, &out.mpwCell20, &out.mpwCell21, &out.mpwCell22, &out.mpwCell23, &out.mpwCell24,
                       &out.mpwCell25, &out.mpwCell26, &out.mpwCell27, &out.mpwCell28, &out.mpwCell29, &out.mpwCell30,
                       &out.mpwCell31};
  for (std::size_t i = 0; i < texts.mvText.size(); ++i)
    *cells[i] = texts.mvGiven[i] ? rpcmain::pCopyText(texts.mvText[i]) : nullptr;
  return out;
}

}  // namespace

// An id that gives no row, because it is unknown, deactivated or not readable as a module, is
// skipped without an error. The answer may thus be shorter than the request, and its rows can't be
// matched to the ids by position.
bool CDevServerHandler::oHandle(rows::ZERAN_GetDmrlRows, SessionRef session, const SIntList* ids,
                                SDmrlRowList** rowsOut, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<SDmrlRow> found;
    // A null list runs no round and gives an empty answer.
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      // The id names the file (its newest active issue) or one stored row.
      CStatement file(mDatabase,
                      "SELECT store_path FROM files WHERE project_id = ? AND kind = 0 AND deactivated = 0"
                      " AND (file_id = ? OR id = ?) ORDER BY file_id = ? DESC, issue DESC LIMIT 1");
      // One number may match a file_id and another row's id. The first ORDER BY term puts file_id
      // matches ahead, the second the highest issue: if 12 is a file with issues 1 and 3 and also
      // the id of some other row, issue 3 is read.
      const std::int32_t id = ids->pItems()[i];
      if (!file.Bind(session->miProjectId, id, id, id).oStep()) continue;
      std::filesystem::path local;
      std::wstring refused;
      // Fresh for each id, so no text of the module before can remain in a slot.
      SDmrlTexts texts;
      // The file is opened only once its stored path has been accepted; the reason for a refusal
      // is not passed on.
      if (oResolveServerPath(mDataDir, sMultiByteToWString(file.sColumn(0)), EPathBase::eFiles, local, refused) &&
          oReadModule(local, texts))
        found.push_back(Wire(texts));
    }
    *rowsOut = pNewList<SDmrlRow>(found.size());
    // The list is allocated with its final length, which is why the rows are collected in a vector
    // first.
    std::copy(found.begin(), found.end(), (*rowsOut)->pItems());
    return true;
  });
}

}  // namespace devserver
