// CWnd: the small non-QObject base of the library's windows. It knows its
// widget, finds child controls by control id (GetDlgItem) and passes messages
// to its owner through a callback with the codes and answers of the window
// messages it stands for.
#pragma once

#include <cstdint>
#include <functional>

#include "win/types.h"
#include "win/window.h"

class QWidget;

constexpr UINT WM_NOTIFY = 0x004E;
// Sent by a modeless dialog to its parent once its window is gone; WPARAM is
// the dialog (CWnd*).
constexpr UINT WM_DIALOG_GONE = WM_USER + 101;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class CWnd {
 public:
  using OwnerCallback = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

  explicit CWnd(QWidget* widget = nullptr) : mpWidget(widget) {}
  virtual ~CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  QWidget* GetWidget() const { return mpWidget; }
  // The child control with this control id; null when there is none.
  QWidget* GetDlgItem(int id) const;
  // Gives a control its control id.
  static void SetDlgCtrlID(QWidget* control, int id);
  // The control id of a control; 0 when it has none.
  static int GetDlgCtrlID(const QWidget* control);

  // The owner's callback; messages sent while none is set answer 0.
  void SetOwnerCallback(OwnerCallback callback) { mOwnerCallback = std::move(callback); }
  // Passes a message to this window's owner callback (synchronous).
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

 protected:
  void SetWidget(QWidget* widget) { mpWidget = widget; }

 private:
  QWidget* mpWidget;
  OwnerCallback mOwnerCallback;
};
