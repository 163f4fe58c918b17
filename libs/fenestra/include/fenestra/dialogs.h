// The base dialogs: CDialogEmbedded (help id, tool tips, anchoring, F1 help,
// popup menus closed on clicks), CDialogVX (modal or modeless, window icon,
// size kept in the registry as "DlgSize") and CPropertyPageVX.
//
// Templates are code: a derived dialog creates its controls in its
// constructor at dialog-unit rectangles (MapDialogRect) and gives them their
// control ids (CWnd::SetDlgCtrlID); OnInitDialog runs once before the dialog
// is first shown.
#pragma once

#include <QDialog>
#include <QWidget>

#include <string>

#include "fenestra/anchoring.h"
#include "fenestra/buttons.h"
#include "fenestra/wnd.h"

struct HELPINFO;

// "DlgSize": "<width>,<height>"; applied only for exactly two decimal parts
// with 20 < w <= screen width - 20 and 20 < h <= screen height - 20.
bool oParseDlgSize(const std::wstring& value, int screenWidth, int screenHeight, DWORD& width, DWORD& height);
std::wstring sFormatDlgSize(DWORD width, DWORD height);
// "Software\<organisation>\<application>\<key>".
std::wstring sGetProfileKey(const std::wstring& key);

class CDialogEmbedded : public QDialog, public CWnd {
  Q_OBJECT
 public:
  CDialogEmbedded(UINT templateId, DWORD helpId, CWnd* parent);
  ~CDialogEmbedded() override;

  void SetHelpID(DWORD helpId) { muHelpID = helpId; }
  DWORD uGetHelpID() const { return muHelpID; }
  UINT uGetTemplateID() const { return muTemplateID; }
  CSizeableHelp& rGetSizeable() { return mSizeable; }

  // Sets the client size of the template in dialog units.
  void SetTemplateSize(int cx, int cy);
  // A rectangle in dialog units (x * cx / 4, y * cy / 8 in the dialog font).
  QRect MapDialogRect(int x, int y, int cx, int cy) const;

  // Runs OnInitDialog once, then the modal loop; the end code.
  virtual int DoModal();
  // Answers a context-help request (Shift+F1, then a click on a control).
  virtual BOOL OnHelpInfo(HELPINFO* info);

 protected:
  // Tool tips; returns TRUE. Derived dialogs call their base first.
  virtual BOOL OnInitDialog();
  void EnsureInitDialog();

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

  DWORD muHelpID;
  CToolTipCtrl mToolTip;
  CSizeableHelp mSizeable;
  CToolTipCtrl* mpToolTip = nullptr;
  bool mbClosesPopups = true;

 private:
  UINT muTemplateID;
  bool mbInitDone = false;
};

class CDialogVX : public CDialogEmbedded {
  Q_OBJECT
 public:
  CDialogVX(UINT templateId, DWORD helpId, DWORD iconId, CWnd* parent);

  // Shows the dialog modeless; it deletes itself once closed, after its
  // parent's callback had WM_DIALOG_GONE with the dialog's address.
  virtual BOOL Create(UINT templateId, CWnd* parent);
  int DoModal() override;
  virtual void OnOK();
  virtual void OnCancel();

  // Reads "DlgSize" under the key and applies it; from then on the size is
  // stored when the dialog closes.
  void RestoreDlgSize(const std::wstring& sizeKey);
  bool oIsModeless() const { return moModeless; }
  // The control's rectangle in this dialog's client coordinates.
  QRect SGetWindowRect(const QWidget& control) const;

  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

 protected:
  BOOL OnInitDialog() override;
  std::wstring sGetFullRegKey() const;
  void OnDestroy();
  void DestroyWindow();
  void showEvent(QShowEvent* event) override;

  DWORD muIconID;
  CWnd* mpParent = nullptr;
  bool moModeless = false;
  std::wstring msSizeKey;

 private:
  void ApplyPendingSize();
  QSize mPendingFrameSize;
};

class CPropertyPageVX : public QWidget, public CWnd {
  Q_OBJECT
 public:
  CPropertyPageVX(UINT templateId, DWORD helpId);
  void SetHelpID(DWORD helpId) { muHelpID = helpId; }
  DWORD uGetHelpID() const { return muHelpID; }
  virtual BOOL OnInitDialog();
  virtual BOOL OnHelpInfo(HELPINFO* info);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  DWORD muHelpID;
  CSizeableHelp mSizeable;
  CToolTipCtrl mToolTip;
  CToolTipCtrl* mpToolTip = nullptr;

 private:
  UINT muTemplateID;
};
