// The unused inputs read beside the module parse: the warnings of the files
// still unused after it, in the list's order, as the read after the parse
// gives them.
#include <gtest/gtest.h>

#include <filesystem>

#include "fundel/convert.h"
#include "input/file_list.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "run/unreadable_inputs.h"
#include "temp_dir.h"

namespace unreadable_ahead_test {

class UnreadableAheadTest : public ::testing::Test {
 protected:
  UnreadableAheadTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    mRun.pCGetPubSetsNotConst()->SetBaseOut(sToWString(mDir.sPath("out")));
    std::filesystem::create_directories(mDir.sPath("out/__Tmp"));
    std::filesystem::create_directories(mDir.sPath("in"));
  }
  std::wstring Write(const std::string& name, bool readable) {
    return sToWString(mDir.sWrite("in/" + name, readable ? "<x><y/></x>" : "<x><y>"));
  }
  CFileHead* pHead(CFileList& list, const std::wstring& file) {
    for (CFileHead* head : list.rvGetFiles())
      if (head->rsGetFile() == file) return head;
    ADD_FAILURE() << "no head " << sToString(file);
    return nullptr;
  }
  // The texts of the warnings 39042 in their order.
  static std::vector<std::wstring> vWarnings(const CRecordingListener& listener) {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& event : listener.mvEvents)
      if (event.eType == MSG_WARN && event.uId == 39042) texts.push_back(event.sText);
    return texts;
  }

  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
};

TEST_F(UnreadableAheadTest, WarnsOfTheFilesStillUnusedInTheListsOrder) {
  for (const char* name : {"a.xml", "b.xml", "c.xml", "d.xml", "e.xml"}) Write(name, name[0] != 'b' && name[0] != 'd');
  Write("f.xml", false);
  struct SCase {
    bool meanwhile;  // d.xml taken into use and f.xml added between the start and Warn
    std::vector<std::wstring> warned;
  } cases[] = {{false, {L"b.xml", L"d.xml"}}, {true, {L"b.xml", L"f.xml"}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.meanwhile);
    CFileList list(mRun.pCGetPubSets());
    for (const char* name : {"a.xml", "b.xml", "c.xml", "d.xml", "e.xml"})
      list.AddFileHead(sToWString(mDir.sPath(std::string("in/") + name)));
    list.Analyse(nullptr, false);
    CRecordingListener listener;
    {
      pressel::steps::CUnreadableUnusedAhead unused(list);
      if (c.meanwhile) {
        pHead(list, L"d.xml")->SetUsed(true);
        list.AddFileHead(sToWString(mDir.sPath("in/f.xml")));
      }
      unused.Warn();
    }
    const std::vector<std::wstring> warnings = vWarnings(listener);
    ASSERT_EQ(warnings.size(), c.warned.size());
    for (std::size_t i = 0; i < warnings.size(); ++i)
      EXPECT_NE(warnings[i].find(c.warned[i]), std::wstring::npos) << sToString(warnings[i]);
  }
}

}  // namespace unreadable_ahead_test
