// The review list dialogs without their windows: the process-wide class
// filter of the latest reviews, the history's current-version record and
// newest entries with the button states they give, the ids that marking
// selects, and the deletion of review imports.
#pragma once

#include <optional>
#include <vector>

#include "quillon/dialogs/iprf_form.h"

namespace quillon {

// The class filter of the latest-reviews list, kept while the client runs.
int& riIprfFilter();

// A record's cells in the review lists.
std::wstring sIprfDateCell(double date);
std::wstring sIprfContentCell(const SIprfRecord& record);

// The history of one file as the last fill found it.
class CIprfHistory {
 public:
  // Takes the server's records in their order; with hideEmpty the versions
  // without a review get no row, but still count for the current version.
  void Fill(const SIprfRecord* records, int count, bool hideEmpty);
  // The records shown, as indexes into the server's list.
  const std::vector<int>& rvRows() const { return mvRows; }
  // The flagged record of the fill; none when no record had flags bit 0.
  const SIprfRecord* pCurrent() const { return mpCurrent; }
  bool oAnyReview() const { return miHighestEntry != 0 || moClassified; }
  int iHighestEntry() const { return miHighestEntry; }
  int iNewestClass() const { return miNewestClass; }

  struct SButtons {
    bool moNewResponse = false;
    bool moRead = false;
    bool moEdit = false;
    bool moDelete = false;
  };
  // With exactly one selected record (null: none or several).
  SButtons Buttons(const SIprfRecord* selected) const;

 private:
  std::vector<int> mvRows;
  const SIprfRecord* mpCurrent = nullptr;
  bool moClassified = false;
  int miHighestEntry = 0;
  int miHighestRequest = 0;
  int miNewestClass = 0;
};

// The id to mark for a review row: its own file id on the current version,
// else the current version's id that the server finds for its document
// number and language (0: none).
int iIprfMarkId(const SIprfRecord& record, int labelId);

// The server path of a stored form: "<project>\Attach\IPR_<id>.xml".
std::wstring sIprfServerPath(int attachmentId);
// Fetches the record's form and opens it in the browser; false when the
// download failed (the wrapper reported it).
bool oReadIprfForm(const SIprfRecord& record);

// Deletes the imports one after the other; the ids are taken before the
// first call. The last list the server returned replaces the given one.
bool oDeleteIprfImports(const std::vector<int>& importIds, SIprfImportList*& imports);

}  // namespace quillon
