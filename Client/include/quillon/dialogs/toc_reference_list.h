// The TOC reference list without its window: the TOC versions that hold a
// document, the rows shown (latest versions only, or all), and what Show,
// marking and removing the attachment may do for the selected row.
#pragma once

#include <string>
#include <vector>

#include "rpcmain/records_toc.h"

namespace quillon {

// One row: the index of its record and the cells (name, version, date, user,
// label, state, date number, TOC id, latest "1"/"0").
struct STocReferenceRow {
  int miRecord = 0;
  std::vector<std::wstring> mvCells;
  bool moLatest = false;
  int miTocId = 0;
};

class CTocReferenceList {
 public:
  // The records of the server (not owned).
  void SetRecords(const STocOfFile* records, int count);
  bool oEmpty() const { return miCount == 0; }
  std::vector<STocReferenceRow> vRows(bool latestOnly) const;
  // The record is no longer the latest (its attachment was removed).
  void MarkNotLatest(int record);

  // What the view around the list knows.
  struct SPane {
    bool moVisible = false;
    int miOpenTocId = 0;
    bool moDocLanguage = false;
  };
  struct SButtons {
    bool moShow = false;
    bool moMark = false;
    bool moRemove = false;
  };
  // The states for the selected row (null: none).
  static SButtons Buttons(const STocReferenceRow* selected, const SPane& pane);
  // Whether a double click on the row shows its TOC.
  static bool oShowsOnDoubleClick(const STocReferenceRow& row, const SPane& pane);

 private:
  const STocOfFile* mpRecords = nullptr;
  int miCount = 0;
  std::vector<bool> mvNoLongerLatest;
};

}  // namespace quillon
