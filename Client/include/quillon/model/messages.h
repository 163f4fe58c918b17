// Message ids of the client's data-module model. Their texts are in the
// client's string table; the 39xxx ids are the basic library's.
#pragma once

#include "win/types.h"

namespace quillon {

constexpr DWORD guMsgFileExists = 39011;            // "File '%1' already exists."
constexpr DWORD guMsgFileNotRead = 39017;           // "File '%1' cannot be read."
constexpr DWORD guMsgFileNotSaved = 39018;          // "File '%1' cannot be saved."
constexpr DWORD guMsgGeneralError = 39020;          // "General error: %1"
constexpr DWORD guMsgExcelNotStarted = 39094;
constexpr DWORD guMsgSheetNotOpened = 39096;        // sheet number + 1
constexpr DWORD guMsgInvalidDmrlValue = 50141;      // column, line, value
constexpr DWORD guMsgInvalidDmrlCode = 50142;       // line
constexpr DWORD guMsgDmrlDuplicate = 50143;         // code text, line
constexpr DWORD guMsgBrexRefMissing = 50145;        // code text, type word
constexpr DWORD guMsgModuleError = 50187;           // module name
constexpr DWORD guMsgNoValidDmrl = 50252;
constexpr DWORD guMsgColInfoName = 50477;
constexpr DWORD guMsgColIssNo = 50478;
constexpr DWORD guMsgColOriginator = 50479;
constexpr DWORD guMsgColRemarks = 50480;
constexpr DWORD guMsgColSecurity = 50481;
constexpr DWORD guMsgColTechName = 50482;
constexpr DWORD guMsgColDmc = 50502;
constexpr DWORD guMsgExcelFilter = 50503;
constexpr DWORD guMsgSaveDmrlTitle = 50505;
constexpr DWORD guMsgReadingDmrl = 50756;
constexpr DWORD guMsgModuleNotGenerated = 50770;    // code text, type word
constexpr DWORD guMsgInvalidIssueType = 50890;      // ISSTYPE value
constexpr DWORD guMsgNoModulesSelected = 50925;
constexpr DWORD guMsgSgmlCharsLost = 50960;         // code text, field name

}  // namespace quillon
