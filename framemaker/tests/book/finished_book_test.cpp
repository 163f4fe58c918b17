// End to end: the publishing library's FrameMaker sample job writes a book
// with title and front pages, generated lists and a version list (our own
// contents list and module style sheet, tests/data/e2e); fdk-host imports
// it with templates of our own beside the application's DTD, and the
// finished book and the console are compared with golden files.
#include <gtest/gtest.h>
#include <fcntl.h>

#include "fdk/host_api.h"
#include "host_test.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Every occurrence of the temporary folder as "<tmp>".
std::string sWithoutFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
    text.replace(at, folder.size(), "<tmp>");
  return text;
}

class FinishedBook : public CHostTest {
 protected:
  // A template: a paragraph format, the master page the plug-in looks
  // for, and for the version list its table of a header and one row.
  void WriteTemplate(const std::string& name, bool table) {
    const std::string path = mTemp / ("app/" + name);
    FdkObj document = uFdkNewDocument(path);
    uFdkNewNamedObjectIn(document, kFdkTypeParagraphFormat, "Heading " + name);
    uFdkAppendMasterPage(document, "Erste Seite Rechts");
    if (table) {
      FdkObj made = uFdkAppendTable(document, 2, 4);
      const char* names[] = {"No", "Title", "Issue", "Date"};
      int i = 0;
      for (FdkObj cell : vFdkChain(uFdkGetId(uFdkGetId(made, kFdkPropFirstRow), kFdkPropFirstCell), kFdkPropNextCell))
        FdkAppendObjectText(cell, {kFdkTextString, names[i++]});
    }
    ASSERT_NE(uFdkSave(document, path, vFdkGetSaveDefaultParams(), nullptr), 0u);
    iFdkClose(document, 1);
  }
  CTempFolder mTemp;
};

TEST_F(FinishedBook, SampleJobToFinishedBook) {
  const std::string config = mTemp / "config";
  // The publishing library's default configuration with the sample's jobs beside it.
  fs::copy(PRESSEL_CONFIG, config, fs::copy_options::recursive);
  fs::copy(PRESSEL_SAMPLE, config, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string data = std::string(ZERAN_TEST_DATA) + "/e2e/";
  fs::copy_file(data + "PMC-SAMPLE-00000-00002.xml", config + "/fmjob/Toc/PMC-SAMPLE-00000-00002.xml",
                fs::copy_options::overwrite_existing);
  fs::copy_file(data + "fm.xsl", config + "/css/fm.xsl", fs::copy_options::overwrite_existing);
  ASSERT_EQ(iRunProgram({PRESSEL_RUN, "--lang", "en", "--config", config, config + "/fmjob"}, mTemp / "pressel.txt",
                        mTemp / "pressel-err.txt"),
            0)
      << GetFile(mTemp / "pressel.txt");

  fs::create_directories(mTemp / "app");
  PutFile(mTemp / "app/rules.txt", "#SGMLPLUS-READ-WRITE-START\n#SGMLPLUS-READ-WRITE-END\n");
  PutFile(mTemp / "app/s1000d.dtd", "");
  for (const char* name : {"Titel.fm", "Front.fm", "IVZ.fm", "AVZ.fm", "TVZ.fm", "IDX.fm"}) WriteTemplate(name, false);
  WriteTemplate("VVZ.fm", true);

  const std::string book = config + "/fmjob/FMOut/Publisher_TOC.book";
  const std::string out = mTemp / "out.txt", err = mTemp / "err.txt", dump = mTemp / "dump.txt";
  ASSERT_EQ(iRunProgram({FDK_HOST, QUILLONFM_PLUGIN, "--rules", mTemp / "app/rules.txt", "--dtd",
                         mTemp / "app/s1000d.dtd", "--import", book, "--dump-book", dump},
                        out, err),
            0)
      << GetFile(err);
  EXPECT_EQ(GetFile(err), "");
  EXPECT_TRUE(fs::exists(config + "/fmjob/FMOut/Publisher_TOCVVZ.fm")) << "the version list beside the book";
  EXPECT_EQ(GetFile(dump), GetFile(data + "finished_book.txt"));
  EXPECT_EQ(sWithoutFolder(GetFile(out), mTemp.Path()), GetFile(data + "finished_console.txt"));
}

}  // namespace
