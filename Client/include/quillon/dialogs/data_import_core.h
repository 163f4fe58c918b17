// The logic of the data-import dialogs without their windows: the fields
// shown of a data dispatch note, an info object or a publication module (one
// XPath each, the older schema generations and issue 4 joined by a union),
// the sorting of a dispatch note's file names, and the data module codes an
// info object or publication module references.
//
// The documents come from outside: they are loaded without network access,
// without external entities or DTDs, and with the XML layer's limits on
// entity expansion.
#pragma once

#include <string>
#include <vector>

#include "fenestra/dlg2xml.h"

namespace quillon {

// One read-only field of a data-import dialog.
struct SImportField {
  unsigned long muControlId;
  const wchar_t* mpcXPath;
};

enum class eImportFile { Ddn, InfoObject, PubModule };

// The fields of the dialog, in the order they are registered.
const std::vector<SImportField>& rvImportFields(eImportFile kind);

// Loads the document into the binding (a file path, or with fromFile false
// the XML text) and registers the fields of the kind against the dialog (null
// for a binding without a window). Throws CVXExceptionW for a document that
// does not parse.
void LoadImportDocument(CDlg2XML& binding, CWnd* dialog, eImportFile kind, bool fromFile, const std::wstring& source);

// The text a field shows: the first node its XPath selects from the document
// element; empty when nothing is selected or nothing was loaded.
std::wstring sImportFieldText(const CDlg2XML& binding, eImportFile kind, unsigned long controlId);

// The file names a dispatch note lists, sorted as the import takes them.
struct SDdnFileLists {
  std::vector<std::wstring> mvAll;
  std::vector<std::wstring> mvModules;
  std::vector<std::wstring> mvOthers;
  std::vector<std::wstring> mvPubModules;
};
// "PMC-..." publication modules, "DDN-..." dropped (any case), ".xml",
// ".sgm" and ".sgml" data modules, everything else other files.
void SortDdnFileNames(const std::vector<std::wstring>& names, SDdnFileLists& lists);
// Reads every dispatched file name in document order and sorts them.
SDdnFileLists ReadDdnFileLists(const CDlg2XML& binding);

// Appends the data module codes referenced, in document order, duplicates
// kept; a CXmlError of a malformed code leaves those gathered so far.
void ReadModuleCodes(const CDlg2XML& binding, eImportFile kind, std::vector<std::wstring>& codes);

// The message id refusing an import without title (info object or
// publication module); 0 when the title is there.
unsigned long uMissingTitleMessage(eImportFile kind, const std::wstring& title);
inline constexpr unsigned long kIoTitleControl = 1744, kPmTitleControl = 1745;

// True when the file's head names a publication module ("pm").
bool oIsPublicationModuleFile(const std::wstring& path);

}  // namespace quillon
