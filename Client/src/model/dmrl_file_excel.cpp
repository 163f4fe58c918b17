// The DMRL reader of xlsx workbooks: the sheet scan, the sheet choice and the
// row loop, whose faulty rows the user skips or ends the read on.
#include <cwchar>

#include "calvo/excel_sheet.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "model/dmrl_errors.h"
#include "quillon/model/dmrl_list.h"
#include "quillon/model/messages.h"

namespace quillon {

namespace {

constexpr const wchar_t* kModuleName = L"Client\\DMRL\\DMRLFileExcel";

std::vector<std::wstring> withCommon(std::initializer_list<const wchar_t*> first) {
  std::vector<std::wstring> names(first.begin(), first.end());
  for (const wchar_t* name : {L"DISC", L"DV", L"INCODE", L"IV", L"LC", L"DMTYPE", L"TECHNAME", L"INFONAME",
                              L"REMARKS", L"ISSDATE", L"ISSNO", L"SECUR", L"RPCNCAGE", L"RPCNAME", L"ORIGNCAGE",
                              L"ORIGNAME", L"BREXREF", L"LANGUAGE", L"COUNTRY", L"ISSTYPE", L"RFU"})
    names.emplace_back(name);
  return names;
}

const std::wstring& valueOf(const SDMRLSheet& sheet, const wchar_t* header) {
  static const std::wstring kNone;
  for (const SDMRLColumn& column : sheet.mvColumns)
    if (column.msHeader == header) return column.msValue;
  return kNone;
}

std::wstring fileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The code of the row's code columns, or null when a segment breaks its rule.
CDmc* pNewCode(const SDMRLSheet& sheet) {
  const auto& v = sheet.mvColumns;
  auto s = [&v](std::size_t i) -> const std::wstring& { return v[i].msValue; };
  switch (sheet.miKind) {
    case eDmrlAvee:
      if (!oCheckDmcAvee(s(0), s(1), s(2), s(3), s(4), s(5), s(6), s(7), s(8), s(9), s(10))) return nullptr;
      return new CDmcAvee(s(0), s(6), s(7), s(8), s(9), s(10), s(1), s(2), s(3), s(4), s(5));
    case eDmrlAge:
      if (!oCheckDmcAge(s(0), s(1), s(2), s(3), s(4), s(5), s(6), s(7), s(8), s(9))) return nullptr;
      return new CDmcAge(s(0), s(5), s(6), s(7), s(8), s(9), s(1), s(2), s(3), s(4));
    default:
      if (!oCheckDmcSchema4(s(0), s(1), s(2), s(3), s(4), s(5), s(6), s(7), s(8), s(9), s(10))) return nullptr;
      return new CDmcSchema4(s(0), s(6), s(7), s(8), s(9), s(10), s(1), s(2), s(3), s(4), s(5));
  }
}

std::wstring sMsg(DWORD id) { return sGetErrorTextW(eGetUserLanguage(), MsgId{id}); }

}  // namespace

void ShowDispatchError(const CDispatchError& error) {
  wchar_t text[1024];
  std::swprintf(text, 1024, L"COleDispatchException. SCODE: %08lx, Description: \"%ls\".",
                static_cast<unsigned long>(error.hrCode()), error.rsDescription().c_str());
  oErrorMsg(guMsgGeneralError, std::wstring(text));
}

std::wstring sDmrlSheetLabel(const SDMRLSheet& sheet) {
  const wchar_t* kind = sheet.miKind == eDmrlAvee ? L"AVEE" : sheet.miKind == eDmrlAge ? L"AGE" : sheet.miKind == eDmrlSchema4 ? L"Schema 4" : nullptr;
  if (!kind) return sheet.msName;
  return sheet.msName + L" [" + kind + L"]";
}

const std::vector<std::wstring>& CDMRLFileExcel::rvAveeHeaders() {
  static const std::vector<std::wstring> kNames =
      withCommon({L"MODELIC", L"SDC", L"CHAPNUM", L"SECT.", L"SUBS.", L"SUBJECT"});
  return kNames;
}

const std::vector<std::wstring>& CDMRLFileExcel::rvAgeHeaders() {
  static const std::vector<std::wstring> kNames = withCommon({L"MODELIC", L"SUPEQVC", L"ECSCS", L"EIDC", L"CIDC"});
  return kNames;
}

const std::vector<std::wstring>& CDMRLFileExcel::rvSchema4Headers() {
  static const std::vector<std::wstring> kNames = withCommon({L"MODELIC", L"SDC", L"SC", L"SSC", L"SSSC", L"AC"});
  return kNames;
}

CDMRLFileExcel::CDMRLFileExcel(std::uint32_t projectFlags, FChooseDmrlSheet chooser)
    : muProjectFlags(projectFlags), mfnChooser(std::move(chooser)) {
  const std::pair<std::wstring, std::int32_t> columns[] = {
      {sMsg(guMsgColDmc), 197},     {L"DMType", 60},          {sMsg(guMsgColTechName), 80},
      {sMsg(guMsgColInfoName), 150}, {sMsg(guMsgColIssNo), 30}, {sMsg(guMsgColSecurity), 30},
      {sMsg(guMsgColOriginator), 70}, {L"RFU", 45},            {sMsg(guMsgColRemarks), 82}};
  for (const auto& [title, width] : columns) mvpColumns.push_back(new SDMRLListColumn{title, width});
}

CDMRLFileExcel::~CDMRLFileExcel() {
  ClearSheets();
  for (SDMRLListColumn* column : mvpColumns) delete column;
}

void CDMRLFileExcel::ClearSheets() {
  for (SDMRLSheet* sheet : mvpSheets) delete sheet;
  mvpSheets.clear();
}

bool CDMRLFileExcel::oIsValidDmType(const std::wstring& value) {
  if (value.empty()) return false;
  return std::wcschr(L"BCDFIPSX", std::towupper(value[0])) != nullptr && value[0] != 0;
}

bool CDMRLFileExcel::oRead(CDMRLList& list, const std::wstring& path) {
  try {
    CExlAppl application;
    if (!application.oStart()) {
      oErrorMsg(guMsgExcelNotStarted);
      return false;
    }
    if (!application.oOpen(path)) {
      oErrorMsg(guMsgFileNotRead, path);
      return false;
    }
    CExlSheet sheet(application);
    ScanSheets(sheet, application.uGetSheets());
    list.Clear();
    const SDMRLSheet* chosen = pChooseSheet(path);
    if (!chosen) return false;
    if (!sheet.oOpen(static_cast<DWORD>(chosen->miSheet))) throw CVXExceptionW(MsgId{guMsgSheetNotOpened}, chosen->miSheet + 1);
    return oReadRows(list, sheet, *const_cast<SDMRLSheet*>(chosen));
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  } catch (const CDispatchError& error) {
    ShowDispatchError(error);
  } catch (const std::exception&) {
    // A partial list would look complete in the import dialog: no dialog.
    oErrorMsg(guMsgModuleError, kModuleName);
  }
  return false;
}

void CDMRLFileExcel::ScanSheets(CExlSheet& sheet, DWORD sheetCount) {
  ClearSheets();
  for (DWORD n = 0; n < sheetCount; ++n) {
    if (!sheet.oOpen(n)) throw CVXExceptionW(MsgId{guMsgSheetNotOpened}, static_cast<int>(n + 1));
    DWORD firstColumn = 0, columnCount = 0, firstRow = 0, rowCount = 0;
    sheet.GetUsedRange(firstColumn, columnCount, firstRow, rowCount);
    std::pair<std::int32_t, const std::vector<std::wstring>*> kinds[] = {
        {eDmrlAvee, &rvAveeHeaders()}, {eDmrlAge, &rvAgeHeaders()}, {eDmrlSchema4, &rvSchema4Headers()}};
    for (const auto& [kind, names] : kinds) {
      if (kind == eDmrlSchema4 && !(muProjectFlags & eMarkupXmlSchema)) break;
      std::vector<DWORD> indexes(names->size());
      if (!sheet.oFindColumns(firstColumn, columnCount, firstRow, *names, indexes.data())) continue;
      auto* candidate = new SDMRLSheet{sheet.GetName(), static_cast<std::int32_t>(n), static_cast<std::int32_t>(firstRow),
                                       static_cast<std::int32_t>(rowCount), kind, {}};
      for (std::size_t i = 0; i < names->size(); ++i)
        candidate->mvColumns.push_back({(*names)[i], static_cast<std::int32_t>(firstColumn + indexes[i]), L""});
      mvpSheets.push_back(candidate);
      break;
    }
  }
}

const SDMRLSheet* CDMRLFileExcel::pChooseSheet(const std::wstring& path) {
  if (mvpSheets.empty()) throw CVXExceptionW(MsgId{guMsgNoValidDmrl}, nullptr, nullptr, nullptr, nullptr);
  if (mvpSheets.size() == 1) return mvpSheets.front();
  std::size_t chosen = 0;
  if (!mfnChooser || !mfnChooser(fileNameOf(path), mvpSheets, chosen) || chosen >= mvpSheets.size()) return nullptr;
  return mvpSheets[chosen];
}

bool CDMRLFileExcel::oReadRows(CDMRLList& list, CExlSheet& sheet, SDMRLSheet& chosen) {
  const std::int64_t end = static_cast<std::int64_t>(chosen.miHeaderRow) + chosen.miRowCount;
  for (std::int64_t row = chosen.miHeaderRow + 1; row < end; ++row) {
    bool empty = true;
    for (SDMRLColumn& column : chosen.mvColumns) {
      column.msValue.clear();
      sheet.oGetText(static_cast<DWORD>(column.miColumn), static_cast<DWORD>(row), column.msValue);
      if (!column.msValue.empty()) empty = false;
    }
    if (empty) continue;
    const std::wstring line = std::to_wstring(row + 1);
    const std::wstring& dmType = valueOf(chosen, L"DMTYPE");
    if (!oIsValidDmType(dmType)) {
      if (iErrorOKCancel(guMsgInvalidDmrlValue, L"DMTYPE", line, dmType) != IDOK) return false;
      continue;
    }
    CDmc* code = pNewCode(chosen);
    if (!code) {
      if (iErrorOKCancel(guMsgInvalidDmrlCode, line) != IDOK) return false;
      continue;
    }
    SDmStatus status;
    try {
      ReadDmStatus(status, chosen.mvColumns, chosen.miKind, line);
    } catch (...) {
      delete code;
      throw;
    }
    CDataModule* entry = CDataModule::pCCreate(code, valueOf(chosen, L"TECHNAME"), valueOf(chosen, L"INFONAME"),
                                               valueOf(chosen, L"RFU"), valueOf(chosen, L"REMARKS"), status, dmType);
    if (!entry) {
      delete code;
      continue;
    }
    if (!list.oAdd(entry)) {
      const std::wstring text = entry->rGetCode().sGetDMC();
      delete entry;
      if (iErrorOKCancel(guMsgDmrlDuplicate, text, line) != IDOK) return false;
    }
  }
  return true;
}

}  // namespace quillon
