// SGML inputs to XML on the worker pool, through a converter process per worker.
#include "input/sgml_input.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/thread_pool.h"
#include "helpers/own_file.h"
#include "input/sgml_parser_library.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/listeners.h"
#include "win/utf8.h"

extern char** environ;

std::wstring CFileSGML::gmsPathOut;
std::wstring CFileSGML::gmsCatalog;

namespace pressel_sgml_input {

std::mutex gProgramLock;
bool goProgramSet = false;
std::wstring gsProgram;

bool oUsesChildren = false;  // set while ConvertFiles runs more than one worker

std::wstring sDefaultProgram() {
  const std::string file = pressel::sOwnLibraryFile();
  if (file.empty()) return {};
  std::wstring folder;
  SplitPath(sUtf8ToUtf16(file).c_str(), &folder);
  std::wstring parent;
  SplitPath(folder.c_str(), &parent);
  const std::wstring program = parent + L"/bin/pressel-sgml2xml";
  return access(sUtf16ToUtf8(program).c_str(), X_OK) == 0 ? program : std::wstring();
}

// The failure a child wrote: id, level, four length-prefixed parameters.
bool oDecodeFailure(const std::string& text, CVXExceptionW& result) {
  unsigned long id = 0;
  int level = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%lu %d %n", &id, &level, &used) < 2 || used <= 0) return false;
  std::size_t pos = static_cast<std::size_t>(used);
  std::wstring params[4];
  for (std::wstring& param : params) {
    const std::size_t colon = text.find(':', pos);
    if (colon == std::string::npos) return false;
    const std::size_t length = std::strtoul(text.c_str() + pos, nullptr, 10);
    if (colon + 1 + length > text.size()) return false;
    param = sUtf8ToUtf16(std::string_view(text).substr(colon + 1, length));
    pos = colon + 1 + length;
  }
  result = CVXExceptionW(MsgId{static_cast<DWORD>(id)}, params[0], params[1], params[2], params[3],
                         static_cast<eLogLevel>(level));
  return true;
}

// Sends (no SIGPIPE) or reads the whole buffer; false when the child's end
// is gone first.
bool oTransferAll(int fd, char* data, std::size_t size, bool sending) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        sending ? send(fd, data + done, size - done, MSG_NOSIGNAL) : read(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

// Reads one frame "<bytes>:<payload>"; false when the stream ends first.
bool oReadFrame(int fd, std::string& payload) {
  std::size_t length = 0;
  char c = 0;
  int digits = 0;
  for (;;) {
    if (!oTransferAll(fd, &c, 1, false)) return false;
    if (c == ':') break;
    if (c < '0' || c > '9' || ++digits > 9) return false;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  if (digits == 0) return false;
  payload.resize(length);
  return oTransferAll(fd, payload.data(), length, false);
}

std::string sFrame(const std::string& payload) { return std::to_string(payload.size()) + ":" + payload; }

// One converter process of a worker: started with "--serve", it converts
// one file per request over its socket until the socket is closed.
class CConverterChild {
 public:
  explicit CConverterChild(const std::wstring& program) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
      throw CVXExceptionW(pressel_msg::kSgmlNoSocket, L"", eLogError);
    const std::string path = sUtf16ToUtf8(program);
    char serve[] = "--serve";
    char* argv[] = {const_cast<char*>(path.c_str()), serve, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&mPid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      throw CVXExceptionW(pressel_msg::kSgmlNotStarted, program, eLogError);
    }
    mFd = fds[0];
  }
  ~CConverterChild() {
    close(mFd);  // the child ends at the end of its requests
    int status = 0;
    while (waitpid(mPid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  CConverterChild(const CConverterChild&) = delete;
  CConverterChild& operator=(const CConverterChild&) = delete;

  // Converts one file; throws the child's failure. A child that ends
  // without a reply serves no further file.
  void Convert(const std::wstring& input, const std::wstring& output, const std::wstring& catalog) {
    if (mbBroken) throw CVXExceptionW(pressel_msg::kSgmlFailedOn, input, eLogError);
    std::string request =
        sFrame(sUtf16ToUtf8(input)) + sFrame(sUtf16ToUtf8(output)) + sFrame(sUtf16ToUtf8(catalog));
    std::string reply;
    if (!oTransferAll(mFd, request.data(), request.size(), true) || !oReadFrame(mFd, reply)) {
      mbBroken = true;
      throw CVXExceptionW(pressel_msg::kSgmlFailedOn, input, eLogError);
    }
    if (reply.empty()) return;
    CVXExceptionW failure(pressel_msg::kSgmlFailedOn, input, eLogError);
    if (oDecodeFailure(reply, failure)) throw failure;
    throw CVXExceptionW(pressel_msg::kSgmlFailedOn, input, eLogError);
  }

 private:
  pid_t mPid = 0;
  int mFd = -1;
  bool mbBroken = false;
};

// The converter processes of the running conversion, one per worker thread;
// ended when the pool has joined.
std::mutex gChildrenLock;
std::map<std::thread::id, std::unique_ptr<CConverterChild>> gChildren;

CConverterChild& rWorkerChild(const std::wstring& program) {
  std::lock_guard<std::mutex> guard(gChildrenLock);
  std::unique_ptr<CConverterChild>& child = gChildren[std::this_thread::get_id()];
  if (!child) child = std::make_unique<CConverterChild>(program);
  return *child;
}

void EndWorkerChildren() {
  std::map<std::thread::id, std::unique_ptr<CConverterChild>> ending;
  {
    std::lock_guard<std::mutex> guard(gChildrenLock);
    ending.swap(gChildren);
  }
}

// The SGML files of the folder: those named ".sgm", then those named
// ".sgml", each in the order found.
std::vector<std::wstring> vFindSgml(const std::wstring& folder) {
  std::vector<std::wstring> all, sgm, sgml;
  FileFind(folder + L"/*", all, true);
  for (std::wstring& path : all) {
    std::wstring name, extension;
    SplitPath(path.c_str(), nullptr, &name, &extension);
    extension = sToLower(extension);
    if (extension == L"sgm")
      sgm.push_back(std::move(path));
    else if (extension == L"sgml")
      sgml.push_back(std::move(path));
  }
  sgm.insert(sgm.end(), std::make_move_iterator(sgml.begin()), std::make_move_iterator(sgml.end()));
  return sgm;
}

}  // namespace pressel_sgml_input

void CFileSGML::SetConverterProgram(const std::wstring& path) {
  std::lock_guard<std::mutex> guard(pressel_sgml_input::gProgramLock);
  pressel_sgml_input::gsProgram = path;
  pressel_sgml_input::goProgramSet = true;
}

std::wstring CFileSGML::sGetConverterProgram() {
  std::lock_guard<std::mutex> guard(pressel_sgml_input::gProgramLock);
  if (!pressel_sgml_input::goProgramSet) {
    pressel_sgml_input::gsProgram = pressel_sgml_input::sDefaultProgram();
    pressel_sgml_input::goProgramSet = true;
  }
  return pressel_sgml_input::gsProgram;
}

void CFileSGML::ConvertInProcess(const std::wstring& input, const std::wstring& output, const std::wstring& catalog) {
  pressel_sgml_parser::ConvertFileToXml(input, output, catalog);
}

bool CFileSGML::oConvert(CFileSGML* item) {
  CMessage::CBlock block;
  return item->oConvert(block);
}

bool CFileSGML::oConvert(CMessage::CBlock& block) {
  std::wstring name, ext;
  SplitPath(mpsPath->c_str(), nullptr, &name, &ext);
  block.Init(rCGetMsgInst(), pressel_msg::kPreProcessConvertSGMLFile, name + L"." + ext, nullptr);
  CheckPubDllStop();
  const std::wstring output = gmsPathOut + L"/" + name + L".xml";
  std::error_code ignored;  // a failure to delete shows when the new file is written
  std::filesystem::remove(sUtf16ToUtf8(output), ignored);
  const std::wstring program = pressel_sgml_input::oUsesChildren ? sGetConverterProgram() : std::wstring();
  if (program.empty())
    ConvertInProcess(*mpsPath, output, gmsCatalog);
  else
    pressel_sgml_input::rWorkerChild(program).Convert(*mpsPath, output, gmsCatalog);
  return true;
}

void CFileSGML::ConvertFiles(const std::vector<std::wstring>& paths, DWORD uCores) {
  rCGetMsgInst().Write(MSG_INFO, pressel_msg::kNumberSGMLFiles, std::to_wstring(paths.size()));
  std::vector<CFileSGML*> items;
  for (const std::wstring& path : paths) items.push_back(new CFileSGML(&path));
  const DWORD processors = uGetNumberOfProcessors() == 0 ? 1 : uGetNumberOfProcessors();
  const DWORD limit = std::min(uCores, processors);
  pressel_sgml_input::oUsesChildren = limit > 1 && items.size() > 1;
  try {
    CThreadPool<CFileSGML> pool(items);
    pool.SetNextListener(&rCGetMsgInst());
    pool.SetMaxThreads(limit);
    pool.Run(&CFileSGML::oConvert);
  } catch (...) {
    pressel_sgml_input::EndWorkerChildren();
    for (CFileSGML* item : items) delete item;
    pressel_sgml_input::oUsesChildren = false;
    throw;
  }
  pressel_sgml_input::EndWorkerChildren();
  for (CFileSGML* item : items) delete item;
  pressel_sgml_input::oUsesChildren = false;
}

bool oHasSgmlInput(const std::wstring& inputFolder) { return !pressel_sgml_input::vFindSgml(inputFolder).empty(); }

bool ConvertSgmlInput(const std::wstring& inputFolder, const std::wstring& outputFolder, const std::wstring& catalog,
                      HWND window, DWORD uCores) {
  const std::vector<std::wstring> found = pressel_sgml_input::vFindSgml(inputFolder);
  if (found.empty()) return false;
  rCGetMsgInst().Write(MSG_STEP, pressel_msg::kPreProcessConvertSGMLFiles);
  // One input per output name: the first collected wins.
  std::vector<std::wstring> paths;
  std::map<std::wstring, std::wstring> byOutput;
  for (const std::wstring& path : found) {
    std::wstring name, ext;
    SplitPath(path.c_str(), nullptr, &name, &ext);
    auto [it, inserted] = byOutput.emplace(name, path);
    if (inserted)
      paths.push_back(path);
    else
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kSgmlSameOutputName, path, it->second);
  }
  CMessageListenerProgress progress(20, nullptr, window);
  rCGetMsgInst().AddListener(&progress);
  CFileSGML::gmsPathOut = outputFolder;
  CFileSGML::gmsCatalog = catalog;
  try {
    CFileSGML::ConvertFiles(paths, uCores);
  } catch (...) {
    rCGetMsgInst().RemoveListener(&progress);
    CFileSGML::gmsPathOut.clear();
    CFileSGML::gmsCatalog.clear();
    throw;
  }
  rCGetMsgInst().RemoveListener(&progress);
  CFileSGML::gmsPathOut.clear();
  CFileSGML::gmsCatalog.clear();
  return true;
}
