// The row classes: their values in column order, constructors and setters.
#include "database/pubdb_rows.h"

#include <cwctype>

#include "fundel/numbers.h"
#include "pressel/run_query.h"

namespace pressel_pubdb_rows {
namespace {
// Turns row objects into the values of their table columns. Each PersistObj adds its values by
// position, so the sequence of calls in it must match the column list of its table; inserting or
// swapping one shifts the values after it. The ids of the run come from one shared writer pointer,
// which has to be set through SetRunWriter before rows are persisted, or those ids are written as
// 0. The functions at the end translate texts and numbers into the codes stored in such columns.
const CRunWriterIds* gpRunWriter = nullptr;
const CRunWriterIds* pWriter() { return gpRunWriter; }
}  // namespace

// Only the pointer is kept, so the writer must stay alive until it is replaced or forgotten.
void SetRunWriter(const CRunWriterIds* writer) { gpRunWriter = writer; }
// Clears the pointer only if it still refers to the given writer. If A is set and then B,
// forgetting A leaves B in force.
void ForgetRunWriter(const CRunWriterIds* writer) {
  if (gpRunWriter == writer) gpRunWriter = nullptr;
}

DWORD uRunModelID() { return pWriter() ? pWriter()->uGetModelID() : 0; }
DWORD uRunPubID() { return pWriter() ? pWriter()->uGetPubID() : 0; }
DWORD uRunPubVersionID() { return pWriter() ? pWriter()->uGetPubVersionID() : 0; }
// Two things may be absent, the writer and its run; either gives 0.
DWORD uRunLifeCycle() {
  const CPubMainBase* run = pWriter() ? pWriter()->pCGetRun() : nullptr;
  return run ? run->uGetLifeCycle() : 0;
}

// A row without a predecessor refers to itself: with a history row of id 7, row 12 yields 7,
// without one it yields 12. The row's own id must therefore be set before its PersistObj runs.
DWORD uHistOf(const CDBOrmW* history, const CDBOrmW& row) { return history ? history->uGetID() : row.uGetID(); }

// The null still fills the column's position, so the values that follow stay aligned.
void AddOrNull(CDBOrmTableBaseW& table, DWORD value, DWORD nullValue) {
  if (value == nullValue)
    table.AddValueNull();
  else
    table.AddValue(value);
}

// ModelID, PubID and PubVersionID of the run, as many of them as asked.
void AddRunIds(CDBOrmTableBaseW& table, bool model) {
  if (model) table.AddValue(uRunModelID());
  table.AddValue(uRunPubID());
  table.AddValue(uRunPubVersionID());
}

// Takes addresses to avoid copying the strings; none of them may be null.
void AddTexts(CDBOrmTableBaseW& table, std::initializer_list<const std::wstring*> texts) {
  for (const std::wstring* text : texts) table.AddValue(*text);
}

void AddNumbers(CDBOrmTableBaseW& table, std::initializer_list<DWORD> numbers) {
  for (DWORD number : numbers) table.AddValue(number);
}

// Returns a lasting object, so that AddFiveTexts can choose between two references without making
// a temporary copy.
const std::wstring& rsNoText() {
  static const std::wstring empty;
  return empty;
}

// The first used texts, then empty texts up to five.
void AddFiveTexts(CDBOrmTableBaseW& table, const std::vector<std::wstring>& texts, DWORD used) {
  // With used = 2 this adds two texts and three empty ones. Texts past the fifth are ignored,
  // while a used count larger than the vector makes at() throw, for example at i = 2 for used = 3
  // and two texts.
  for (DWORD i = 0; i < 5; ++i) table.AddValue(i < used ? texts.at(i) : rsNoText());
}
}  // namespace pressel_pubdb_rows


void CDBPub::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(pressel_pubdb_rows::uRunModelID());
  pressel_pubdb_rows::AddTexts(t, {&msPMIssuer, &msPMNumber, &msPMVolume, &msLang, &msPubInstPath});
  pressel_pubdb_rows::AddNumbers(t, {muPubProgress, muLangID});
}

