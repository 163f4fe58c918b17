// What a check-in may store, through our client stubs against the program:
// an existing file only from the session that holds its check-out, however
// the file is named; names the store cannot hold are refused before
// anything is written, and a failed move of the content leaves no row.
#include "dev_server_fixture.h"

#include "fundel/convert.h"
#include "rpcmain/free.h"

#include <algorithm>
#include <fstream>

namespace devtest {
namespace {

constexpr const wchar_t* kCheckedOutName = L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";  // 1001, the author's
constexpr const wchar_t* kFreeName = L"DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML";        // 1102, nobody's

class CheckInRulesTest : public CBothUsersTest {
 protected:
  // Begins, uploads the content and commits; false with the server's text.
  bool oCheckIn(std::int32_t user, std::int32_t existingId, const std::wstring& name, const std::string& content,
                std::wstring& error, std::int32_t language = 2) {
    SCheckInFile file{Session(user, kSample, language), true, 0, const_cast<wchar_t*>(name.c_str()), nullptr, 1,
                      existingId, -1, nullptr};
    SContextHandle handle{};
    wchar_t* path = nullptr;
    wchar_t* text = nullptr;
    if (!ZERAN_CheckInBegin(&handle, &file, 1033, &path, &text)) {
      error = sTake(text);
      return false;
    }
    std::wstring upload = sTake(path).substr(3);  // below the data folder
    std::replace(upload.begin(), upload.end(), L'\\', L'/');
    std::ofstream(mFolder.rPath() / std::filesystem::path(upload)) << content;
    SCheckInResult result{};
    const bool stored = ZERAN_CheckInEnd(&handle, true, false, &result, &text);
    RpcFreeValue(result.mpIds);
    error = stored ? std::wstring() : sTake(text);
    return stored;
  }
};

TEST_F(CheckInRulesTest, AnExistingFileIsCheckedInOnlyByTheHolderOfItsCheckOut) {
  const std::int64_t rowOf1001 = iQuery("SELECT id FROM files WHERE file_id = 1001 AND kind = 0");
  std::wstring lower(kCheckedOutName);
  std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
  struct SCase {
    const char* pcWay;
    std::int32_t iUser, iId;
    std::wstring sName;
  };
  const SCase cases[] = {
      {"another user by the file id", kAdmin, 1001, L"other.xml"},
      {"another user by a row id", kAdmin, static_cast<std::int32_t>(rowOf1001), L"other.xml"},
      {"another user by the name alone", kAdmin, 0, kCheckedOutName},
      {"another user by the name in another case", kAdmin, 0, lower},
      {"another user by id and name", kAdmin, 1001, kCheckedOutName},
      {"a file nobody checked out, by id", kAuthor, 1102, kFreeName},
      {"a file nobody checked out, by name", kAuthor, 0, kFreeName},
  };
  const std::int64_t rows = iQuery("SELECT count(*) FROM files");
  for (const SCase& test : cases) {
    std::wstring error;
    EXPECT_FALSE(oCheckIn(test.iUser, test.iId, test.sName, "<dmodule>foreign</dmodule>", error)) << test.pcWay;
    EXPECT_NE(error.find(L"is not checked out by you; it was not checked in."), std::wstring::npos)
        << test.pcWay << ": " << sEncodeUTF8(error);
  }
  EXPECT_EQ(iQuery("SELECT count(*) FROM files"), rows);
  EXPECT_EQ(iQuery("SELECT checked_out_by FROM files WHERE file_id = 1001"), kAuthor);
  std::wstring error;
  EXPECT_FALSE(oCheckIn(kAdmin, 1001, kCheckedOutName, "x", error, 1));
  EXPECT_EQ(error, std::wstring(L"Die Datei \"") + kCheckedOutName +
                       L"\" ist nicht von Ihnen ausgecheckt; sie wurde nicht eingecheckt.");

  // The holder checks it in: a new issue, and the check-out is given back.
  ASSERT_TRUE(oCheckIn(kAuthor, 1001, kCheckedOutName, "<dmodule>the author's</dmodule>", error)) << sEncodeUTF8(error);
  EXPECT_EQ(iQuery("SELECT count(*) FROM files WHERE file_id = 1001"), 2);
  EXPECT_EQ(iQuery("SELECT count(*) FROM files WHERE file_id = 1001 AND checked_out_by IS NOT NULL"), 0);
  // A new file by a new name needs no check-out.
  EXPECT_TRUE(oCheckIn(kAuthor, 0, L"DMC-NEW.XML", "<dmodule/>", error)) << sEncodeUTF8(error);
}

TEST_F(CheckInRulesTest, NamesTheStoreCannotHoldAreRefusedBeforeAnyRow) {
  const std::wstring stem259(255, L'a');
  const std::wstring tooLong = stem259 + L".xml";  // 259: no room for the row id
  const std::wstring cases[] = {tooLong,
                                std::wstring(300, L'b') + L".xml",
                                std::wstring(100000, L'c') + L".xml",
                                L"tab\there.xml",
                                L"line\nbreak.xml",
                                L"evil\u202Elmx.exe",
                                L"isolate\u2066.xml",
                                L"CON.xml",
                                L"sub\\nul",
                                L"com7.txt",
                                L"LPT1"};
  const std::int64_t rows = iQuery("SELECT count(*) FROM files");
  for (const std::wstring& name : cases) {
    SCheckInFile file{Session(kAuthor), true, 0, const_cast<wchar_t*>(name.c_str()), nullptr, 1, 0, -1, nullptr};
    SContextHandle handle{};
    wchar_t* path = nullptr;
    wchar_t* error = nullptr;
    EXPECT_FALSE(ZERAN_CheckInBegin(&handle, &file, 1033, &path, &error)) << sEncodeUTF8(name.substr(0, 40));
    const std::wstring text = sTake(error);
    EXPECT_EQ(text.rfind(L"The file name \"", 0), 0u) << sEncodeUTF8(text.substr(0, 60));
    EXPECT_LT(text.size(), 130u);  // the name is cut and its controls shown as "?"
    EXPECT_EQ(text.find_first_of(L"\t\n\u202E\u2066"), std::wstring::npos);
    std::free(path);
  }
  EXPECT_EQ(iQuery("SELECT count(*) FROM files"), rows);
  // Just within the limit: 255 bytes with "_<row id>".
  std::wstring error;
  EXPECT_TRUE(oCheckIn(kAuthor, 0, std::wstring(240, L'd') + L".xml", "<dmodule/>", error)) << sEncodeUTF8(error);
  EXPECT_TRUE(oCheckIn(kAuthor, 0, L"\u00fcbersicht_com10_con.xml", "<dmodule/>", error)) << sEncodeUTF8(error);
}

TEST_F(CheckInRulesTest, AContentThatCannotBeMovedLeavesNoRowAndIsLogged) {
  // The place of the next row's content is taken by a folder that holds a file.
  const std::int64_t next = iQuery("SELECT max(id) + 1 FROM files");
  const auto taken = mFolder.rPath() / "Files" / "1" / "Docs" / ("unmovable_" + std::to_string(next) + ".xml");
  std::filesystem::create_directories(taken);
  std::ofstream(taken / "in the way") << "x";
  const std::int64_t rows = iQuery("SELECT count(*) FROM files");
  std::wstring error;
  EXPECT_FALSE(oCheckIn(kAuthor, 0, L"unmovable.xml", "<dmodule/>", error));
  EXPECT_EQ(error, L"The file \"unmovable.xml\" could not be stored; nothing was checked in.");
  EXPECT_EQ(iQuery("SELECT count(*) FROM files"), rows);
  EXPECT_EQ(iQuery("SELECT count(*) FROM files WHERE name = 'unmovable.xml'"), 0);
  EXPECT_NE(mServer.sLog().find("check-in of \"unmovable.xml\" rolled back"), std::string::npos) << mServer.sLog();
}

}  // namespace
}  // namespace devtest
