// Check Out (document action 5) of a file that is checked out already, as a
// list that has not shown the check-out yet asks for it: the holder is told
// that it is his, another user that it is another's; nothing changes.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

namespace devtest {
namespace {

class CheckOutTest : public CBothUsersTest {
 protected:
  // Check Out of the sample's 1001 (the author's) for the user; false with the text.
  bool oCheckOut(std::int32_t user, std::int32_t language, std::wstring& text) {
    SDocActionRequest request{5, 1001, 0, 0, false, true, false, nullptr, const_cast<wchar_t*>(L"host"), nullptr, 0, nullptr};
    const SSessionContext session = Session(user, kSample, language);
    SIntPairList* pairs = nullptr;
    SDocActionResult result{};
    wchar_t* error = nullptr;
    const bool done = ZERAN_DocumentAction(&session, &request, &pairs, &result, &error);
    RpcFreeValue(pairs);
    RpcFreeValue(result.mpTexts);
    text = sTake(error);
    return done;
  }
};

TEST_F(CheckOutTest, AFileCheckedOutAlreadyNamesWhoseItIs) {
  struct SCase {
    std::int32_t iUser, iLanguage;
    const wchar_t* pcText;
  };
  const SCase cases[] = {
      {kAuthor, 2, L"The file is checked out by you already."},
      {kAuthor, 1, L"Die Datei ist bereits von Ihnen ausgecheckt."},
      {kAdmin, 2, L"The file is checked out by another user or deactivated."},
  };
  for (const SCase& test : cases) {
    std::wstring text;
    EXPECT_FALSE(oCheckOut(test.iUser, test.iLanguage, text));
    EXPECT_EQ(text, test.pcText);
  }
  EXPECT_EQ(iQuery("SELECT checked_out_by FROM files WHERE file_id = 1001"), kAuthor);
}

}  // namespace
}  // namespace devtest
