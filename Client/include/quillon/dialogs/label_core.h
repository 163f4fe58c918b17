// The labels of a project without windows: the list the server returns, the
// rows of the administration list, the requests that create, change and
// delete a label, the entries of the label view and what each step refreshes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/lists.h"
#include "junctor/message_ids.h"
#include "rpcmain/records_session.h"
#include "win/types.h"

class CSortListCtrl;

namespace quillon {

// One label of the server's list.
struct SLabelItem {
  std::int32_t miId = 0;
  std::wstring msName, msDescription;
  double mdDate = 0;
  std::int32_t miType = 0;
};

// Texts and look of a label type: 0 project, 1 documents, 2 graphics, 4 TOCs.
std::wstring sLabelListText(std::int32_t type);  // empty for an unknown type
std::wstring sLabelViewHeading(std::int32_t type);  // "empty" for an unknown type
// Background colour (0x00BBGGRR), CLR_LIST_NONE for an unknown type.
COLORREF uLabelColor(std::int32_t type);
int iLabelRank(std::int32_t type);

// What the label dialogs refresh outside themselves; the main frame answers
// by default, tests put their own in place.
class ILabelViews {
 public:
  virtual ~ILabelViews() = default;
  virtual void RefreshProjectViews(bool full) = 0;
  // The versions list, which shows the labels of each version, keeping its marks.
  virtual void RefillVersionList() = 0;
  virtual void UpdateTitle() = 0;
};
ILabelViews& rGetLabelViews();
void SetLabelViews(ILabelViews* views);

// The server's label call: with a request it stores first; a failing request
// is followed by a plain read so that the list shows the server's state.
// False when no list could be read.
bool oFetchLabels(std::vector<SLabelItem>& labels, const SLabelInput* request = nullptr);

// The administration list and its rules.
class CLabelAdminCore {
 public:
  static constexpr MsgId kMsgNameTaken = junctor_msg::kLabelAlreadyExistsProject;
  static constexpr COLORREF kPresentColor = 0x733A00;
  // Columns: name, date, description, type, hidden id, date key, type.
  enum : int { eColName = 0, eColDate = 1, eColDescription = 2, eColType = 3, eColId = 4, eColDateKey = 5 };

  CLabelAdminCore();
  CSortListCtrl& rList() { return mList; }
  const std::vector<SLabelItem>& rvLabels() const { return mvLabels; }

  // Opening: the columns, the labels and the row of the label view selected.
  bool oOpen();
  // Removes every row, adds the present versions and one row per label, sorts.
  void Fill();
  void SelectId(std::int32_t id);
  // The id of the selected row, -1 without one.
  std::int32_t iSelectedId() const;
  const SLabelItem* pFind(std::int32_t id) const;

  struct SButtons {
    bool mbEdit = false, mbDelete = false, mbShow = false;
  };
  SButtons Buttons() const;

  // The name check: another label of the list with the name in any case
  // gives 37008 (shown) and false.
  bool oNameFree(const std::wstring& name) const;

  // The steps; each returns whether the label list could be read afterwards.
  bool oCreate(std::int32_t type, const std::vector<std::int32_t>& fileIds, const std::wstring& name,
               const std::wstring& description, bool lock);
  bool oChange(std::int32_t id, const std::wstring& name, const std::wstring& description);
  bool oDelete(std::int32_t id);
  // The selected row becomes the label view; false without a selected row.
  bool oShow();
  // Whether the rows are shown in a window (the list is filled then).
  void SetWindowExists(bool exists) { mbWindow = exists; }

 private:
  CSortListCtrl mList;
  std::vector<SLabelItem> mvLabels;
  bool mbWindow = false;
};

// The new-label dialog's texts by type.
struct SLabelNewLook {
  DWORD muHelpId, muCaption, muText, muIcon;
};
SLabelNewLook LabelNewLook(std::int32_t type);

// The label view's combo box entries.
struct SLabelViewEntry {
  std::wstring msText;
  bool mbHeading = false;
  COLORREF muColor = CLR_LIST_NONE;
  DWORD muStyle = 0;
  int miLabel = -1;  // index into the display order; -1 for headings and the present versions
};

class CLabelViewCore {
 public:
  static constexpr DWORD kPresentStyle = 19;
  bool oOpen();
  void SetLabels(std::vector<SLabelItem> labels);
  // The entries in display order; the selectable entry to select (index
  // among the non-heading entries), -1 for none.
  std::vector<SLabelViewEntry> Entries(int selectedLabel, bool initial, int& selectable);
  bool mbGroupByType = true;
  const std::vector<const SLabelItem*>& rvDisplay() const { return mvDisplay; }
  // OK with the index among the selectable entries (-1 none): the label view
  // is set and the project views refreshed.
  void Choose(int selectable);

 private:
  std::vector<SLabelItem> mvLabels;
  std::vector<const SLabelItem*> mvDisplay;
};

}  // namespace quillon
