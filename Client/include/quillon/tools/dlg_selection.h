// One entry of a server list of ids and names, chosen by the user; the
// preset id is selected when the list holds it.
#pragma once

#include <cstdint>
#include <string>

#include "fenestra/dialogs.h"
#include "rpcmain/records_basic.h"

class CListBoxEx;
class QPushButton;

class CDlgSelection : public CDialogVX {
  Q_OBJECT
 public:
  CDlgSelection(DWORD titleId, const std::wstring& label, DWORD helpId, const SIdNameList* list,
                std::int32_t presetId, CWnd* parent = nullptr);

  // The chosen id; the preset after a cancel.
  std::int32_t iGetSelection() const { return miSelection; }
  const std::wstring& rsGetName() const { return msName; }
  void OnOK() override;

  CListBoxEx* pGetList() const { return mpList; }
  QPushButton* pGetOK() const { return mpOK; }

 protected:
  BOOL OnInitDialog() override;

 private:
  DWORD muTitleId;
  std::wstring msLabel;
  const SIdNameList* mpItems;
  std::int32_t miSelection;
  std::wstring msName;
  CListBoxEx* mpList = nullptr;
  QPushButton* mpOK = nullptr;
};
