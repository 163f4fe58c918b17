// The activity overview: every activity of the project's workflow with its
// counts of documents, graphics and TOCs, broken down by state, editor and
// group on request; with the project administration flag the counts of the
// marked rows are summed and an activity's colour can be changed
// (moChanged tells the caller to refresh its views).
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/image_list.h"
#include "fenestra/lists.h"
#include "quillon/admin/color_image_list.h"
#include "quillon/admin/wf_overview_core.h"
#include "rpcmain/records_toc.h"

class CSortListView;

class CDlgWfActOverview : public CDialogVX {
 public:
  explicit CDlgWfActOverview(CWnd* parent);
  ~CDlgWfActOverview() override;

  BOOL OnInitDialog() override;
  bool oBuildList();
  void OnBreakdown(std::uint32_t bit, bool checked);
  void OnSelectionChanged();
  // The colour button; the chooser (the colour dialog by default) gets the
  // record's colour as 0x00RRGGBB and gives the chosen one.
  void OnColor();
  void SetColorChooser(std::function<bool(std::uint32_t initial, std::uint32_t& chosen)> chooser) {
    mfnChooseColor = std::move(chooser);
  }
  QWidget* pControl(int id) const { return GetDlgItem(id); }

  CSortListCtrl mList;
  bool moNoAdmin = true;
  bool moChanged = false;
  std::uint32_t muBreakdown = 0;
  SWfOverviewSums mSums;

 private:
  void keyPressEvent(QKeyEvent* event) override;

  std::vector<std::wstring> mvsStateNames;
  CImageList mImages;
  CColorImageList mColorImages{mImages};
  SActivityList* mpActivities = nullptr;
  int miIndexCell = 0;
  std::wstring msExportFile;
  unsigned long muExportFormat = 0;
  CSortListView* mpListView = nullptr;
  std::function<bool(std::uint32_t, std::uint32_t&)> mfnChooseColor;
};
