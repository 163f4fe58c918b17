/*
 * Queues pages and writes them to files on a few threads, or on the caller's thread when there are
 * no writers. Add appends a page and starts at most one thread, each writer claims the next page
 * through muNext, and Finish joins them before reporting failures. The lock guards the queue,
 * muNext and the closed flag, but not the thread list, so Add and Finish belong on one thread.
 */
#include "toc/placeholder_pages.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "fundel/message_ids.h"
#include "pressel/messages.h"
#include "win/utf8.h"

namespace pressel_toc {
bool oWritePageFile(const std::wstring& path, const std::string& text) {
  std::FILE* file = std::fopen(sUtf16ToUtf8(path).c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing comes first so the file is closed even after a short write; its result counts because
  // buffered bytes may fail only then.
  return std::fclose(file) == 0 && written;
}

CPlaceholderPages::CPlaceholderPages(std::size_t writers) : muWriters(writers) {}

CPlaceholderPages::~CPlaceholderPages() { Join(); }

void CPlaceholderPages::Add(std::wstring path, std::string text) {
  {
    std::lock_guard<std::mutex> guard(mLock);
    mvPages.push_back(std::make_unique<SPage>(SPage{std::move(path), std::move(text)}));
  }
  if (muWriters == 0) return WriteLeft();
  mGiven.notify_one();
  if (mvThreads.size() >= muWriters) return;
  try {
    mvThreads.emplace_back([this] { Write(); });
  } catch (const std::system_error&) {
    // No thread more: those started write on; without any, the caller does.
    muWriters = mvThreads.size();
    if (muWriters == 0) WriteLeft();
  }
}

void CPlaceholderPages::WriteLeft() {
  std::lock_guard<std::mutex> guard(mLock);
  for (; muNext < mvPages.size(); ++muNext) {
    SPage& page = *mvPages[muNext];
    page.oWritten = oWritePageFile(page.sPath, page.sText);
  }
}

void CPlaceholderPages::Write() {
  std::unique_lock<std::mutex> guard(mLock);
  for (;;) {
    // Closing does not stop a writer while pages remain unclaimed.
    mGiven.wait(guard, [this] { return moClosed || muNext < mvPages.size(); });
    if (muNext >= mvPages.size()) return;  // closed, none left
    // Pages are held by pointer, so this reference survives the vector growing while the lock is
    // released for the write.
    SPage& page = *mvPages[muNext++];
    guard.unlock();
    const bool written = oWritePageFile(page.sPath, page.sText);
    guard.lock();
    page.oWritten = written;
  }
}

void CPlaceholderPages::Join() {
  {
    std::lock_guard<std::mutex> guard(mLock);
    moClosed = true;
  }
  mGiven.notify_all();
  for (std::thread& thread : mvThreads) thread.join();
  mvThreads.clear();
}

void CPlaceholderPages::Finish() {
  // After the join no writer touches the pages, so they are read without the lock.
  Join();
  muWriters = 0;
  for (const std::unique_ptr<SPage>& page : mvPages)
    if (!page->oWritten) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, page->sPath);
  mvPages.clear();
  muNext = 0;
}
}  // namespace pressel_toc

template <>
std::atomic<pressel_toc::CPlaceholderPages*> CPublishedSlot<pressel_toc::CPlaceholderPages>::gpObject{nullptr};
