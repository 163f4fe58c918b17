// Worker report 12 with the real values dialog: two workers ask at once,
// each gets its own request back, and the dialog signals the request's own
// completion when it has gone (run under the sanitizers).
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

#include "dialog_test_support.h"
#include "quillon/base/dialog_done_event.h"
#include "quillon/base/worker_reports.h"
#include "quillon/dialogs/dlg_file_meta_values.h"
#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"

namespace {

// The main frame's part: report 12 shows the dialog.
class CValuesFrame : public IWorkerReportHandler {
 public:
  CValuesFrame() { SetWorkerReportHandler(this); }
  ~CValuesFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    if (report.muCode == kReportMetadataValues) ShowMetaValuesDialog(static_cast<SMetaValuesRequest*>(report.mpPayload));
  }
};

TEST(MetaValuesReport, TwoWorkersAtOnceEachGetTheirOwnAnswer) {
  EnsureQtApp();
  SIdKindTextList* fields = dialogtest::pNewMetaFields({{1, 0, L"Comment"}});
  CValuesFrame frame;
  // The user answers each dialog with the file name it shows.
  QTimer user;
  user.setInterval(5);
  QObject::connect(&user, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<CDlgFileMetaValues*>(QApplication::activeModalWidget())) {
      dialog->EndEdit(0, dialog->pFile()->text(), false);
      QTimer::singleShot(0, dialog, [dialog] { dialog->OnOK(); });
    }
  });
  user.start();
  struct SWorker {
    std::wstring msName;
    std::vector<std::wstring> mvValues;
    CManualResetEvent mDone;
    SMetaValuesRequest mRequest;
  };
  std::vector<std::unique_ptr<SWorker>> workers;
  for (const wchar_t* name : {L"first.xml", L"second.xml"}) {
    auto worker = std::make_unique<SWorker>();
    worker->msName = name;
    worker->mRequest.msFileName = name;
    worker->mRequest.mpFields = fields;
    worker->mRequest.mpValues = &worker->mvValues;
    worker->mRequest.mpDone = &worker->mDone;
    workers.push_back(std::move(worker));
  }
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (auto& worker : workers)
    threads.emplace_back([&worker, &finished] {
      ReportToFrame(kReportMetadataValues, &worker->mRequest);
      // The worker reads its request only after its own dialog has gone.
      EXPECT_TRUE(worker->mDone.oIsSet());
      ++finished;
    });
  for (int spins = 0; finished < 2 && spins < 2000; ++spins) QTest::qWait(5);
  for (std::thread& thread : threads) thread.join();
  user.stop();
  for (const auto& worker : workers) {
    EXPECT_TRUE(worker->mRequest.mbConfirmed) << worker->msName;
    ASSERT_EQ(worker->mvValues.size(), 1u);
    EXPECT_EQ(worker->mvValues[0], worker->msName) << "the answer of its own dialog";
  }
  RpcFreeValue(fields);
}

}  // namespace
