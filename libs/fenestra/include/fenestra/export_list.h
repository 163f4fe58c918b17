// CDlgExportList: the selected rows of a sortable list with chosen columns
// to an Excel workbook (.xlsx), a small XML file (.xml) or a tab-separated
// text file (any other extension). The writers are free functions too.
#pragma once

#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/edits.h"
#include "fenestra/lists.h"
#include "fundel/choice_list.h"

class QListWidget;
class QCheckBox;

// One entry of the column list: its label and where its cells come from.
struct SExportListColumn {
  enum eKind { eAdditional, eShown, eHidden };
  std::wstring sLabel;
  eKind eFrom = eShown;
  int iIndex = 0;  // text index of the source list (shown and hidden entries)
};

// The cells of the chosen columns for every selected row of the list, in list order.
std::vector<std::vector<std::wstring>> vExportListRows(const CSortListCtrl& list,
                                                       const std::vector<SExportListColumn>& columns,
                                                       const std::wstring& additionalValue);
// Text file bytes: cells joined by TAB, CR LF after each row; units above
// U+00FF become "?".
std::string sExportListTextBytes(const std::vector<std::wstring>& labels,
                                 const std::vector<std::vector<std::wstring>>& rows, bool headerRow);
// XML file bytes (UTF-8, no mark): the declaration line, the comment with
// the stamp, the root (empty: "List") with one <Item> per row, no final line end.
std::string sExportListXmlBytes(const std::vector<std::wstring>& labels,
                                const std::vector<std::vector<std::wstring>>& rows, const std::wstring& root,
                                const std::wstring& stamp);
// Writes the file by its extension (xml, xlsx ignoring case, else text).
// Throws CVXExceptionW 39018 when it cannot be written, 39094 / 39096 when
// the workbook cannot be made.
void WriteExportList(const std::wstring& path, const std::vector<std::wstring>& labels,
                     const std::vector<std::vector<std::wstring>>& rows, bool headerRow, const std::wstring& root);
// Whether the header check box applies to the path (not for .xml).
bool oExportListHeaderApplies(const std::wstring& path);

class CDlgExportList : public CDialogVX {
  Q_OBJECT
 public:
  CDlgExportList(eLanguage language, CSortListCtrl& list, const wchar_t* path, unsigned long filterIndex,
                 unsigned long helpId, unsigned long iconId, bool checkBoxes, const std::wstring& rootName,
                 CWnd* parent);
  static void SetInitialPath(const std::wstring& folder) { gmsExpPath = folder; }
  void UseAdditionalColumn(const std::wstring& value, const std::wstring& header);
  void UseHiddenColumns(const std::vector<S_ID_StringW>* columns) { mpvHidden = columns; }
  int DoModal() override;
  void GetData(std::wstring& path, unsigned long* filterIndex) const;
  void OnOK() override;

  QListWidget* pGetColumnList() const { return mpColumns; }
  CEditDrop& rGetFileEdit() { return mFileEdit; }
  QCheckBox* pGetHeaderBox() const { return mpHeaderBox; }
  void MarkAll(bool mark);
  void Browse();

  // Replaceable opener of the written XML and text files (tests).
  using PFN_OpenFile = void (*)(const std::wstring& path);
  static PFN_OpenFile gpfnOpenFile;

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateHeaderBox();
  bool oIsChosen(int entry) const;

  static std::wstring gmsExpPath;
  CEditDrop mFileEdit;
  QListWidget* mpColumns = nullptr;
  QCheckBox* mpHeaderBox = nullptr;
  eLanguage meLanguage;
  CSortListCtrl* mpList;
  unsigned long muFilterIndex;
  std::wstring msPath;
  std::wstring msRoot;
  std::wstring msAdditionalValue;
  std::wstring msAdditionalHeader;
  bool moAdditional = false;
  bool moCheckBoxes;
  int miFirstHidden = -1;
  const std::vector<S_ID_StringW>* mpvHidden = nullptr;
  std::vector<SExportListColumn> mvColumns;
};
