// What the tests that publish through the main window's menus share: a turn
// on a modal dialog once it is up, a time-out for dialogs left open, the
// event loop until a condition holds, TOC > Open, and the workers' reports recorded (the
// program for a result answered here; the open-with dialog has tests of its
// own).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "quillon/base/worker_reports.h"
#include "quillon/shell/main_frame.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/publish_worker.h"

namespace menu_publish {

using Clock = std::chrono::steady_clock;

// TOC > Open and TOC > Publishing.
inline constexpr std::uint32_t kOpen = 32896, kPublishing = 32891;

// Runs the turn on the modal dialog of type T once it is up (about twenty seconds at most).
template <class T>
void OnModal(std::function<void(T&)> turn, int triesLeft = 2000) {
  QTimer::singleShot(10, [turn = std::move(turn), triesLeft]() mutable {
    if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) return turn(*dialog);
    if (triesLeft > 0) OnModal<T>(std::move(turn), triesLeft - 1);
  });
}

// Past its time-out, every modal dialog still open is rejected and named,
// so that a step waiting for an answer fails instead of hanging.
class CModalTimeOut {
 public:
  explicit CModalTimeOut(std::chrono::seconds limit) : mDeadline(Clock::now() + limit) {
    QObject::connect(&mTimer, &QTimer::timeout, [this] {
      if (Clock::now() < mDeadline) return;
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        mvClosed.push_back(typeid(*dialog).name());
        dialog->reject();
      }
    });
    mTimer.start(100);
  }
  std::vector<std::string> mvClosed;

 private:
  Clock::time_point mDeadline;
  QTimer mTimer;
};

// Runs the events until the condition holds, at most for the time given.
inline bool oRunEventsUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (!done() && Clock::now() < end) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return done();
}

// TOC > Open in the main window, choosing the TOC of that name; false when
// the dialog does not list it.
inline bool oOpenTocFromMenu(CMainFrame& frame, const QString& name) {
  bool listed = false;
  OnModal<quillon::CDlgTocOpen>([&](quillon::CDlgTocOpen& dialog) {
    const auto found = dialog.rGetList().findItems(name, Qt::MatchExactly);
    listed = found.size() == 1;
    if (listed) dialog.rGetList().setCurrentItem(found[0]);
    dialog.OnOK();
  });
  frame.RunCommand(kOpen);
  return listed;
}

// The frame's handler of the workers' reports with a record of their codes.
class CReportsSeen : public IWorkerReportHandler {
 public:
  CReportsSeen() : mpFrame(pGetWorkerReportHandler()) { SetWorkerReportHandler(this); }
  ~CReportsSeen() override { SetWorkerReportHandler(mpFrame); }
  CReportsSeen(const CReportsSeen&) = delete;
  CReportsSeen& operator=(const CReportsSeen&) = delete;
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    if (report.muCode == kReportOpenWithChoice) {
      static_cast<quillon::SResultProgram*>(report.mpPayload)->msProgram = L"result-viewer";
      return;
    }
    if (mpFrame != nullptr) mpFrame->OnWorkerReport(report);
  }
  bool oHas(DWORD code) const { return std::find(mvCodes.begin(), mvCodes.end(), code) != mvCodes.end(); }
  std::vector<DWORD> mvCodes;

 private:
  IWorkerReportHandler* mpFrame;
};

}  // namespace menu_publish
