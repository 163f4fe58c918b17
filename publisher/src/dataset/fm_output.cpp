// The FrameMaker output of a run: every module as FrameMaker XML, the book
// and copies of the run's valid graphics in one output folder.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "dataset/pdf_edition.h"
#include "dataset/phase_pool.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "toc/toc_file.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_dataset_fm {
// The image list of the data set's valid output files, only the images.
std::vector<std::wstring> vValidImageNames(const CPubDataSet& dataSet) {
  std::vector<std::wstring> images;
  // GetValidImgs fills several lists; null is passed for those not wanted here.
  dataSet.GetValidImgs(&images, nullptr, nullptr, nullptr, nullptr);
  return images;
}

// The Error 39035 text of a failure caught inside a catch block.
std::wstring sDescribeFailure() {
  // Fetched before the rethrow, since handling the exception may change the system error that the
  // last branch reports.
  const std::wstring lastError = sGetLastErrorTextW();
  const std::wstring head = L"PubDataSet::WriteFM: ";
  try {
    // Needs an exception in flight, so the function may be called only from a catch block.
    throw;
  } catch (const CVXExceptionA& e) {
    return head + sToWString(e.sGetMsg(static_cast<DWORD>(eGetPubDllLanguage())));
  } catch (const CXmlError& e) {
    return e.rsGetText().empty() ? std::wstring(L"PubDataSet::WriteFM: COM error") : head + e.rsGetText();
  } catch (...) {
    return head + L"FM abort: " + lastError;
  }
}
}  // namespace pressel_dataset_fm

// Takes the files one by one: a copy that fails is reported with both paths, and the loop itself
// has no exit for it. Files of the same name in the target are overwritten.
void pressel_dataset::CopyFMFiles(const std::vector<std::wstring>& names, const std::wstring& source,
                                  const std::wstring& target) {
  for (const std::wstring& name : names) {
    const std::wstring from = pressel::sJoinPath(source, name);
    const std::wstring to = pressel::sJoinPath(target, name);
    std::error_code error;
    // A name that is not a plain file name is never copied, as joined to the folders it could
    // point elsewhere. It gets invalid_argument instead, and so runs into the same message as a
    // failed copy.
    if (!pressel::oIsPlainFileName(name)) {
      error = std::make_error_code(std::errc::invalid_argument);
    } else {
      std::filesystem::copy_file(sUtf16ToUtf8(from), sUtf16ToUtf8(to),
                                 std::filesystem::copy_options::overwrite_existing, error);
    }
    if (error) {
      // The filesystem call returns its error in the object; it is put into errno so that the
      // system error text of the message speaks of this copy.
      errno = error.value();
      rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotCopied39106, from, to, sGetLastErrorTextW());
    }
    // Checked after each file, so a stop need not wait for the rest of a long list.
    CheckPubDllStop();
  }
}

// Works in three steps, modules, book and graphics, and looks for a stop after the first two. An
// exception in any step skips the remaining ones and becomes a single error message; files written
// by then stay in the output folder.
void CPubDataSet::WriteFM() {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_STEP, pressel_msg::kWriteFrameMaker);
  CPubMainBase* run = mpRun;
  try {
    const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
    // The configured output path is completed with the run's base path; without settings it stays
    // empty.
    const std::wstring outPath =
        settings != nullptr ? run->rsAddBasePath(settings->rCGetIniOutput().rsGetOutPath(), ePubPathOut) : std::wstring();
    CreatePathLogged(outPath);

    hub.Write(MSG_SUBSTEP, pressel_msg::kWriteFrameMakerDataModules);
    // The modules are written by a pool, published in CMod::gmpCPool. With no modules the pool is
    // not started at all, and the book step follows directly.
    if (!mvMods.empty()) pressel_dataset::RunPhasePool<CMod>(run, mvMods, &CMod::oWriteFXML, &CMod::gmpCPool, false);
    CheckPubDllStop();

    hub.Write(MSG_SUBSTEP, pressel_msg::kWriteFrameMakerBookFile);
    const CTOCFile* toc = run != nullptr ? run->pCGetToc() : nullptr;
    if (toc == nullptr || toc->pGetMainTocEntry() == nullptr) hub.Write(MSG_CRITICAL, pressel_msg::kFrameMakerBookCanOnlyCreated);
    toc->WriteFMBook();
    CheckPubDllStop();

    hub.Write(MSG_SUBSTEP, pressel_msg::kCopyData);
    pressel_dataset::CopyFMFiles(pressel_dataset_fm::vValidImageNames(*this), run->rsGetPathInGraphic(), outPath);
  } catch (...) {
    hub.Write(MSG_ERROR, pressel_msg::kFrameMakerFailure, pressel_dataset_fm::sDescribeFailure());
  }
  // The catch above takes everything, including a stop thrown inside the block, so the stop is
  // checked again out here where it can reach the caller.
  CheckPubDllStop();
}
