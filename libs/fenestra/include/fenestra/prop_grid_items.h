// Property-grid items used as filter fields ("*" means no restriction):
// CPropertyGridPropertyEx (free text or date, optionally with options),
// CPropertyGridFileItemEx (one part of a two-part file filter) and
// CPropertyGridFileGroupEx (the group over two such parts, edited as
// "first|second"); CMFCPropertyGridPropertyUpper, whose editor types
// capitals; CPropGridEx, the grid that calls a row's action function.
#pragma once

#include <string>

#include "fenestra/prop_grid.h"

// At most maxLength − 2 characters (unsigned, so below 2 nothing is cut).
std::wstring sCutPropText(const std::wstring& text, DWORD maxLength);
// "*" + text + "*" when the text holds none of "*", "?" and "|".
std::wstring sContainsPattern(const std::wstring& text);

class CPropertyGridPropertyEx : public CMFCPropertyGridProperty {
 public:
  CPropertyGridPropertyEx(const std::wstring& name, const std::wstring& value, DWORD maxLength, bool date);
  BOOL OnEndEdit() override;
  void SetValue(const std::wstring& value) override;

 private:
  bool moDate;
  bool moInEndEdit = false;
  DWORD muMaxLength;
};

class CPropertyGridFileItemEx : public CMFCPropertyGridProperty {
 public:
  CPropertyGridFileItemEx(const std::wstring& name, const std::wstring& value, DWORD maxLength);
  BOOL OnUpdateValue() override;
  BOOL OnEndEdit() override;
  void SetValue(const std::wstring& value) override;

 private:
  bool moInEndEdit = false;
  DWORD muMaxLength;
};

// The owner adds exactly two CPropertyGridFileItemEx sub-items.
class CPropertyGridFileGroupEx : public CMFCPropertyGridProperty {
 public:
  CPropertyGridFileGroupEx(const std::wstring& name, DWORD maxLength);
  std::wstring FormatProperty() override;
  BOOL OnUpdateValue() override;

 private:
  DWORD muMaxLength;
};

// Style bits of the capitals editor: 0x50000088, plus ES_READONLY (0x800)
// when the row is disabled or does not allow typing.
DWORD uUpperEditStyle(const CMFCPropertyGridProperty& property);

class CMFCPropertyGridPropertyUpper : public CMFCPropertyGridProperty {
 public:
  using CMFCPropertyGridProperty::CMFCPropertyGridProperty;
  // A line editor (control id 3) that turns typed letters into capitals.
  QWidget* CreateInPlaceEdit(const QRect& rect, BOOL& defaultFormat) override;
};

class CPropGridEx : public CMFCPropertyGridCtrl {
  Q_OBJECT
 public:
  using CMFCPropertyGridCtrl::CMFCPropertyGridCtrl;
  // The base's handling, then the action function that the parent entry
  // dialog gives for the row's top-level index (none for sub-items).
  void OnPropertyChanged(CMFCPropertyGridProperty* property) const override;
};