void CDBPubVersion::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(pressel_pubdb_rows::uRunPubID());
  pressel_pubdb_rows::AddNumbers(t, {muPVDate, muVersion, muVersionPrev});
  t.AddValue(msPVIssnoInwork);
  pressel_pubdb_rows::AddNumbers(t, {muLifeCycID, muLatest, muRelDate});
  t.AddValue(msDBVersion);
  // A version with no related version stores its own id here, so the id must already be assigned.
  t.AddValue(muPVRelID != 0 ? muPVRelID : uGetID());
  // Typed as DWORD so that the same AddValue overload is taken as for the other numbers.
  t.AddValue(DWORD{0});
  pressel_pubdb_rows::AddTexts(t, {&msMandator, &msPubTitle, &msPrintCode, &msTechRegCode});
  for (int i = 0; i < 3; ++i) t.AddValueNull();  // packet sizes, main act: set later
  // The model id is the last column here, whereas CDBPub writes it first.
  t.AddValue(pressel_pubdb_rows::uRunModelID());
}

void CDBAct::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, false);
  pressel_pubdb_rows::AddNumbers(t, {muApplicID, muTitleTocID, muTitleChapID, muTitleModID, muTitleSubType});
  t.AddValue(msTitleSub);
  // Each of the three references falls back to this row's own id independently of the others.
  pressel_pubdb_rows::AddNumbers(t, {pressel_pubdb_rows::uHistOf(mpModGrp, *this), pressel_pubdb_rows::uHistOf(mpFigGrp, *this), muActType, pressel_pubdb_rows::uHistOf(mpHist, *this), muCntxt});
}

void CDBTitleToc::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddTexts(t, {&msTxt, &msPubTitle, &msPrintCode, &msTechRegCode}); }
void CDBTitleChap::PersistObj(CDBOrmTableBaseW& t) { t.AddValue(msTxt); }
void CDBTitleMod::PersistObj(CDBOrmTableBaseW& t) { t.AddValue(msTxt); }

void CDBCont::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddRunIds(t, true);
  pressel_pubdb_rows::AddNumbers(t, {muContGrpID, muSeq, muLvl});
  pressel_pubdb_rows::AddTexts(t, {&msTxtNum, &msTxt, &msTooltip});
  pressel_pubdb_rows::AddNumbers(t, {muActID, muLayoutID, muViewID, pressel_pubdb_rows::uHistOf(mpHist, *this)});
  // An entry with parent id 0 gets a null in the column instead of a 0.
  pressel_pubdb_rows::AddOrNull(t, muParentContID, 0);
}

// Besides storing its arguments, works out muChanged by comparing md5 with the hash recorded
// earlier for the same file: 0 for equal, 1 for different, 2 if no earlier hash is known.
CDBFile::CDBFile(DWORD type, const std::wstring& path, const std::wstring& name, const std::wstring& ext,
                 const std::wstring& extOrg, const std::wstring& md5, const TFileHashMap& earlier,
                 const CDBFile* history)
    : muPFTypeID(type), msPFPath(path), msPFName(name), msPFExt(ext), msPFExtOrg(extOrg), msHashMD5(md5),
      mpHist(history) {
  // Works on a copy, so msPFPath keeps its slashes. The keys of the map use backslashes: path
  // "a/b", name "x" and ext "xml" give "a\b\x.xml".
  std::wstring key = path;
  for (wchar_t& c : key)
    if (c == L'/') c = L'\\';
  key += L"\\" + name + L"." + ext;
  // An entry with an empty hash counts as unknown, just like a missing one.
  auto found = earlier.find(key);
  if (found == earlier.end() || found->second.empty())
    muChanged = 2;
  else
    muChanged = found->second == md5 ? 0 : 1;
}

void CDBFile::PersistObj(CDBOrmTableBaseW& t) {
  t.AddValue(muPFTypeID);
  pressel_pubdb_rows::AddTexts(t, {&msPFPath, &msPFName, &msPFExt, &msPFExtOrg});
  pressel_pubdb_rows::AddRunIds(t, true);
  t.AddValue(msHashMD5);
  pressel_pubdb_rows::AddNumbers(t, {pressel_pubdb_rows::uHistOf(mpHist, *this), muChanged});
}

void CDBAct2File::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muFrameID, muPubFileID});
  pressel_pubdb_rows::AddTexts(t, {&msGrp, &msSel, &msFView});
}

void CDBAct2Servlet::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muGrpID});
  t.AddValue(msSel);
}

void CDBMarkGrp::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muMarkGrpID, muFrameID});
  t.AddValue(msMark);
}

void CDBSelGrp::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muSelGrpID, muFrameID});
  t.AddValue(msSel);
}

void CDBLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muActID, muSelGrpID, muRefType});
  t.AddValue(msRefTitle);
}

void CDBLinkGrp::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {muLinkGrpID, muLinkID}); }

