// The publishing thread of a client run and the engine's process clean-up.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "fundel/threads.h"
#include "input/file_head.h"
#include "input/graph.h"
#include "input/sgml_parser_library.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "named_steps.h"
#include "odbc/error.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "run/engine_flags.h"
#include "run/folder_removal.h"
#include "run/run_log.h"
#include "settings/regex_cache.h"
#include "tabulo/db_core.h"
#include "xml/error.h"

namespace {
std::wstring sTypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return sToWString(status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled));
}

void WriteClosing(MsgId id, const std::wstring& text) { rCGetMsgInst().Write(MSG_CRITICAL, id, text); }
}  // namespace

// The thread of one client run; deletes itself at the end of uRun.
class CThreadVXPubGUI final : public IRunnable {
 public:
  CThreadVXPubGUI(CPubMain& run, const SPublish& job, const std::wstring& jobFolder)
      : mRun(run), mJob(job), mrsJobFolder(jobFolder) {}
  DWORD uRun() override;

 private:
  void RunProtected();
  CPubMain& mRun;
  SPublish mJob;
  const std::wstring& mrsJobFolder;
};

void CThreadVXPubGUI::RunProtected() {
  try {
    mRun.ExecuteExternal(mrsJobFolder, 1);
    if (!mRun.oIsCreaPrvwHTML()) pressel::RemoveFolderAside(pressel::sJoinPath(mrsJobFolder, L"__Work"));
  } catch (const CVXExceptionW& e) {
    std::wstring text = e.sGetMsg(eGetPubDllLanguage());
    WriteClosing(pressel_msg::kRunFailure, e.uGetErrID() == 36236 ? text : L"PubMain: " + text);
  } catch (const CVXExceptionA& e) {
    std::wstring text = sToWString(e.sGetMsg(eGetPubDllLanguage()));
    WriteClosing(pressel_msg::kRunFailure, e.uGetErrID() == 36236 ? text : L"PubMain: " + text);
  } catch (const CVXAbort&) {
    if (oGetPubDllStop())
      rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kTerminationUser);
    else
      WriteClosing(pressel_msg::kRunAborted, L"");
  } catch (const _com_error& e) {
    WriteClosing(pressel_msg::kRunFailure, e.Description().empty() ? std::wstring(L"PubMain: COM error") : L"PubMain: " + e.Description());
  } catch (const CXmlError& e) {
    WriteClosing(pressel_msg::kRunFailure, e.rsGetText().empty() ? std::wstring(L"PubMain: COM error") : L"PubMain: " + e.rsGetText());
  } catch (const std::exception& e) {
    std::wstring text = L"PubMain: Unknown exception, " + sTypeName(e);
    if (e.what() != nullptr) text += L", error=" + sToWString(std::string(e.what()));
    WriteClosing(pressel_msg::kRunFailure, text);
  } catch (...) {
    WriteClosing(pressel_msg::kRunUnknownError, L"");
  }
}

DWORD CThreadVXPubGUI::uRun() {
  const std::string logPath = sToString(pressel::sJoinPath(mrsJobFolder, L"Log.xml"));
  std::string zipLog = logPath;
  const std::string styleFolder = pressel::sJoinPath(sGetCurrentDirA(), ".log-style");
  std::unique_ptr<CMessageListenerXML> listener;
  try {
    listener = std::make_unique<CMessageListenerXML>(logPath, styleFolder);
    mRun.SetMessageListener(listener.get(), nullptr);
    pressel::CopyPackagesAhead(true);
    RunProtected();
  } catch (...) {  // the closing message was written; its abort ends here
  }
  listener.reset();
  mRun.SetMessageListener(nullptr, nullptr);
  try {
    const std::string copy = sToString(mRun.rsGetPubCopyPathTo());
    if (!copy.empty()) {
      // Each copy is written once, with its own style-sheet references.
      const std::string log = sReadFile(logPath.c_str());
      if (mRun.oIsRePub() || mRun.oIsSavePub()) {
        std::string target = pressel::sJoinPath(sToString(mRun.rsGetRePubLogPath()), "Log.xml");
        WriteFile(pressel::sWithLogStyle(log, "../.log-style", "Log.xsl"), target, "wb");
      }
      if (mRun.oIsCreaNEW()) {
        std::string target = pressel::sJoinPath(pressel::sJoinPath(copy, "Release"), "Log.xml");
        WriteFile(pressel::sWithLogStyle(log, "../../.log-style", "Log.xsl"), target, "wb");
        zipLog = target;
      }
    } else if (mRun.oIsEnvironZERAN()) {
      if (mRun.oIsCreaCHECK() || mRun.oIsCreaPrvwHTML())
        pressel::SetLogStyle(logPath, sNormalizeFilePath(std::string("../../__WorkPublish/.log-style")), "Log.xsl");
      else if (mRun.oIsCreaNEW())
        pressel::SetLogStyle(logPath, sNormalizeFilePath(sGetCurrentDirA() + "/.log-style"), "Log.xsl");
    }
  } catch (...) {  // the log copies never stop the end of the run
  }
  try {
    CPubMain::AppendLogToZip(zipLog);
    CPubMain::CallEventLogServlet();
  } catch (...) {  // nor do the package and the viewer's event
  }
  CDBCoreBase::ClearMap();
  pressel::WaitForFolderRemovals();
  // The run's end lets the host end the process: nothing of this thread's
  // may be left for the libraries' clean-up to meet.
  FreeThreadLibraryState();
  SendPubWindowMessage(mJob.hWnd, 13, 0);
  delete this;
  return 0;
}

void CPubMain::ExecuteGUI(const std::wstring& jobFolder) {
  moDebug = false;
  CThread thread(new CThreadVXPubGUI(*this, *mpJob, jobFolder));
  thread.Run(0, true);
}

void CPubMain::DoCleanUpSP() { gPubCleanUpSP = true; }
void CPubMain::DoNotCleanUpSP() { gPubCleanUpSP = false; }

void CPubMain::FinishPendingWork() {
  pressel::WaitForFolderRemovals();
  pressel::DropPackageCopies();
}

void CPubMain::CleanUp() {
  FinishPendingWork();
  rCGetMsgInst().RemoveListeners();
  gmVXInternalLog.CleanUp();
  if (gPubCleanUpSP.exchange(false)) {
    try {
      pressel_sgml_parser::CleanUpWhenOpened();
    } catch (...) {  // the parser's clean-up never stops the process's
    }
  }
  CRegexCache::CleanUp();
  CFileHead::CleanUp();
  CGraph::CleanUp();
  CMedia::CleanUp();
  SpecCharCleanUp();
}
