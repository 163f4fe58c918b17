// Reading the status cells of a DMRL row.
#include "quillon/model/dm_status.h"

#include <array>
#include <cwchar>
#include <regex>

#include "fundel/dates.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "quillon/model/messages.h"

namespace quillon {

namespace {

// The cell of the first column with exactly that header; "" without one.
const std::wstring& cellOf(const std::vector<SDMRLColumn>& columns, const wchar_t* header) {
  // The result is a reference, so the empty fallback has to outlive the call.
  static const std::wstring kNone;
  for (const SDMRLColumn& column : columns)
    if (column.msHeader == header) return column.msValue;
  return kNone;
}

[[noreturn]] void invalidValue(const wchar_t* column, const std::wstring& line, const std::wstring& value) {
  throw CVXExceptionW(MsgId{guMsgInvalidDmrlValue}, column, line, value);
}

// The C library's decimal reading (leading digits, 0 without). A number
// beyond 32 bits is refused, so that it cannot wrap into a valid date.
DWORD datePart(const std::wstring& text, const std::wstring& cell, const std::wstring& line) {
  // wcstoll limits an overlong number to the largest long long, which the next test refuses as
  // well. Cut to 32 bits, 4294969320 would become the year 2024.
  const long long value = std::wcstoll(text.c_str(), nullptr, 10);
  if (value < 0 || value > 0xFFFFFFFFLL) invalidValue(L"ISSDATE", line, cell);
  return static_cast<DWORD>(value);
}

// A hyphen anywhere selects year-month-day, otherwise the parts are read as day.month.year, so
// 2024-03-15 and 15.03.2024 give the same date. The month is in the middle either way.
double readIssueDate(const std::wstring& cell, const std::wstring& line) {
  std::vector<std::wstring> parts;
  const bool isoOrder = cell.find(L'-') != std::wstring::npos;
  SplitString(parts, cell, isoOrder ? L'-' : L'.');
  if (parts.size() != 3) invalidValue(L"ISSDATE", line, cell);
  const std::wstring& year = isoOrder ? parts[0] : parts[2];
  const std::wstring& day = isoOrder ? parts[2] : parts[0];
  const double date =
      dGetDateUTC(datePart(year, cell, line), datePart(parts[1], cell, line), datePart(day, cell, line), 0, 0, 0);
  if (date == -1) invalidValue(L"ISSDATE", line, cell);
  return date;
}

// A NUL is looked for first because wcstol would stop there and ignore the rest. The digit limit,
// three for ISSNO and two for SECUR, keeps the value far within 32 bits.
std::int32_t readDigits(const std::wstring& cell, DWORD maxDigits, const wchar_t* column, const std::wstring& line) {
  if (cell.find(L'\0') != std::wstring::npos || !oIsNumberLen(cell, 1, maxDigits)) invalidValue(column, line, cell);
  return static_cast<std::int32_t>(std::wcstol(cell.c_str(), nullptr, 10));
}

// The code of an eight-part text, built in the form of the worksheet's kind.
std::unique_ptr<CDmc> buildCode(const std::vector<std::wstring>& p, std::int32_t dmrlKind) {
  // Segments 5 and 6 each hold a code of fixed length and its variant: 00A gives 00 and A, 040A
  // gives 040 and A. The caller has to check the lengths beforehand, because substr throws when it
  // starts past the end.
  const std::wstring disassy = p[5].substr(0, 2), disassyVariant = p[5].substr(2);
  const std::wstring info = p[6].substr(0, 3), infoVariant = p[6].substr(3);
  // The avee and schema-4 forms keep two fields in segment 3, so 10 becomes 1 and 0; the age form
  // takes it whole.
  switch (dmrlKind) {
    case eDmrlAvee:
      return std::make_unique<CDmcAvee>(p[0], disassy, disassyVariant, info, infoVariant, p[7], p[1], p[2],
                                        p[3].substr(0, 1), p[3].substr(1), p[4]);
    case eDmrlSchema4:
      return std::make_unique<CDmcSchema4>(p[0], disassy, disassyVariant, info, infoVariant, p[7], p[1], p[2],
                                           p[3].substr(0, 1), p[3].substr(1), p[4]);
    case eDmrlAge:
      return std::make_unique<CDmcAge>(p[0], disassy, disassyVariant, info, infoVariant, p[7], p[1], p[2], p[3], p[4]);
    default:
      return nullptr;
  }
}

void readBrexRef(SDmStatus& status, std::wstring cell, std::int32_t dmrlKind, const std::wstring& line) {
  if (cell.find(L'<') != std::wstring::npos) cell = sSgmlRefToDmc(cell);
  std::vector<std::wstring> parts;
  SplitString(parts, cell, L'_', 3);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  // front() needs at least one element; an empty one then fails the segment check.
  if (parts.empty()) parts.emplace_back();
  const std::wstring& codePart = parts.front();
  std::wstring issuePart, languagePart;
  // A leading digit tells an issue part from a language part: in CODE_001-00_en-GB the second part
  // is the issue, in CODE_en-GB it is the language.
  if (parts.size() > 1 && !parts[1].empty() && parts[1][0] >= L'0' && parts[1][0] <= L'9') {
    issuePart = parts[1];
    if (parts.size() > 2) languagePart = parts[2];
  } else if (parts.size() > 1) {
    languagePart = parts[1];
  }

  std::vector<std::wstring> segments;
  SplitString(segments, codePart, L'-');
  // The minimum lengths leave at least one character for each second half that buildCode cuts off.
  // The exact lengths are left to oCheck.
  if (segments.size() != 8 || segments[3].size() < 2 || segments[5].size() < 3 || segments[6].size() < 4)
    invalidValue(L"BREXREF", line, codePart);
  status.mpBrexRef = buildCode(segments, dmrlKind);
  // A kind the reader does not know builds no code: the reference is refused.
  if (!status.mpBrexRef) invalidValue(L"BREXREF", line, codePart);
  CDmc& code = *status.mpBrexRef;
  if (!code.oCheck()) invalidValue(L"BREXREF", line, code.sGetDMC());

  // The pieces are taken in order, and a missing one leaves its field as constructed. oCheck looks
  // at the code segments alone and takes no account of issue or language.
  if (!issuePart.empty()) {
    std::vector<std::wstring> issue;
    SplitString(issue, issuePart, std::wstring(L"-~"), 3);
    if (issue.size() > 0) code.msIssueNumber = issue[0];
    if (issue.size() > 1) code.msInWork = issue[1];
    if (issue.size() > 2) code.msIssueType = sToLower(issue[2]);
  }
  if (!languagePart.empty()) {
    std::vector<std::wstring> language;
    SplitString(language, languagePart, L'-', 2);
    if (language.size() > 0) code.msLanguage = sToLower(language[0]);
    if (language.size() > 1) code.msCountry = sToUpper(language[1]);
  }
}

// The position in this table is the number stored in miIssueType, so the order must not change.
constexpr std::array<const wchar_t*, 8> kIssueTypes = {
    L"new",    L"changed",          L"deleted",          L"revised",
    L"status", L"rinstate-changed", L"rinstate-revised", L"rinstate-status"};

// An empty cell counts as 0, the same number as "new"; "Revised" gives 3.
std::int32_t readIssueType(const std::wstring& cell) {
  const std::wstring lower = sToLower(cell);
  if (lower.empty()) return 0;
  for (std::size_t i = 0; i < kIssueTypes.size(); ++i)
    if (lower == kIssueTypes[i]) return static_cast<std::int32_t>(i);
  throw CVXExceptionW(MsgId{guMsgInvalidIssueType}, cell);
}

}  // namespace

// Fields are assigned as they are read, so an exception leaves status partly filled. A missing
// text column gives an empty string, but the date must parse. An empty BREXREF leaves mpBrexRef as
// the caller passed it.
void ReadDmStatus(SDmStatus& status, const std::vector<SDMRLColumn>& columns, std::int32_t dmrlKind,
                  const std::wstring& line) {
  status.msRpcCage = cellOf(columns, L"RPCNCAGE");
  status.msRpcName = cellOf(columns, L"RPCNAME");
  status.msOrigCage = cellOf(columns, L"ORIGNCAGE");
  status.msOrigName = cellOf(columns, L"ORIGNAME");
  status.msLanguage = cellOf(columns, L"LANGUAGE");
  status.msCountry = cellOf(columns, L"COUNTRY");

  status.mdIssueDate = readIssueDate(cellOf(columns, L"ISSDATE"), line);
  status.miIssueNumber = readDigits(cellOf(columns, L"ISSNO"), 3, L"ISSNO", line);
  status.miSecurityClass = readDigits(cellOf(columns, L"SECUR"), 2, L"SECUR", line);
  if (const std::wstring& brex = cellOf(columns, L"BREXREF"); !brex.empty()) readBrexRef(status, brex, dmrlKind, line);
  status.miIssueType = readIssueType(cellOf(columns, L"ISSTYPE"));
}

// Upper case comes first so that tags match however they were written. Closing tags are removed,
// then an opening tag either vanishes, which joins its value to the one before, or becomes a
// hyphen. The avee values AB, A, 32, 1 and 0, from modelic to subsect, give AB-A-32-10.
std::wstring sSgmlRefToDmc(const std::wstring& markup) {
  std::wstring text = sToUpper(markup);
  text = std::regex_replace(text, std::wregex(L"</[^>]+>"), L"");
  FindRepl(text, L"<REFDM>", L"");
  if (text.find(L"<AVEE>") != std::wstring::npos) {
    for (const wchar_t* gone : {L"<AVEE>", L"<MODELIC>", L"<SUBSECT>", L"<DISCODEV>", L"<INCODEV>"})
      FindRepl(text, gone, L"");
    for (const wchar_t* dash :
         {L"<SDC>", L"<CHAPNUM>", L"<SECTION>", L"<SUBJECT>", L"<DISCODE>", L"<INCODE>", L"<ITEMLOC>"})
      FindRepl(text, dash, L"-");
  }
  // As in the avee branch, seven tags become hyphens, which yields the eight segments readBrexRef
  // asks for.
  if (text.find(L"<AGE>") != std::wstring::npos) {
    for (const wchar_t* gone : {L"<AGE>", L"<MODELIC>", L"<DISCODEV>", L"<INCODEV>"}) FindRepl(text, gone, L"");
    for (const wchar_t* dash :
         {L"<SUPEQVC>", L"<ECSCS>", L"<EIDC>", L"<CIDC>", L"<DISCODE>", L"<INCODE>", L"<ITEMLOC>"})
      FindRepl(text, dash, L"-");
  }
  return text;
}

}  // namespace quillon
