// CSizeableHelp: keeps the child controls of a resizable dialog at their
// distances to the right and bottom edges of the client area, limits the
// dialog's size and shows a size grip in the bottom-right corner.
#pragma once

#include <map>

#include "fenestra/wnd.h"

class QSizeGrip;

// A rectangle in client coordinates: left, top, right, bottom.
struct SAnchorRect {
  int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;
  int iWidth() const { return iRight - iLeft; }
  int iHeight() const { return iBottom - iTop; }
  bool operator==(const SAnchorRect&) const = default;
};

// One registered control.
struct SAnchorRecord {
  DWORD uBits = 0;
  int iRightDist = 0;   // client right - control left
  int iBottomDist = 0;  // client bottom - control top
  int iWidthDiff = 0;   // client width - control width
  int iHeightDiff = 0;  // client height - control height
};

// Registers bits for a control at `control` in a client area of `client`,
// updating an existing record (bits OR-ed, measurements of the new bits).
void AnchorControl(SAnchorRecord& record, DWORD bits, const SAnchorRect& client, const SAnchorRect& control);
// Where a control goes at client size w x h; `move`/`size` tell whether its
// position and its size change at all.
SAnchorRect AnchorLayout(const SAnchorRecord& record, const SAnchorRect& current, int w, int h, bool& move,
                         bool& size);

constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

class CSizeableHelp {
 public:
  enum class eAnchormode : DWORD { None = 0, MoveX = 1, MoveY = 2, SizeX = 4, SizeY = 8 };

  CSizeableHelp() = default;
  virtual ~CSizeableHelp();
  CSizeableHelp(const CSizeableHelp&) = delete;
  CSizeableHelp& operator=(const CSizeableHelp&) = delete;

  void SetGrip(bool wanted) { mbGripWanted = wanted; }
  // Binds the dialog once; creates the grip when wanted.
  void Init(CWnd* dialog);
  bool AddControl(QWidget* control, DWORD bits);
  bool AddControl(QWidget* control, eAnchormode bits) { return AddControl(control, static_cast<DWORD>(bits)); }
  // The control ends up dx further right (bit 1) and dy further down (bit 2).
  void MoveControl(QWidget* control, unsigned long dx, unsigned long dy);
  // WM_SIZE (wParam the kind, lParam width | height << 16) lays out;
  // WM_GETMINMAXINFO applies the size limits. Other messages are ignored.
  void PerformMsg(UINT message, WPARAM wParam, LPARAM lParam);

  void SetMinWindowSize(unsigned long width, unsigned long height);
  void SetMinWindowSize(CWnd* window, int dx, int dy);
  void SetMaxWindowSize(unsigned long width, unsigned long height);
  void SetMaxWindowWidth(unsigned long width);
  void SetMaxWindowHeight(unsigned long height);
  void SetMaxWindowWidth(CWnd* window);
  void SetMaxWindowHeight(CWnd* window);

  QSizeGrip* GetGrip() const { return mpGrip; }
  const SAnchorRecord* pGetRecord(QWidget* control) const;

 private:
  void UpdateControls(int width, int height);
  void ApplyLimits();

  std::map<QWidget*, SAnchorRecord> mAnchors;
  CWnd* mpDialog = nullptr;
  int miMinWidth = -1, miMinHeight = -1, miMaxWidth = -1, miMaxHeight = -1;
  QSizeGrip* mpGrip = nullptr;
  bool mbGripWanted = true;
};
