// The outcome of a run's outputs, for hosts that report it: an output the
// job asked for that is missing, or a PDF edition that is the one-page error
// PDF, is a failure of the run even when the log holds no critical message.
#include <filesystem>

#include "dataset/pdf_edition.h"
#include "library/pub_text.h"
#include "pressel/creation.h"
#include "pressel/run.h"
#include "run/main_struct.h"
#include "run/run_log.h"
#include "win/utf8.h"

namespace {
bool oIsFile(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(sUtf16ToUtf8(path), error);
}
}  // namespace

void CPubMain::RecordOutcome(const SMainStruct& context) {
  mOutcome = SRunOutcome();
  if (!oIsCreaNEW() && !oIsCreaDRAFT()) return;
  const std::wstring state = context.oDataProvided && !context.output.sOutPath.empty()
                                 ? pressel::sJoinPath(context.output.sOutPath, sGetDraftReleaseDir(oIsCreaDRAFT(), false))
                                 : std::wstring();
  if (oIsCreatePDF()) {
    const std::wstring pdf = state.empty() ? std::wstring()
                                           : pressel::sJoinPath(pressel::sJoinPath(state, L"PDF"),
                                                                pressel_dataset::sPdfEditionName(pCGetToc()) + L".pdf");
    if (!context.oPdfCreated)
      mOutcome.vsFailures.push_back(L"the PDF edition is the error PDF: " +
                                    (context.sPdfFailure.empty() ? std::wstring(L"no edition made") : context.sPdfFailure));
    else if (!oIsFile(pdf))
      mOutcome.vsFailures.push_back(L"the PDF edition was not written to the output folder");
    else
      mOutcome.sPdf = pdf;
  }
  if (oIsCreaNEW() && oIsCreatePackages()) {
    if (oIsFile(pressel::rsGetPackageFull()))
      mOutcome.sPackage = pressel::rsGetPackageFull();
    else
      mOutcome.vsFailures.push_back(L"no package was written");
  }
}
