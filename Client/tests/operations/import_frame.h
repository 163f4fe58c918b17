// A stand-in for the main frame in import tests: answers the workers'
// questions, confirms the metadata dialogs, keeps the log lines and tells
// when the progress window closed.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "quillon/base/worker_reports.h"
#include "quillon/server/check_in.h"

namespace import_test {

// Answers the questions from a queue (else OK), confirms the metadata
// dialogs, keeps the log lines, and tells when the progress window closed.
class CImportFrame : public IWorkerReportHandler {
 public:
  CImportFrame() { SetWorkerReportHandler(this); }
  ~CImportFrame() override { SetWorkerReportHandler(nullptr); }
  CImportFrame(const CImportFrame&) = delete;
  CImportFrame& operator=(const CImportFrame&) = delete;

  void OnWorkerReport(SWorkerReport& report) override {
    std::lock_guard lock(mMutex);
    switch (report.muCode) {
      case kReportQuestion: {
        auto& question = *static_cast<SWorkerQuestion*>(report.mpPayload);
        mvQuestions.push_back(question.miValue);
        mvQuestionTexts.push_back(question.msText);
        question.miAnswer = mAnswers.empty() ? IDOK : mAnswers.front();
        if (!mAnswers.empty()) mAnswers.pop_front();
        break;
      }
      case kReportMetadataValues: {
        auto& request = *static_cast<SMetaValuesRequest*>(report.mpPayload);
        request.mbConfirmed = request.mbContinue = true;
        ++miMetadataDialogs;
        break;
      }
      case kReportErrorLine:
        mvLines.push_back(static_cast<const wchar_t*>(report.mpPayload));
        break;
      case kReportCloseProgress:
        ++miClosed;
        mClosed.notify_all();
        break;
      default:
        break;
    }
  }
  // Waits until the progress window was closed count times in all. Under
  // an application, events are pumped meanwhile: the worker hands some
  // steps to the UI thread.
  bool oWaitClosed(int count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::unique_lock lock(mMutex);
    while (miClosed < count) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (QCoreApplication::instance() != nullptr) {
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        lock.lock();
      }
      mClosed.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
  }

  std::mutex mMutex;
  std::condition_variable mClosed;
  std::deque<int> mAnswers;
  std::vector<std::int32_t> mvQuestions;
  std::vector<std::wstring> mvQuestionTexts, mvLines;
  int miClosed = 0, miMetadataDialogs = 0;
};

}  // namespace import_test
