// The DMRL readers: a workbook of data module requirements turned into the
// entries of a DMRL list. The one reader reads xlsx workbooks; it also gives
// the import list's columns and the header rows the DMRL export writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillon/model/dm_status.h"
#include "win/types.h"

class CExlSheet;

namespace quillon {

class CDMRLList;

// One column of the import list: its title and width in pixels.
struct SDMRLListColumn {
  std::wstring msTitle;
  std::int32_t miWidth = 0;
};

// A worksheet whose header row holds a complete header list.
struct SDMRLSheet {
  std::wstring msName;
  std::int32_t miSheet = 0;      // from 0
  std::int32_t miHeaderRow = 0;  // the used range's first row, from 0
  std::int32_t miRowCount = 0;   // rows of the used range, header row included
  std::int32_t miKind = 0;       // eDmrlKind
  std::vector<SDMRLColumn> mvColumns;  // in the order of the kind's header list
};

class IDMRLFile {
 public:
  virtual ~IDMRLFile() = default;
  // Replaces the list's entries by the workbook's; false when the read was
  // stopped or failed (the messages were shown).
  virtual bool oRead(CDMRLList& list, const std::wstring& path) = 0;
  virtual const std::vector<SDMRLListColumn*>& rGetColumns() const = 0;
};

// Chooses one of several candidate sheets: the workbook's file name and the
// candidates; sets the index into the candidates, false for Cancel.
using FChooseDmrlSheet =
    std::function<bool(const std::wstring& fileName, const std::vector<SDMRLSheet*>& sheets, std::size_t& chosen)>;

// The candidate's name as the sheet chooser shows it: "Name [AVEE]", "Name [AGE]", "Name [Schema 4]".
std::wstring sDmrlSheetLabel(const SDMRLSheet& sheet);

class CDMRLFileExcel : public IDMRLFile {
 public:
  // projectFlags: the project's flag word (bit 4: XML with schema admits
  // issue-4 sheets). The chooser is asked when several sheets qualify.
  explicit CDMRLFileExcel(std::uint32_t projectFlags = 0, FChooseDmrlSheet chooser = {});
  ~CDMRLFileExcel() override;
  CDMRLFileExcel(const CDMRLFileExcel&) = delete;
  CDMRLFileExcel& operator=(const CDMRLFileExcel&) = delete;

  bool oRead(CDMRLList& list, const std::wstring& path) override;
  const std::vector<SDMRLListColumn*>& rGetColumns() const override { return mvpColumns; }

  // Not empty and its first letter, in upper case, one of B C D F I P S X.
  static bool oIsValidDmType(const std::wstring& value);

  // The header lists of the three sheet kinds.
  static const std::vector<std::wstring>& rvAveeHeaders();
  static const std::vector<std::wstring>& rvAgeHeaders();
  static const std::vector<std::wstring>& rvSchema4Headers();

  // The candidates of the last read.
  const std::vector<SDMRLSheet*>& rvGetSheets() const { return mvpSheets; }

 private:
  void ScanSheets(CExlSheet& sheet, DWORD sheetCount);
  const SDMRLSheet* pChooseSheet(const std::wstring& path);
  bool oReadRows(CDMRLList& list, CExlSheet& sheet, SDMRLSheet& chosen);
  void ClearSheets();

  std::uint32_t muProjectFlags;
  FChooseDmrlSheet mfnChooser;
  std::vector<SDMRLListColumn*> mvpColumns;
  std::vector<SDMRLSheet*> mvpSheets;
};

}  // namespace quillon
