// The logic of the DMRL import dialogs without their windows: the file name a
// DMRL entry is expected under, the S1000D issues offered for the selected
// entries, and the worksheet choice of a workbook with several DMRL sheets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quillon/model/data_module.h"
#include "quillon/model/dmrl_file.h"

namespace quillon {

// "[DMC-]<code>" with ".xml" in XML projects, ".sgml" or ".sgm" in SGML
// projects, no extension otherwise; in lower case, as names are compared.
std::wstring sExpectedDmrlFileName(const CDataModule& entry, std::uint32_t projectFlags, bool withPrefix,
                                   bool sgmlExtension);

// The issue dialog: the codes offered for the project and the selected
// entries, and the preselected one (none in the SGML and XML-DTD branches:
// OK stays disabled until the user chooses).
struct SDmrlIssueChoice {
  std::vector<std::uint32_t> mvCodes;
  std::optional<std::uint32_t> moChosen;
  bool mbEnabled = true;
};
SDmrlIssueChoice DmrlIssueChoice(std::uint32_t projectFlags, const std::vector<const CDataModule*>& selected);
// The number of selected entries that can be written for the context.
std::size_t uCountCreatable(const SDmWriteContext& context, const std::vector<const CDataModule*>& selected);

// The worksheet dialog's entries: label and sheet number, the first chosen.
struct SDmrlSheetChoice {
  std::vector<std::wstring> mvLabels;
  std::vector<std::int32_t> mvSheets;
};
SDmrlSheetChoice DmrlSheetChoice(const std::vector<SDMRLSheet*>& sheets);

}  // namespace quillon
