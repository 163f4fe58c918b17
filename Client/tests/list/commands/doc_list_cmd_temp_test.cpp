// The list commands of temporary versions on a real documents list against
// the sample server: loading the temporary version over the working copy
// after the question, and checking it in as a version.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "doc_list_cmd_fixture.h"
#include "../../operations/sample_server_access.h"
#include "quillon/base/message_ids.h"
#include "quillon/cache/project_folders.h"

namespace {

constexpr int kCheckedOutFile = 1001;  // checked out by "author" in the sample
const std::string kTemporaryContent = "<dmodule>temporary</dmodule>";

class DocListCmdTempTest : public cmdtest::CDocListCmdTest {
 protected:
  // The file keeps a temporary version on the server; the working copy
  // holds "mine". The list names a version by its row id and the server's
  // file calls by the file id: the row gets one number for both.
  void SetUp() override {
    CDocListCmdTest::SetUp();
    if (HasFatalFailure()) return;
    RunSql("UPDATE files SET id = file_id, temporary_version = 1 WHERE file_id = 1001");
    Fill();
    Mark({kCheckedOutFile});
    CDocumAction row;
    static_cast<CDocum&>(row) = *vMarked().front();
    std::wstring storage = row.rsGetStoragePath();
    std::replace(storage.begin(), storage.end(), L'\\', L'/');
    const std::filesystem::path temporary = mFolder.rPath() / "Files" / std::filesystem::path(storage);
    std::filesystem::create_directories(temporary.parent_path());
    std::ofstream(temporary, std::ios::binary) << kTemporaryContent;
    mWorkingCopy = row.sGetCachePath(eCacheCopy::kWorking, sGetProjectFolder());
    std::filesystem::create_directories(mWorkingCopy.parent_path());
    std::ofstream(mWorkingCopy, std::ios::binary) << "mine";
  }
  std::filesystem::path mWorkingCopy;
};

TEST_F(DocListCmdTempTest, LoadingTheTemporaryVersionAsksFirst) {
  struct SCase {
    int iAnswer;
    std::string sWorkingCopy;
  };
  for (const SCase& c : {SCase{IDNO, "mine"}, SCase{IDYES, kTemporaryContent}}) {
    dialogtest::rAnswers() = {c.iAnswer};
    CDocumListCmd(mpList).LoadTemporaryVersion();
    EXPECT_EQ(vBoxes(), std::vector<std::wstring>{dialogtest::sMessage(quillon_msg::kWantGetTemporaryCheckedFile)});
    EXPECT_EQ(optest::sFileContent(mWorkingCopy), c.sWorkingCopy) << c.iAnswer;
  }
}

TEST_F(DocListCmdTempTest, CheckingInTheServerVersionEndsTheCheckOut) {
  const std::string before = vQuery("SELECT count(*) FROM files WHERE file_id = 1001").front();
  CDocumListCmd(mpList).CheckInTempServerVersion();
  EXPECT_TRUE(vBoxes().empty());
  EXPECT_EQ(vQuery("SELECT count(*) FROM files WHERE file_id = 1001 AND (checked_out_by IS NOT NULL OR temporary_version)"),
            std::vector<std::string>{"0"});
  // The version count went up by one and the new issue holds the temporary content.
  EXPECT_EQ(vQuery("SELECT count(*) - " + before + " FROM files WHERE file_id = 1001"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(optest::sNewestContent(mFolder.rPath(), 1001), kTemporaryContent);
}

}  // namespace
