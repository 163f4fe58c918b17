// The business-rules documents freed on threads of their own: the process
// waits for them, and a process forked meanwhile ends without waiting for
// threads it does not have.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "brex/brex_document_free.h"

namespace brex_document_free_test {

// A tree large enough that its freeing still runs when the fork follows.
CXmlDocument LargeDocument() {
  std::wstring text = L"<dmodule>";
  for (int i = 0; i < 20000; ++i) text += L"<para id=\"p" + std::to_wstring(i) + L"\">text <b>bold</b></para>";
  text += L"</dmodule>";
  CXmlDocument document = CXmlDocument::create();
  EXPECT_TRUE(document.loadXML(text));
  return document;
}

// The child's status, or -1 when it did not end within the time (it is
// killed then).
int iStatusWithin(pid_t child, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST(BrexDocumentFree, AForkedProcessWaitsOnlyForItsOwnDocuments) {
  for (int round = 0; round < 3; ++round) {
    pressel_brex::FreeOnThread(LargeDocument());
    pressel_brex::FreeOnThread(LargeDocument());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child waits for its own documents only (as at its end), and
    // allocates nothing: a parent's thread may hold the allocator's lock.
    if (child == 0) {
      pressel_brex::WaitForFreedDocuments();
      _exit(0);
    }
    const int status = iStatusWithin(child, std::chrono::seconds(30));
    ASSERT_NE(status, -1) << "the forked process waited for its parent's threads";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    pressel_brex::WaitForFreedDocuments();
  }
}

}  // namespace brex_document_free_test