void CDBFile2InLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muActID});
  pressel_pubdb_rows::AddTexts(t, {&msSupRefIdent, &msRefIdent, &msDesTitle});
  pressel_pubdb_rows::AddNumbers(t, {muLinkID, muLinkGrpID});
}

// The first seven values are those of CDBFile2InLink; the two added here become null when they are
// 0.
void CDBFile2DMLink::PersistObj(CDBOrmTableBaseW& t) {
  pressel_pubdb_rows::AddNumbers(t, {muPubFileID, muActID});
  pressel_pubdb_rows::AddTexts(t, {&msSupRefIdent, &msRefIdent, &msDesTitle});
  pressel_pubdb_rows::AddNumbers(t, {muLinkID, muLinkGrpID});
  pressel_pubdb_rows::AddOrNull(t, muExternalRefID, 0);
  pressel_pubdb_rows::AddOrNull(t, muContextTag, 0);
}

void CDBTmpTbl::PersistObj(CDBOrmTableBaseW& t) { pressel_pubdb_rows::AddNumbers(t, {mui1, mui2}); }

// ---- value mappers ---------------------------------------------------------------

DWORD uGetSpecVersNum(const std::wstring& issue) {
  if (issue.empty()) return 0;
  static const struct {
    const wchar_t* pcText;
    DWORD uNum;
    bool oWhole;
  } kIssues[] = {{L"1.7", 170, false}, {L"1.8", 180, true},   {L"1.8.1", 181, true}, {L"1.9", 190, false},
                 {L"2.0", 200, false}, {L"2.1", 210, false},  {L"2.2", 220, false},  {L"2.3", 230, true},
                 {L"2.3.1", 231, true}, {L"3.0", 300, false}, {L"4.0", 400, false},  {L"4.1", 410, false},
                 {L"4.2", 420, false}, {L"5.0", 500, false},  {L"6", 600, false},    {L"7", 700, false}};
  // A shorter text is taken as it is, so "6" matches its entry, but "6.0" does not and gives 0.
  const std::wstring head = issue.substr(0, 3);
  for (const auto& entry : kIssues)
    if ((entry.oWhole ? issue : head) == entry.pcText) return entry.uNum;
  return 0;
}

// The kinds 32 to 40 map one to one onto 1 to 9, though not in sequence; 0 stands for any other
// kind.
DWORD uGetTRTypeDBNum(DWORD kind) {
  switch (kind) {
    case 32: return 5;
    case 33: return 1;
    case 34: return 2;
    case 35: return 8;
    case 36: return 7;
    case 37: return 6;
    case 38: return 3;
    case 39: return 9;
    case 40: return 4;
    default: return 0;
  }
}

// Tags 72 to 82 become 15 to 25 by subtraction, continuing after the 14 of tag 71. Tags without a
// case, such as 59, 63 and 64, fall back to 1, so the result is never 0.
DWORD uGetRelPathDBModType(DWORD tag) {
  if (tag >= 72 && tag <= 82) return tag - 57;
  switch (tag) {
    case 56: return 2;
    case 57: return 3;
    case 58: return 4;
    case 60: return 5;
    case 61: return 6;
    case 62: return 7;
    case 65: return 8;
    case 66: return 9;
    case 67: return 10;
    case 68: return 11;
    case 69: return 12;
    case 70: return 13;
    case 71: return 14;
    default: return 1;
  }
}

// Only the first two characters count, in either case: "EN-us" becomes "en" and gives 2, a number
// that "sx" shares. Shorter texts and unlisted languages give 0.
DWORD uGetLangDBNum(const std::wstring& lang) {
  if (lang.size() < 2) return 0;
  std::wstring two = lang.substr(0, 2);
  for (wchar_t& c : two) c = static_cast<wchar_t>(std::towlower(c));
  static const struct {
    const wchar_t* pcLang;
    DWORD uNum;
  } kLangs[] = {{L"de", 1}, {L"en", 2}, {L"sx", 2}, {L"fr", 3}, {L"it", 4}, {L"es", 5}, {L"nl", 6}};
  for (const auto& entry : kLangs)
    if (two == entry.pcLang) return entry.uNum;
  return 0;
}

// Only ever lengthens the list, so that indexes 0 to 9 exist afterwards; ten or more texts are
// left unchanged.
void PadTexts10(std::vector<std::wstring>& texts) {
  while (texts.size() < 10) texts.emplace_back();
}
