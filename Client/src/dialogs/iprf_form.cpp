// The review form document: its fields, the two modes and the entries
// written back in the order a rebuilt document needs.
#include "quillon/dialogs/iprf_form.h"

#include <cstdio>

#include "fundel/find_replace.h"
#include "fundel/dates.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "rpcmain/codec.h"
#include "xml/error.h"

namespace quillon {

namespace {

constexpr unsigned long kMsgTitleAndText = 50220, kMsgRequired = 39144, kMsgSeqNumber = 50219;

#define IPR_CODE L"iprstat/adress/iprcode/"
#define IPR_STATUS L"iprstat/status/"
#define IPR_ITEM L"content/ipritem/"

std::wstring sText(const wchar_t* text) { return rpcmain::sTextOf(text); }

std::wstring sTwoDigits(unsigned value) {
  wchar_t text[8];
  std::swprintf(text, 8, L"%02u", value);
  return text;
}

const std::wstring kEmpty;

}  // namespace

int iReviewClass(const std::wstring& type) {
  if (type == L"q" || type == L"1" || type == L"3" || type == L"5") return kReviewRequest;
  if (type == L"r" || type == L"2" || type == L"4" || type == L"8") return kReviewFinal;
  if (type == L"i" || type == L"9") return kReviewInterim;
  return kReviewNone;
}

int iReviewClass(const SIprfRecord& record) { return iReviewClass(sIprfType(record)); }

bool oResponseCodes(const std::wstring& requestType, std::wstring& finalCode, std::wstring& interimCode) {
  static const std::map<std::wstring, std::pair<const wchar_t*, const wchar_t*>> codes = {
      {L"q", {L"r", L"i"}}, {L"1", {L"2", L"9"}}, {L"3", {L"4", L"9"}}, {L"5", {L"8", L"9"}}};
  const auto found = codes.find(requestType);
  if (found == codes.end()) return false;
  finalCode = found->second.first;
  interimCode = found->second.second;
  return true;
}

std::wstring sIprfCode(const SIprfRecord& record) { return sText(record.mpwText1); }
std::wstring sIprfType(const SIprfRecord& record) { return sText(record.mpwText2); }
std::wstring sIprfFileName(const SIprfRecord& record) { return sText(record.mpwText8); }
std::wstring sIprfIssue(const SIprfRecord& record) { return sText(record.mpwText9); }
std::wstring sIprfIssueDate(const SIprfRecord& record) { return sText(record.mpwText10); }

CIprfForm::CIprfForm(const SIprfRecord& selected, const SIprfRecord& current, int mode)
    : mrSelected(selected), mrCurrent(current), miMode(mode) {
  mChoices[iprf::kClass] = {{50670, 50669, 50668, 50671}, {L"1", L"2", L"3", L"4"}};
  mChoices[iprf::kPriority] = {{50663, 50664, 50662}, {L"routine", L"urgent", L"emergency"}};
  std::wstring finalCode, interimCode;
  if (oNewResponse() && oResponseCodes(sIprfType(selected), finalCode, interimCode))
    mChoices[iprf::kType] = {{50667, 50666}, {finalCode, interimCode}};
  for (const auto& [field, choice] : mChoices) mChosen[field] = 0;
}

const SIprfChoice& CIprfForm::rGetChoice(unsigned long field) const {
  static const SIprfChoice none;
  const auto found = mChoices.find(field);
  return found == mChoices.end() ? none : found->second;
}

const std::wstring& CIprfForm::rsChoiceValue(unsigned long field) const {
  const auto found = mChoices.find(field);
  if (found == mChoices.end() || found->second.mvValues.empty()) return kEmpty;
  return found->second.mvValues[mChosen.at(field)];
}

bool CIprfForm::oChoose(unsigned long field, const std::wstring& value) {
  const auto found = mChoices.find(field);
  if (found == mChoices.end()) return false;
  for (std::size_t i = 0; i < found->second.mvValues.size(); ++i)
    if (found->second.mvValues[i] == value) {
      mChosen[field] = i;
      return true;
    }
  return false;
}

void CIprfForm::Preset(double nowUtc) {
  const unsigned year = uGetDatePartUTC(nowUtc, eDatePartYear);
  mFields[iprf::kDateYear] = std::to_wstring(year);
  mFields[iprf::kDateMonth] = sTwoDigits(uGetDatePartUTC(nowUtc, eDatePartMonth));
  mFields[iprf::kDateDay] = sTwoDigits(uGetDatePartUTC(nowUtc, eDatePartDay));
  mFields[iprf::kYear] = std::to_wstring(year);
  const std::wstring issue = sIprfIssue(rIssueRecord());
  mFields[iprf::kIssueNumber] = issue.substr(0, issue.find(L'-'));
}

std::wstring CIprfForm::sRead(const std::wstring& path) const {
  CXmlDocument document = mBinding.pCGetParser();
  CXmlNode root = document ? document.documentElement() : CXmlNode();
  // Edit fields show each line on its own line.
  return sFindReplConst(sFindReplConst(sXMLGetNodeText(root, path), L"\r\n", L"\n"), L"\n", L"\r\n");
}

void CIprfForm::Load(const std::wstring& xml) {
  mBinding.Init(nullptr, xml);
  moLoaded = true;
  ReadFields();
}

void CIprfForm::LoadFile(const std::wstring& path) {
  mBinding.InitFromFile(nullptr, path);
  moLoaded = true;
  ReadFields();
}

void CIprfForm::ReadFields() {
  using namespace iprf;
  const bool newResponse = oNewResponse();
  mFields[kModelIc] = sRead(IPR_CODE L"@modelic");
  // A stored form may carry the older "@cage"; "@ncage" wins, as it is what
  // saving writes.
  mFields[kCage] = sRead(IPR_CODE L"@ncage");
  if (mFields[kCage].empty()) mFields[kCage] = sRead(IPR_CODE L"@cage");
  oChoose(kClass, sRead(IPR_STATUS L"security/@class"));
  oChoose(kPriority, sRead(IPR_STATUS L"priority/@plevel"));
  mFields[kDmc] = sRead(IPR_STATUS L"dmc");
  msProcessState = sRead(IPR_STATUS L"prcstat/@type");
  msTechName = sRead(IPR_STATUS L"dmtitle/techname");
  if (newResponse) {
    // The response answers the request: its code is the reference, and the
    // departments change places.
    mFields[kRefModelIc] = mFields[kModelIc];
    mFields[kRefCage] = mFields[kCage];
    mFields[kRefYear] = sRead(IPR_CODE L"@year");
    mFields[kRefSeqNum] = sRead(IPR_CODE L"@seqnum");
    mFields[kFrom] = sRead(IPR_STATUS L"iprto");
    mFields[kTo] = sRead(IPR_STATUS L"iprfrm");
    mFields[kSeqNum].clear();
    return;
  }
  mFields[kYear] = sRead(IPR_CODE L"@year");
  mFields[kSeqNum] = sRead(IPR_CODE L"@seqnum");
  const std::wstring type = sRead(L"iprstat/adress/iprtype/@type");
  mFields[kTypeText] = type;
  mFields[kFrom] = sRead(IPR_STATUS L"iprfrm");
  mFields[kTo] = sRead(IPR_STATUS L"iprto");
  mFields[kRefModelIc] = sRead(IPR_STATUS L"ipref/@modelic");
  mFields[kRefCage] = sRead(IPR_STATUS L"ipref/@ncage");
  mFields[kRefYear] = sRead(IPR_STATUS L"ipref/@year");
  mFields[kRefSeqNum] = sRead(IPR_STATUS L"ipref/@seqnum");
  mFields[kIssueNumber] = sRead(IPR_STATUS L"issno/@issno");
  mFields[kTitle] = sRead(IPR_ITEM L"para0/title");
  mFields[kDescription] = sRead(IPR_ITEM L"para0/para");
}

const std::wstring& CIprfForm::rsField(unsigned long field) const {
  const auto found = mFields.find(field);
  return found == mFields.end() ? kEmpty : found->second;
}

unsigned long CIprfForm::uValidate() const {
  using namespace iprf;
  if (rsField(kTitle).empty() || rsField(kDescription).empty()) return kMsgTitleAndText;
  for (const unsigned long field : {kModelIc, kCage, kYear, kSeqNum, kFrom, kTo})
    if (rsField(field).empty()) return kMsgRequired;
  if (!oIsNumber(rsField(kSeqNum))) return kMsgSeqNumber;
  return 0;
}

SIprfSave CIprfForm::Save() const {
  using namespace iprf;
  if (!moLoaded) throw CXmlError(E_POINTER, L"no document");
  const bool newResponse = oNewResponse();
  CDlg2XML writer;
  writer.Init(nullptr, mBinding.sGetXML());
  if (newResponse) writer.ClearXML();
  auto write = [&](const std::wstring& value, const wchar_t* path) { writer.AddConst(value, path, CDlg2XML::eFillXML); };
  write(rsField(kModelIc), IPR_CODE L"@modelic");
  write(rsField(kCage), IPR_CODE L"@ncage");
  write(rsField(kYear), IPR_CODE L"@year");
  write(rsField(kSeqNum), IPR_CODE L"@seqnum");
  if (newResponse) write(rsChoiceValue(kType), L"iprstat/adress/iprtype/@type");
  write(rsChoiceValue(kClass), IPR_STATUS L"security/@class");
  write(rsChoiceValue(kPriority), IPR_STATUS L"priority/@plevel");
  write(rsField(kFrom), IPR_STATUS L"iprfrm");
  write(rsField(kTo), IPR_STATUS L"iprto");
  write(rsField(kRefModelIc), IPR_STATUS L"ipref/@modelic");
  write(rsField(kRefCage), IPR_STATUS L"ipref/@ncage");
  write(rsField(kRefYear), IPR_STATUS L"ipref/@year");
  write(rsField(kRefSeqNum), IPR_STATUS L"ipref/@seqnum");
  write(rsField(kDateYear), IPR_STATUS L"iprdate/@year");
  write(rsField(kDateMonth), IPR_STATUS L"iprdate/@month");
  write(rsField(kDateDay), IPR_STATUS L"iprdate/@day");
  write(msProcessState, IPR_STATUS L"prcstat/@type");
  write(rsField(kDmc), IPR_STATUS L"dmc");
  write(rsField(kIssueNumber), IPR_STATUS L"issno/@issno");
  std::vector<std::wstring> date;
  SplitString(date, sIprfIssueDate(rIssueRecord()), L'-');
  if (date.size() == 3) {
    write(date[0], IPR_STATUS L"issdate/@year");
    write(date[1], IPR_STATUS L"issdate/@month");
    write(date[2], IPR_STATUS L"issdate/@day");
  }
  write(msTechName, IPR_STATUS L"dmtitle/techname");
  write(L"", IPR_ITEM L"ititle");
  write(rsField(kTitle), IPR_ITEM L"para0/title");
  write(rsField(kDescription), IPR_ITEM L"para0/para");
  writer.FillXML();
  // The code is kept in "@ncage" only, so that it reads back as saved.
  CXmlNode code = writer.pCGetParser().documentElement().selectSingleNode(L"iprstat/adress/iprcode");
  if (code) code.RemoveAttribute(L"cage");

  SIprfSave save;
  save.miKind = newResponse ? 2 : 3;
  save.miNumber = miMode;
  save.miFormNumber = mrSelected.miNumber2;
  save.miFileId = newResponse ? mrCurrent.miNumber3 : mrSelected.miNumber3;
  save.msXml = writer.sGetXML();
  save.mdTime = mrSelected.mdTime;
  return save;
}

}  // namespace quillon
