// The skeleton file's text: declaration, start tag, the identification and
// status section of the issue-2 or issue-4 layout, and the content body.
#include "model/skeleton_text.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/find_replace.h"
#include "fundel/numbers.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"

namespace quillon {

namespace {

constexpr const wchar_t* kNsSchemaInstance = L"http://www.w3.org/2001/XMLSchema-instance";
constexpr const wchar_t* kNsRdf = L"http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr const wchar_t* kNsDublinCore = L"http://purl.org/dc/elements/1.1/";
constexpr const wchar_t* kNsXLink = L"http://www.w3.org/1999/xlink";

// Appends the pieces in order, without temporaries between them.
void put(std::wstring& text, std::initializer_list<std::wstring_view> pieces) {
  for (std::wstring_view piece : pieces) text.append(piece);
}

// Builds the text piece by piece; every value taken from the entry goes
// through esc, which escapes it for the markup form and notes an SGML field
// that loses characters.
class CSkeletonWriter {
 public:
  CSkeletonWriter(const CDataModule& entry, const SDmWriteContext& context, const std::wstring& schemaBase,
                  SSkeleton& out)
      : mrEntry(entry), mContext(context), mrSchemaBase(schemaBase), mrOut(out), moXml(oIsXmlForm(context)) {}

  eSkeletonResult eBuild();

 private:
  std::wstring esc(const std::wstring& value, const wchar_t* field);
  // The markup of a code, noted when SGML cannot carry its characters.
  std::wstring codeMarkup(const CDmc& code, const wchar_t* field);
  std::vector<std::wstring> lines(const std::wstring& text, const wchar_t* field);
  std::wstring issueNumber() const { return sFillZero(sGetStrIntW(mrEntry.miIssueNumber), 3); }
  std::wstring dateAttributes() const;
  std::wstring languageAttributes(const wchar_t* language, const wchar_t* country);
  std::wstring security() const;
  std::wstring schemaStartTag() const;
  std::unique_ptr<CDmc> escapedBrexRef();
  void issue2Section(bool& brexMissing);
  void issue4Section(bool& brexMissing);
  std::wstring& text() { return mrOut.sText; }

