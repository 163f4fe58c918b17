// File names, offered issues and worksheet entries of the DMRL import dialogs.
#include "quillon/dialogs/dmrl_import_core.h"

#include "fundel/strings.h"

namespace quillon {

std::wstring sExpectedDmrlFileName(const CDataModule& entry, std::uint32_t projectFlags, bool withPrefix,
                                   bool sgmlExtension) {
  std::wstring name = (withPrefix ? L"DMC-" : L"") + entry.rGetCode().sGetDMC();
  if (projectFlags & (eMarkupXmlDtd | eMarkupXmlSchema))
    name += L".xml";
  else if (projectFlags & eMarkupSgml)
    name += sgmlExtension ? L".sgml" : L".sgm";
  return sToLower(name);
}

std::size_t uCountCreatable(const SDmWriteContext& context, const std::vector<const CDataModule*>& selected) {
  std::size_t count = 0;
  for (const CDataModule* entry : selected)
    if (entry->oIsWritable(context)) ++count;
  return count;
}

SDmrlIssueChoice DmrlIssueChoice(std::uint32_t projectFlags, const std::vector<const CDataModule*>& selected) {
  SDmrlIssueChoice choice;
  if (projectFlags & eMarkupSgml) {
    if (uCountCreatable({projectFlags, 0}, selected) > 0) choice.mvCodes.push_back(0);
    choice.mvCodes.insert(choice.mvCodes.end(), {1, 2, 3, 4, 5, 6, 8});
  } else if (projectFlags & eMarkupXmlDtd) {
    choice.mvCodes = {8};
  } else if (projectFlags & eMarkupXmlSchema) {
    if (!selected.empty() && selected.front()->rGetCode().iGetKind() == CDmc::eKindSchema4) {
      choice.mvCodes = {11, 12, 13, 14, 15};
      choice.moChosen = 11;
    } else {
      choice.mvCodes = {6, 7, 8, 9};
      choice.moChosen = 9;
    }
  } else {
    choice.mbEnabled = false;
  }
  return choice;
}

SDmrlSheetChoice DmrlSheetChoice(const std::vector<SDMRLSheet*>& sheets) {
  SDmrlSheetChoice choice;
  for (const SDMRLSheet* sheet : sheets) {
    choice.mvLabels.push_back(sDmrlSheetLabel(*sheet));
    choice.mvSheets.push_back(sheet->miSheet);
  }
  return choice;
}

}  // namespace quillon
