// Message ids of the client's data-module model. Their texts are in the
// client's string table; the 39xxx ids are the basic library's.
#pragma once

#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "win/types.h"

namespace quillon {

constexpr MsgId guMsgFileExists = fundel_msg::kFileAlreadyExists;            // "File '%1' already exists."
constexpr MsgId guMsgFileNotRead = fundel_msg::kFileCannotRead;           // "File '%1' cannot be read."
constexpr MsgId guMsgFileNotSaved = fundel_msg::kFileCannotSaved;          // "File '%1' cannot be saved."
constexpr MsgId guMsgGeneralError = fundel_msg::kGeneralError;          // "General error: %1"
constexpr MsgId guMsgExcelNotStarted = fundel_msg::kExcelInterfaceCannotStarted;
constexpr MsgId guMsgSheetNotOpened = fundel_msg::kExcelSpreadsheetCannotOpened;        // sheet number + 1
constexpr MsgId guMsgInvalidDmrlValue = quillon_msg::kInvalidValueColumnLine;      // column, line, value
constexpr MsgId guMsgInvalidDmrlCode = quillon_msg::kInvalidDMCLine;       // line
constexpr MsgId guMsgDmrlDuplicate = quillon_msg::kDataModuleLineAlreadyExists;         // code text, line
constexpr MsgId guMsgBrexRefMissing = quillon_msg::kDataModuleCannotGeneratedBREX;        // code text, type word
constexpr MsgId guMsgModuleError = quillon_msg::kGeneralErrorModule;           // module name
constexpr MsgId guMsgNoValidDmrl = quillon_msg::kExcelFileNoValidDMRL;
constexpr MsgId guMsgColInfoName = quillon_msg::kInfoname;
constexpr MsgId guMsgColIssNo = quillon_msg::kIssNo;
constexpr MsgId guMsgColOriginator = quillon_msg::kOriginator;
constexpr MsgId guMsgColRemarks = quillon_msg::kRemarks;
constexpr MsgId guMsgColSecurity = quillon_msg::kSecurity;
constexpr MsgId guMsgColTechName = quillon_msg::kTechname;
constexpr MsgId guMsgColDmc = quillon_msg::kDMC;
constexpr MsgId guMsgExcelFilter = quillon_msg::kExcelTablesXlsxXlsx;
constexpr MsgId guMsgSaveDmrlTitle = quillon_msg::kSaveDMRLFile;
constexpr MsgId guMsgReadingDmrl = quillon_msg::kReadingDMRL;
constexpr MsgId guMsgModuleNotGenerated = quillon_msg::kDataModuleCannotGenerated;    // code text, type word
constexpr MsgId guMsgInvalidIssueType = quillon_msg::kGivenIsstypeNotValid;      // ISSTYPE value
constexpr MsgId guMsgNoModulesSelected = quillon_msg::kNoDataModulesSelected;
constexpr MsgId guMsgSgmlCharsLost = quillon_msg::kDataModuleCharactersFieldCannot;         // code text, field name

}  // namespace quillon
