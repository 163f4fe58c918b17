/*
 * Supplies the administration dialogs with texts, icons and small helpers that depend on the
 * user's language or session. The language is asked for anew at each call, so a text follows a
 * later switch only when it is fetched again. The class buttons combine the parts: a place from 0
 * to 2 selects the control id, the class bit for the drawn icon and the message id of the tool
 * tip.
 */
#include "admin/admin_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QPixmap>

#include "fenestra/buttons.h"
#include "fenestra/lists.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fundel/strings.h"

// Any language other than German counts as English.
bool oAdminEnglish() { return eGetUserLanguage() != eLangGerman; }

void SetStyleIcon(QAbstractButton* button, int standardPixmap) {
  button->setIcon(QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardPixmap)));
}

// Works on a copy, so the project id set here does not reach the shared session record.
SSessionContext ProjectContext(int projectId) {
  SSessionContext context = rSession();
  context.miProjectId = projectId;
  return context;
}

bool oListPageKey(const QKeyEvent& event, const CSortListCtrl& list, const std::function<void()>& onDelete) {
  // Only Ctrl, Shift and Alt are compared. The keypad flag drops out, so Delete on the number pad
  // works too, while Ctrl+Shift+P is not taken.
  const auto modifiers = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_P) {
    list.ExcelExport(true, nullptr, nullptr);
    return true;
  }
  if (modifiers == Qt::NoModifier && event.key() == Qt::Key_Delete) {
    onDelete();
    return true;
  }
  return false;
}

QString qAdminText(const wchar_t* english, const wchar_t* german) {
  return QString::fromWCharArray(oAdminEnglish() ? english : german);
}

std::wstring sAdminText(DWORD id, const std::wstring& parameter) {
  // An empty parameter is passed as null, so the text function gets no parameter at all.
  return sGetErrorTextW(eGetUserLanguage(), MsgId{id}, parameter.empty() ? nullptr : parameter.c_str());
}

std::wstring sShownText(const wchar_t* text) {
  if (text == nullptr) return {};
  const std::wstring value(text);
  return value.find_first_of(L"\r\n\t") == std::wstring::npos ? value : sReplCRLF(value, true);
}

QIcon ProjectClassIcon(unsigned classBit) {
  // A sheet, with a coloured band for a DTD and a second one for S1000D.
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QColor(90, 90, 90));
  painter.setBrush(Qt::white);
  painter.drawRect(2, 1, 11, 13);
  // Bit 1 leaves the sheet plain, 2 adds the blue band, and 4 adds both the blue and the orange
  // one.
  if (classBit != 1) painter.fillRect(4, 4, 8, 3, QColor(40, 110, 200));
  if (classBit == 4) painter.fillRect(4, 9, 8, 3, QColor(220, 120, 20));
  return QIcon(picture);
}

QIcon NoGroupIcon() {
  // Two heads, struck through.
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(90, 90, 90));
  painter.setBrush(QColor(200, 200, 200));
  painter.drawEllipse(2, 3, 5, 5);
  painter.drawEllipse(9, 3, 5, 5);
  painter.drawRect(1, 9, 14, 5);
  painter.setPen(QPen(QColor(200, 30, 30), 2));
  painter.drawLine(2, 14, 14, 2);
  return QIcon(picture);
}

CMFCButtonVX* pMakeClassButton(QWidget* parent, int place) {
  // Indexed by place, and the ids are not in ascending order: place 1 gets control id 1777, class
  // bit 2 and tip 50433. The place is not checked and must be 0 to 2.
  constexpr DWORD kTips[3] = {50431, 50433, 50432};
  auto* button = new CMFCButtonVX(parent);
  CWnd::SetDlgCtrlID(button, 1776 + place);
  button->setCheckable(true);
  button->setIcon(ProjectClassIcon(kProjectClassBits[place]));
  button->setToolTip(QString::fromStdWString(sAdminText(kTips[place])));
  return button;
}