  const CDataModule& mrEntry;
  const SDmWriteContext mContext;
  const std::wstring& mrSchemaBase;
  SSkeleton& mrOut;
  const bool moXml;
};

std::wstring CSkeletonWriter::esc(const std::wstring& value, const wchar_t* field) {
  if (moXml) return sReplaceCharForXML(value, true, false);
  std::wstring escaped = value;
  ReplaceCharForSGML(escaped);
  const auto questionMarks = [](const std::wstring& t) { return std::count(t.begin(), t.end(), L'?'); };
  if (questionMarks(escaped) > questionMarks(value) || oContainsUnicode(escaped)) {
    if (std::find(mrOut.vLostFields.begin(), mrOut.vLostFields.end(), field) == mrOut.vLostFields.end())
      mrOut.vLostFields.emplace_back(field);
  }
  return escaped;
}

// Code segments are written unescaped; in SGML a unit above 255 among them
// is still a loss worth naming.
std::wstring CSkeletonWriter::codeMarkup(const CDmc& code, const wchar_t* field) {
  std::wstring markup = code.sGetCodeMarkup();
  if (!moXml && oContainsUnicode(markup) &&
      std::find(mrOut.vLostFields.begin(), mrOut.vLostFields.end(), field) == mrOut.vLostFields.end())
    mrOut.vLostFields.emplace_back(field);
  return markup;
}

std::vector<std::wstring> CSkeletonWriter::lines(const std::wstring& text, const wchar_t* field) {
  std::vector<std::wstring> out;
  if (text.empty()) return out;
  std::wstring normal = text;
  FindRepl(normal, L"\r\n", L"\n");
  FindRepl(normal, L'\r', L'\n');
  SplitString(out, normal, L'\n');
  for (std::wstring& line : out) line = esc(line, field);
  return out;
}

std::wstring CSkeletonWriter::dateAttributes() const {
  const double date = mrEntry.mdIssueDate;
  return L"year=\"" + sGetStrW(uGetDatePartUTC(date, eDatePartYear)) + L"\" month=\"" +
         sFillZero(sGetStrW(uGetDatePartUTC(date, eDatePartMonth)), 2) + L"\" day=\"" +
         sFillZero(sGetStrW(uGetDatePartUTC(date, eDatePartDay)), 2) + L"\"";
}

std::wstring CSkeletonWriter::languageAttributes(const wchar_t* language, const wchar_t* country) {
  std::wstring out = std::wstring(language) + L"=\"" + esc(mrEntry.msLanguage, L"LANGUAGE") + L"\"";
  if (!mrEntry.msCountry.empty())
    out += L" " + std::wstring(country) + L"=\"" + esc(mrEntry.msCountry, L"COUNTRY") + L"\"";
  return out;
}

std::wstring CSkeletonWriter::security() const {
  const std::wstring number = sGetStrIntW(mrEntry.miSecurityClass);
  return mContext.uIssueCode >= 4 ? sFillZero(number, 2) : number;
}

std::wstring CSkeletonWriter::schemaStartTag() const {
  return std::wstring(L"<dmodule xmlns:xsi=\"") + kNsSchemaInstance + L"\"\r\n\txsi:noNamespaceSchemaLocation=\"" +
         mrEntry.sGetSchemaLocation(mContext, mrSchemaBase) + L"\"\r\n\txmlns:rdf=\"" + kNsRdf +
         L"\"\r\n\txmlns:dc=\"" + kNsDublinCore + L"\"\r\n\txmlns:xlink=\"" + kNsXLink + L"\">\r\n";
}

// The entry's BREX reference with its five status texts escaped like every
// other attribute value.
std::unique_ptr<CDmc> CSkeletonWriter::escapedBrexRef() {
  std::unique_ptr<CDmc> brex(mrEntry.pGetBrexRef()->pCClone());
  for (std::wstring* value :
       {&brex->msIssueNumber, &brex->msInWork, &brex->msIssueType, &brex->msLanguage, &brex->msCountry})
    *value = esc(*value, L"BREXREF");
  return brex;
}

void CSkeletonWriter::issue2Section(bool& brexMissing) {
  const wchar_t* e = moXml ? L"/>\r\n" : L">\r\n";
  const wchar_t* q = moXml ? L"\"/>\r\n" : L"\">\r\n";
  std::wstring& t = text();
  t += L"\t<idstatus>\r\n\t\t<dmaddres>\r\n\t\t\t<dmc>\r\n";
  put(t, {codeMarkup(mrEntry.rGetCode(), L"DMC"), L"\t\t\t</dmc>\r\n"});
  put(t, {L"\t\t\t<dmtitle>\r\n\t\t\t\t<techname>", esc(mrEntry.msTechName, L"TECHNAME"), L"</techname>\r\n"});
  put(t, {L"\t\t\t\t<infoname>", esc(mrEntry.msInfoName, L"INFONAME"), L"</infoname>\r\n\t\t\t</dmtitle>\r\n"});
  t += L"\t\t\t<issno issno=\"" + issueNumber() + L"\" type=\"new\"" +
       (mContext.uIssueCode >= 4 ? L" inwork=\"00\"" : L"") + e;
  put(t, {L"\t\t\t<issdate ", dateAttributes(), e});
  if (!mrEntry.msLanguage.empty()) t += L"\t\t\t<language " + languageAttributes(L"language", L"country") + e;
  t += L"\t\t</dmaddres>\r\n\t\t<status>\r\n";
  put(t, {L"\t\t\t<security class=\"", security(), q});
  put(t, {L"\t\t\t<rpc rpcname=\"", esc(mrEntry.msRpcName, L"RPCNAME"), L"\">", esc(mrEntry.msRpcCage, L"RPCNCAGE"),
          L"</rpc>\r\n"});
  put(t, {L"\t\t\t<orig origname=\"", esc(mrEntry.msOrigName, L"ORIGNAME"), L"\">",
          esc(mrEntry.msOrigCage, L"ORIGNCAGE"), L"</orig>\r\n"});
  t += L"\t\t\t<applic></applic>\r\n";
  if (mContext.uIssueCode >= 6) {
    if (!mrEntry.pGetBrexRef()) {
      brexMissing = true;
      return;
    }
    const std::unique_ptr<CDmc> brex = escapedBrexRef();
    put(t, {L"\t\t\t<brexref><refdm>\r\n", codeMarkup(*brex, L"BREXREF"), brex->sGetIssueMarkup(),
            L"\t\t\t</refdm></brexref>"});
  }
  t += L"\r\n";
  t += std::wstring(L"\t\t\t<qa>\r\n\t\t\t\t") + (moXml ? L"<unverif/>\r\n" : L"<unverif>\r\n") + L"\t\t\t</qa>\r\n";
  t += L"\t\t\t<rfu>\r\n";
  for (const std::wstring& line : lines(mrEntry.msReasonForUpdate, L"RFU")) put(t, {L"\t\t\t\t<p>", line, L"</p>\r\n"});
  t += L"\t\t\t</rfu>\r\n\t\t\t<remarks>\r\n";
  for (const std::wstring& line : lines(mrEntry.msRemarks, L"REMARKS")) put(t, {L"\t\t\t\t<p>", line, L"</p>\r\n"});
  t += L"\t\t\t</remarks>\r\n\t\t</status>\r\n\t</idstatus>\r\n";
}

void CSkeletonWriter::issue4Section(bool& brexMissing) {
  std::wstring& t = text();
  t += L"<identAndStatusSection>\r\n<dmAddress>\r\n<dmIdent>\r\n";
  put(t, {codeMarkup(mrEntry.rGetCode(), L"DMC"), L"\r\n"});
  put(t, {L"<language ", languageAttributes(L"languageIsoCode", L"countryIsoCode"), L"/>\r\n"});
  put(t, {L"<issueInfo issueNumber=\"", issueNumber(), L"\" inWork=\"00\"/>\r\n"});
  put(t, {L"</dmIdent>\r\n<dmAddressItems>\r\n<issueDate ", dateAttributes(), L"/>\r\n"});
  put(t, {L"<dmTitle>\r\n<techName>", esc(mrEntry.msTechName, L"TECHNAME"), L"</techName>\r\n<infoName>",
          esc(mrEntry.msInfoName, L"INFONAME"), L"</infoName>\r\n</dmTitle>\r\n"});
  t += L"</dmAddressItems>\r\n</dmAddress>\r\n<dmStatus>\r\n";
  put(t, {L"<security securityClassification=\"", security(), L"\"/>\r\n"});
  put(t, {L"<responsiblePartnerCompany enterpriseCode=\"", esc(mrEntry.msRpcCage, L"RPCNCAGE"), L"\"><enterpriseName>",
          esc(mrEntry.msRpcName, L"RPCNAME"), L"</enterpriseName></responsiblePartnerCompany>\r\n"});
  put(t, {L"<originator enterpriseCode=\"", esc(mrEntry.msOrigCage, L"ORIGNCAGE"), L"\"><enterpriseName>",
          esc(mrEntry.msOrigName, L"ORIGNAME"), L"</enterpriseName></originator>\r\n"});
  t += L"<applic><displayText/></applic>\r\n";
  if (!mrEntry.pGetBrexRef()) {
    brexMissing = true;
    return;
  }
  // In a reference of this layout the issue comes before the language.
  const std::unique_ptr<CDmc> brex = escapedBrexRef();
  std::unique_ptr<CDmc> issueOnly(brex->pCClone()), languageOnly(brex->pCClone());
  issueOnly->msLanguage.clear();
  languageOnly->msIssueNumber.clear();
  put(t, {L"\t\t\t<brexDmRef><dmRef><dmRefIdent>\r\n", codeMarkup(*brex, L"BREXREF"), issueOnly->sGetIssueMarkup(),
          languageOnly->sGetIssueMarkup(), L"\t\t\t</dmRefIdent></dmRef></brexDmRef>"});
  t += L"<qualityAssurance><unverified/></qualityAssurance>\r\n";
  t += L"\t\t\t<reasonForUpdate>\r\n";
  for (const std::wstring& line : lines(mrEntry.msReasonForUpdate, L"RFU"))
    put(t, {L"\t\t\t\t<simplePara>", line, L"</simplePara>\r\n"});
  t += L"\t\t\t</reasonForUpdate>\r\n\t\t\t<remarks>\r\n";
  for (const std::wstring& line : lines(mrEntry.msRemarks, L"REMARKS"))
    put(t, {L"\t\t\t\t<simplePara>", line, L"</simplePara>\r\n"});
  t += L"\t\t\t</remarks>\r\n</dmStatus>\r\n</identAndStatusSection>\r\n";
}

eSkeletonResult CSkeletonWriter::eBuild() {
  std::wstring& t = text();
  t.reserve(4096);
  if (moXml) t += L"<?xml version=\"1.0\"?>\r\n";
  put(t, {mrEntry.sGetDocType(mContext), L"\r\n"});
  if (mContext.uFormBits & (eMarkupSgml | eMarkupXmlDtd))
    t += L"<dmodule>\r\n";
  else if (mContext.uFormBits & eMarkupXmlSchema)
    t += schemaStartTag();
  bool brexMissing = false;
  if (mContext.uIssueCode < guFirstIssue4Code)
    issue2Section(brexMissing);
  else
    issue4Section(brexMissing);
  if (brexMissing) return eSkeletonNoBrexRef;
  const std::wstring content = mrEntry.sGetContent(mContext);
  if (content.empty()) return eSkeletonNoContent;
  put(t, {content, L"</dmodule>"});
  return eSkeletonOk;
}

}  // namespace

bool oIsXmlForm(const SDmWriteContext& context) {
  return (context.uFormBits & (eMarkupXmlDtd | eMarkupXmlSchema)) != 0;
}

eSkeletonResult eBuildSkeleton(const CDataModule& entry, const SDmWriteContext& context, const std::wstring& schemaBase,
                               SSkeleton& out) {
  out = SSkeleton{};
  return CSkeletonWriter(entry, context, schemaBase, out).eBuild();
}

}  // namespace quillon
