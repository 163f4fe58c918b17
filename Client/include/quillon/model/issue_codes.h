// The S1000D issues a new data module can be written for, numbered 0 (1.7)
// to 15 (7.0), with what the DMRL import dialog shows of them and what the
// skeleton writer needs: version text, DTD date and schema path.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillon {

struct SIssueCode {
  std::uint32_t uCode;
  const wchar_t* pcIssue;        // "2.2"
  const wchar_t* pcVersionText;  // what the issue dialog shows; "" when the issue is not offered
  const wchar_t* pcDtdDate;      // "" when the issue has none
  const wchar_t* pcSchemaPath;   // "" when the issue has none
};

// Codes 0 to 9 are written in the issue-2 layout, 10 and above in the issue-4 layout.
constexpr std::uint32_t guFirstIssue4Code = 10;

// The rows 0 to 15 in code order.
std::span<const SIssueCode> rGetIssueCodes();
// The row of a code; null for a code outside the table.
const SIssueCode* pGetIssueCode(std::uint32_t code);

// Markup form bits of the project flag word.
enum eMarkupForm : std::uint32_t { eMarkupSgml = 1, eMarkupXmlDtd = 2, eMarkupXmlSchema = 4 };

// What a skeleton is written for.
struct SDmWriteContext {
  std::uint32_t uFormBits = eMarkupSgml;
  std::uint32_t uIssueCode = 0;
};

// The base address of the schema site in front of the schema paths: the
// setting "S1000DSchemaBase" of the client's registry key, else
// "http://www.s1000d.org". Read on every call.
std::wstring sGetSchemaBase();

}  // namespace quillon
