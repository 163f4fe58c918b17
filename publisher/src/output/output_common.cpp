/*
 * Reports the failures of the module writers and puts their finished files in place. Writers fill
 * a file that does not yet have the target's name, and RenameOver gives it that name only after
 * the content was written without error. A failure on the temporary-file path therefore removes
 * the temporary file and leaves the old target's content alone.
 */
#include "output/output_common.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_proc.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_output {
// The bare throw raises the exception being handled again so that it can be sorted by type. With
// no exception in flight it would end the process through std::terminate.
void ReportOutputFailure(const std::wstring& prefix) {
  CMessage& hub = rCGetMsgInst();
  try {
    throw;
  } catch (const CVXAbort&) {
    // An abort was reported where it was raised.
  } catch (const CVXExceptionW& e) {
    hub.Write(MSG_MAJOR, pressel_msg::kFailureAt, prefix, e.sGetMsg(hub.eGetMsgLang()));
  } catch (const CXmlError& e) {
    hub.Write(MSG_MAJOR, pressel_msg::kFailureAt, prefix, e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText());
  }
}

// The process id separates processes and the thread hash separates threads. One thread gets the
// same name again for the same target, so its writes to one target must follow each other.
std::wstring sTempPathFor(const std::wstring& target) {
  return target + L"." + std::to_wstring(static_cast<unsigned long>(getpid())) + L"." +
         std::to_wstring(std::hash<std::thread::id>()(std::this_thread::get_id())) + L".tmp";
}

void RenameOver(const std::wstring& temp, const std::wstring& target) {
  if (!oMoveFileOver(temp, target)) {
    std::remove(sUtf16ToUtf8(temp).c_str());
    throw CVXExceptionW(fundel_msg::kFileCannotSaved, target.c_str(), nullptr, nullptr, nullptr);
  }
}

void WriteFileReplacing(const std::wstring& target, const std::string& bytes) {
  const std::wstring temp = sTempPathFor(target);
  {
    std::ofstream out(sUtf16ToUtf8(temp), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing comes before the test because buffered bytes may fail only when flushed. A failed
    // open shows up here too, since the stream keeps its error state.
    out.close();
    if (!out) {
      std::remove(sUtf16ToUtf8(temp).c_str());
      throw CVXExceptionW(fundel_msg::kFileCannotSaved, target.c_str(), nullptr, nullptr, nullptr);
    }
  }
  RenameOver(temp, target);
}

void SaveReplacing(const CXmlDocument& document, const std::wstring& target) {
  // A file made without a name is named once it is whole: its inode is
  // made without the folder's lock, which the threads writing their modules
  // into one folder would queue for.
  const ENamelessReplace replaced = eReplaceByNamelessFile(target, [&](int fd) {
    try {
      return document.oWriteTo(fd);
    } catch (const CXmlError&) {
      throw CXmlError(XML_E_FILE, L"The file cannot be written: " + target);
    }
  });
  if (replaced == ENamelessReplace::eDone) return;
  if (replaced == ENamelessReplace::eFailed) throw CVXExceptionW(fundel_msg::kFileCannotSaved, target.c_str(), nullptr, nullptr, nullptr);
  // Reached for results other than done or failed: the document is then saved under a temporary
  // name.
  const std::wstring temp = sTempPathFor(target);
  try {
    document.save(temp);
  } catch (...) {
    std::remove(sUtf16ToUtf8(temp).c_str());
    throw;
  }
  RenameOver(temp, target);
}

std::vector<std::vector<CTagItem*>> vSeqListItems(const autovector<CTagSeqList*>& lists) {
  std::vector<std::vector<CTagItem*>> items;
  for (const CTagSeqList* list : lists) {
    // Each list gets its entry even when it has no items, so positions match: lists of 2, 0 and 1
    // items give three vectors of those sizes. The pointers stay owned by the lists.
    std::vector<CTagItem*>& own = items.emplace_back();
    for (const std::unique_ptr<CTagItem>& item : list->rvGetItems()) own.push_back(item.get());
  }
  return items;
}

std::wstring sWorkPath(CPubMainBase* run, std::initializer_list<std::wstring> parts) {
  std::wstring path = run != nullptr ? run->rsGetPathWork() : std::wstring();
  for (const std::wstring& part : parts) path += L"/" + part;
  return path;
}
}  // namespace pressel_output

