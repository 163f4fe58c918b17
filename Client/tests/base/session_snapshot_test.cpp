// The session a worker reads: the values of its start, whatever the
// user-interface thread writes meanwhile, passed on to the workers it starts.
#include <gtest/gtest.h>

#include <future>
#include <utility>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"

namespace {

// What a worker saw of the session, read when the test lets it go on.
struct SSeen {
  SSessionContext mContext{};
  std::wstring msProject;
  std::int32_t miDocuments = 0;
  std::int32_t miDocLanguage = 0;
  std::int32_t miLabel = 0;
};

SSeen SeenNow() {
  return SSeen{rSession(), rOpenProject().msName, rUserRights().miDocuments, iDocLanguage(), rActiveLabel().miId};
}

// Waits for the test's go, tells what it reads of the session and, when
// given a second promise, starts a worker that tells its own reading there.
// Deletes itself, as the client's workers do.
class CReadingWorker final : public IRunnable {
 public:
  CReadingWorker(std::shared_future<void> go, std::promise<SSeen>* seen, std::promise<SSeen>* second = nullptr)
      : mGo(std::move(go)), mpSeen(seen), mpSecond(second) {}
  DWORD uRun() override {
    mGo.wait();
    mpSeen->set_value(SeenNow());
    if (mpSecond) StartWorkerThread(new CReadingWorker(mGo, mpSecond));
    delete this;
    return 0;
  }

 private:
  std::shared_future<void> mGo;
  std::promise<SSeen>* mpSeen;
  std::promise<SSeen>* mpSecond;
};

class SessionSnapshot : public ::testing::Test {
 protected:
  void SetUp() override { SetGlobals(SSessionContext{7, 3, 2, 11}, L"Sample", 1, 4, 9); }
  void TearDown() override { SetGlobals(SSessionContext{}, L"", 0, 0, 0); }
  static void SetGlobals(const SSessionContext& context, const std::wstring& project, std::int32_t documents,
                         std::int32_t language, std::int32_t label) {
    gSession = context;
    gProject.msName = project;
    gUserRights.miDocuments = documents;
    giDocLanguage = language;
    gActiveLabel = SActiveLabel{label, L"Label", 0};
  }
};

void ExpectSeen(const SSeen& seen, const SSessionContext& context, const std::wstring& project,
                std::int32_t documents, std::int32_t language, std::int32_t label) {
  EXPECT_EQ(seen.mContext.miUserId, context.miUserId);
  EXPECT_EQ(seen.mContext.miProjectId, context.miProjectId);
  EXPECT_EQ(seen.mContext.miLanguage, context.miLanguage);
  EXPECT_EQ(seen.mContext.miClientVersionId, context.miClientVersionId);
  EXPECT_EQ(seen.msProject, project);
  EXPECT_EQ(seen.miDocuments, documents);
  EXPECT_EQ(seen.miDocLanguage, language);
  EXPECT_EQ(seen.miLabel, label);
}

TEST_F(SessionSnapshot, AWorkerAndTheOnesItStartsKeepTheSessionOfItsStart) {
  std::promise<void> go;
  std::promise<SSeen> first, second;
  StartWorkerThread(new CReadingWorker(go.get_future().share(), &first, &second));
  // A project switch on this thread after the start.
  SetGlobals(SSessionContext{7, 5, 1, 11}, L"Other", 6, 0, 0);
  go.set_value();
  ExpectSeen(first.get_future().get(), SSessionContext{7, 3, 2, 11}, L"Sample", 1, 4, 9);
  ExpectSeen(second.get_future().get(), SSessionContext{7, 3, 2, 11}, L"Sample", 1, 4, 9);
  // This thread reads the globals as it wrote them.
  ExpectSeen(SeenNow(), SSessionContext{7, 5, 1, 11}, L"Other", 6, 0, 0);
}

TEST_F(SessionSnapshot, ScopesNestAndGiveTheGlobalsBackAtTheEnd) {
  SSessionSnapshot outer = TakeSessionSnapshot();
  outer.mContext.miProjectId = 8;
  {
    const CSessionScope outerScope(outer);
    SSessionSnapshot inner = TakeSessionSnapshot();  // the outer scope's
    EXPECT_EQ(inner.mContext.miProjectId, 8);
    inner.mProject.msName = L"Inner";
    {
      const CSessionScope innerScope(inner);
      EXPECT_EQ(rOpenProject().msName, L"Inner");
    }
    EXPECT_EQ(rSession().miProjectId, 8);
    EXPECT_EQ(rOpenProject().msName, L"Sample");
  }
  EXPECT_EQ(&rSession(), &gSession);
  EXPECT_EQ(&rOpenProject(), &gProject);
}

}  // namespace
