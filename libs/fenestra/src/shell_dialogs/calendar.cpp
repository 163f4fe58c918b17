/*
 * Lets the user pick a day and holds it as an OLE date, a double that counts days from a fixed
 * epoch. DoModal loads the texts, preselects a day, runs the dialog and returns 1 or 2. mdDate is
 * the start value before DoModal and the picked day after it returns 1.
 */
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "fenestra/help.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace fenestra_calendar {

// Day 0 of the count, so 1 January 1900 is day 2.
const QDate gOleEpoch(1899, 12, 30);

}  // namespace fenestra_calendar

double dOleDateOf(const QDate& date) { return static_cast<double>(fenestra_calendar::gOleEpoch.daysTo(date)); }

// The fraction of an OLE date is the time of day and is dropped here: 2.75 becomes 2, which is 1
// January 1900.
QDate qOleDateToDate(double date) {
  return fenestra_calendar::gOleEpoch.addDays(static_cast<qint64>(std::floor(date)));
}

CDlgCalendar::CDlgCalendar(eLanguage language, unsigned long titleId, unsigned long textId, unsigned long helpId,
                           QWidget* parent)
    : QDialog(parent), meLanguage(language), muTitleId(titleId), muTextId(textId), muHelpId(helpId) {
  bool german = language == eLangGerman;
  setWindowTitle(german ? QStringLiteral("Titel") : QStringLiteral("Title"));
  mpText = new QLabel(german ? QStringLiteral("2 Zeilen") : QStringLiteral("2 lines"), this);
  mpText->setWordWrap(true);
  mpCalendar = new QCalendarWidget(this);
  mpCalendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"), this);
  CWnd::SetDlgCtrlID(mpText, 1313);
  CWnd::SetDlgCtrlID(mpCalendar, 1312);
  CWnd::SetDlgCtrlID(ok, 1);
  CWnd::SetDlgCtrlID(cancel, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mpText);
  layout->addWidget(mpCalendar, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A date of zero or less counts as not set and selects the current local day instead.
void CDlgCalendar::OnInitDialog() {
  setWindowTitle(qsFromW(sGetErrorTextW(meLanguage, MsgId{static_cast<DWORD>(muTitleId)})));
  mpText->setText(qsFromW(sGetErrorTextW(meLanguage, MsgId{static_cast<DWORD>(muTextId)})));
  mpCalendar->setSelectedDate(qOleDateToDate(mdDate > 0 ? mdDate : dGetNowLoc()));
}

int CDlgCalendar::DoModal() {
  SetThreadLang(meLanguage);
  CResHandle resources(gpcDllNameFenestra);
  OnInitDialog();
  return exec() == QDialog::Accepted ? 1 : 2;
}

// Stores a whole number of days, so a time of day in the old mdDate is lost. Cancel goes straight
// to reject and leaves mdDate as it was.
void CDlgCalendar::OnOK() {
  mdDate = dOleDateOf(mpCalendar->selectedDate());
  accept();
}

void CDlgCalendar::keyPressEvent(QKeyEvent* event) {
  // Shift+F1 is left to the base class.
  if (event->key() == Qt::Key_F1 && !(event->modifiers() & Qt::ShiftModifier)) {
    ShowHelp(static_cast<DWORD>(muHelpId));
    return;
  }
  QDialog::keyPressEvent(event);
}
