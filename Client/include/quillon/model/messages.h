// Message ids of the client's data-module model. Their texts are in the
// client's string table; 39011 and 39018 are the basic library's.
#pragma once

#include "win/types.h"

namespace quillon {

constexpr DWORD guMsgFileExists = 39011;            // "File '%1' already exists."
constexpr DWORD guMsgFileNotSaved = 39018;          // "File '%1' cannot be saved."
constexpr DWORD guMsgInvalidDmrlValue = 50141;      // column, line, value
constexpr DWORD guMsgBrexRefMissing = 50145;        // code text, type word
constexpr DWORD guMsgModuleNotGenerated = 50770;    // code text, type word
constexpr DWORD guMsgInvalidIssueType = 50890;      // ISSTYPE value
constexpr DWORD guMsgSgmlCharsLost = 50960;         // code text, field name

}  // namespace quillon
