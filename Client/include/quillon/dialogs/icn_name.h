// The illustration control number of a graphic's file name taken apart into
// its parts and put together again, with the check that names the first
// faulty part. The name is handled as text only.
#pragma once

#include <array>
#include <string>

#include "win/types.h"

namespace quillon {

struct SIcnParts {
  // "ICN" as the template wrote it, or empty.
  std::wstring msPrefix;
  // MI, SDC, SNS, RPC, ORIG, seq.no., variant, version, secur.class.
  std::array<std::wstring, 9> mvParts;
  std::wstring msExtension;
};

// The parts of a template file name (a folder and the extension are split
// off); false when the name is no valid ICN. The version becomes "01".
bool oParseIcnFileName(const std::wstring& fileName, SIcnParts& parts);

// The nine parts joined by "-", the prefix and "-" before them when set.
std::wstring sComposeIcn(const SIcnParts& parts);

// The message that refuses the parts (0 when they pass): 37035 for a wrong
// count, else the first faulty part's message (37036 ... 37044), then 50175
// for an empty extension and 50174 for an extension that would make the
// name more than one path component.
DWORD uCheckIcnParts(const SIcnParts& parts);

// The name with "." and the trimmed extension, its case kept.
std::wstring sIcnFileName(const SIcnParts& parts);

}  // namespace quillon
