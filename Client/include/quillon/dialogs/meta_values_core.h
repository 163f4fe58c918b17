// The metadata values dialog without widgets: the rows of one request (the
// user fields, and the extracted ones when asked), the two modes (several
// files with their "differs" marks, one file with "keep meta values"), the
// enabling of OK and "All Files", the edits and the Return navigation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/server/check_in.h"

// The id of the comment field, which "All Files" and the keep rule single out.
inline constexpr std::int32_t kMetaCommentField = 1;
// The kind shown for a user field that "keep meta values" makes read-only.
inline constexpr std::int32_t kMetaKeptKind = 999;

struct SMetaValueRow {
  int miField = 0;       // index into the request's fields
  std::int32_t miKind = 0;  // 0 editable; another kind is shown read-only
  std::wstring msName;
  std::wstring msShown;  // line breaks as pilcrows, tabs as blanks
  int miImage = -1;      // -1: none
};

// Where Return after an edit leads.
struct SMetaReturnStep {
  int miRow = -1;        // the row selected next (-1: none)
  bool mbEdit = false;   // its edit opens
  bool mbFocusOk = false;
};

class CMetaValuesCore {
 public:
  explicit CMetaValuesCore(SMetaValuesRequest& request);

  // Start: one empty value per field when none are given; the checks by mode.
  void Init(int projectFlags);
  bool oSeveralMode() const { return mrRequest.mpDiffers != nullptr; }
  // Check 1760: "show extracted metadata additionally" (several files) or
  // "keep meta values" (one file).
  bool oExtraCheckShown() const { return mbExtraShown; }
  bool oExtraChecked() const { return mbExtraChecked; }
  void SetExtraChecked(bool checked) { mbExtraChecked = checked; }
  bool oNeutralShown() const;
  bool oOkEnabled() const;
  bool oAllFilesEnabled() const { return mrRequest.mbMoreFilesFollow; }
  const SMetaValuesRequest& rRequest() const { return mrRequest; }

  // The rows in list order: user fields, then (when 1760 is ticked) the others.
  std::vector<SMetaValueRow> vRows() const;
  // The row of the comment field in vRows (-1: none).
  int iCommentRow() const;
  bool oRowEditable(const SMetaValueRow& row) const { return mrRequest.mbEditable && row.miKind == 0; }
  const std::wstring& rsValue(int field) const;
  // Stores an edited text (trimmed; pilcrows back to line breaks); the shown text.
  std::wstring SetValue(int field, const std::wstring& text);
  // Delete (one editable row) and Clear (every editable row).
  void ClearValue(int field) { SetValue(field, std::wstring()); }
  void ClearAll();
  // Check 1766: the language becomes 0, or the one at the start.
  void SetNeutral(bool neutral);
  // The step after an edit ended with Return on the row of vRows.
  SMetaReturnStep NextAfterReturn(int row) const;
  void OK();
  void AllFiles();

 private:
  std::vector<std::wstring>& rValues() const { return *mrRequest.mpValues; }
  int iFieldCount() const;

  SMetaValuesRequest& mrRequest;
  std::int32_t miStartLanguage;
  bool mbExtraShown = false;
  bool mbExtraChecked = false;
};
