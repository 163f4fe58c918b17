// The status values of a new data module read from one DMRL row: issue number
// and date, issue type, language and country, security class, companies and
// the BREX reference, checked and converted cell by cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillon/model/dmc.h"

namespace quillon {

// The DMRL kind of a worksheet (not the kind number of a code).
enum eDmrlKind : std::int32_t { eDmrlAvee = 1, eDmrlAge = 2, eDmrlSchema4 = 3 };

// One column of the worksheet being read: its header and the current row's cell.
struct SDMRLColumn {
  std::wstring msHeader;
  std::int32_t miColumn = 0;
  std::wstring msValue;
};

struct SDmStatus {
  std::unique_ptr<CDmc> mpBrexRef;  // null when the row names none
  std::int32_t miIssueNumber = 0;
  double mdIssueDate = 0;  // OLE date, UTC midnight
  std::int32_t miIssueType = 0;  // 0 new ... 7 rinstate-status
  std::wstring msLanguage;
  std::wstring msCountry;
  std::int32_t miSecurityClass = 0;
  std::wstring msRpcName;
  std::wstring msRpcCage;
  std::wstring msOrigName;
  std::wstring msOrigCage;
};

// Fills the record from the row's cells. Throws CVXExceptionW 50141 (column,
// line, value) or 50890 (issue type) on the first invalid value, checking
// date, issue number, security class, BREX reference and issue type in this
// order; the record is then partly filled.
void ReadDmStatus(SDmStatus& status, const std::vector<SDMRLColumn>& columns, std::int32_t dmrlKind,
                  const std::wstring& line);

// The code text of a reference written as SGML refdm markup with an avee or
// age element ("<refdm><avee><modelic>s1000d</modelic>..." gives
// "S1000D-A-..."). Other markup and white space stay in the text.
std::wstring sSgmlRefToDmc(const std::wstring& markup);

}  // namespace quillon
