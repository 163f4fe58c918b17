// The book and modules the publishing library writes for its FrameMaker
// sample job (tests/data/book, see its README), imported in the process
// and through fdk-host.
#include <gtest/gtest.h>
#include <fcntl.h>

#include "book/book_test_support.h"
#include "fdk/client.h"
#include "fdk/host_api.h"
#include "host_test.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Names without an extension: ".fxml" gives the module that is read and ".fm" the document that is
// saved. The second one is the module that the bad input test damages.
const char* const kModules[] = {"DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US", "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US",
                                "DMC-SAMPLE-A-00-00-00-00A-941A-D_001-00_EN-US"};

// Keeps the book builder's model as it stands when the passes begin.
class CModelProbe : public CConvHandler {
 public:
  // Holds only a reference, so the builder has to live at least as long as the probe.
  explicit CModelProbe(const CBookBuildHandler& builder) : mrBuilder(builder) {}
  bool oWantsPass1() const override { return true; }
  // Stores the model as text, so whatever the passes change in the builder later does not reach
  // the lines compared.
  void BeginPass1(FdkObj) override {
    mvModel = vDumpModel(mrBuilder);
    msFlags = sFlags(mrBuilder);
  }
  std::vector<std::string> mvModel;
  std::string msFlags;

 private:
  const CBookBuildHandler& mrBuilder;
};

// The stages of passes 1 and 2 over the sample book: no lists, no title
// or front pages, so only its three chapters get their dots.
const std::string kPasses = kBanner + "Kapitel und Seiten nummerieren, Verzeichnisse erzeugen...\n *** Buch aktualisieren...\n" +
                            kBanner + "Kapitel\x9f" "berschriften erg\x8a" "nzen, Formatierungen aus Vorlagen \x9f" "bernehmen...\n"
                            "... *** Buch aktualisieren...\n";

class PublishedBook : public CHostTest {
 protected:
  // Works on a copy of the sample, because the import writes its documents beside the book and one
  // test overwrites the input files.
  void SetUp() override {
    CHostTest::SetUp();
    fs::copy(std::string(ZERAN_TEST_DATA) + "/book", mTemp.Path(), fs::copy_options::recursive);
    PutFile(mTemp / "app/rules.txt", "#SGMLPLUS-READ-WRITE-START\n#SGMLPLUS-READ-WRITE-END\n");
  }
  // Checks the saved modules as text. The first check is needed for the second to mean anything:
  // an absent or empty file has no "<pi>" either.
  void ExpectNoFmInstructionConverted() {
    for (const char* module : kModules) {
      const std::string saved = GetFile(mTemp / (std::string(module) + ".fm"));
      EXPECT_NE(saved.find("<fdk-document>"), std::string::npos) << module;
      EXPECT_EQ(saved.find("<pi>"), std::string::npos) << module << ": " << saved;
    }
  }
  CTempFolder mTemp;
};


TEST_F(PublishedBook, ImportFillsTheModel) {
  // The application is set before ClientInitialize, and the handler chain is used only after it.
  F_ApiClientInit();
  FdkSetApplication(mTemp / "app/rules.txt", mTemp / "app/s1000d.dtd");
  ClientInitialize(1);
  // Relies on the builder being the second handler in the chain. If that order changes, the cast
  // gives null and the test stops at the next line.
  auto* builder = dynamic_cast<CBookBuildHandler*>(gpConvHandlerChain->pFirst()->pNext());
  ASSERT_NE(builder, nullptr);
  auto probe = std::make_unique<CModelProbe>(*builder);
  // Taken before the move below, which hands the probe to the chain and leaves the unique_ptr
  // empty.
  CModelProbe* model = probe.get();
  gpConvHandlerChain->AddHandler(std::move(probe));

  ASSERT_TRUE(oFdkImport(mTemp / "Publisher_TOC.book"));
  EXPECT_EQ(model->msFlags, "sys=0 pub=1 up=0 low=1 dbg=0 s1000d=1 dtd=S1000D lang=en en=1 level=-1");
  // Modules are numbered through the whole book, 1 to 3, although there are only two chapters; the
  // variables follow at the end.
  const std::vector<std::string> expected = {
      "chapter 1 0 [Description and operation] 2/11/ 2/0/ 2/0",
      "chapter 2 0 [Maintenance] 3/-1/ 1/-1/ 2/0",
      "module 1 0  001 new --",
      "module 2 0  001 new --",
      "module 3 0  001 new --",
      "variable [Title]=[Sample publication]",
      "variable [Modelic]=[SAMPLE]",
      "variable [Issuer]=[00000]",
      "variable [Number]=[00002]",
      "variable [IssNo]=[001]",
  };
  EXPECT_EQ(model->mvModel, expected);
  // The templates are looked for in the folder that holds the application's rules and DTD.
  EXPECT_EQ(builder->msTemplateFolder, mTemp / "app/");
  // rfind with position 0 matches only at the start, so no recorded call may begin with "convert
  // 14 Fm".
  for (const std::string& call : vCalls("convert 14")) EXPECT_NE(call.rfind("convert 14 Fm", 0), 0u) << call;
  ExpectNoFmInstructionConverted();
  EXPECT_EQ(sFdkConsoleText(), kBanner + "Daten einlesen...\n...\n *** Daten erfolgreich eingelesen\n" + kPasses + kBanner +
                                   "Konvertierung beendet\n");
}

// The same import in a process of its own. The model cannot be looked into from here, so the exit
// code, both output streams and the saved files have to tell.
TEST_F(PublishedBook, ImportThroughFdkHost) {
  const std::string out = mTemp / "out.txt", err = mTemp / "err.txt";
  int code = iRunProgram({FDK_HOST, QUILLONFM_PLUGIN, "--rules", mTemp / "app/rules.txt", "--dtd",
                          mTemp / "app/s1000d.dtd", "--import", mTemp / "Publisher_TOC.book"},
                         out, err);
  ASSERT_EQ(code, 0) << GetFile(err);
  EXPECT_EQ(GetFile(out), kBanner + "Daten einlesen...\n...\n *** Daten erfolgreich eingelesen\n" + kPasses + kBanner +
                                "Konvertierung beendet\n");
  EXPECT_EQ(GetFile(err), "");
  ExpectNoFmInstructionConverted();
  // A sentence from the second module, to show that its text arrived and not just an empty
  // document.
  EXPECT_NE(GetFile(mTemp / (std::string(kModules[1]) + ".fm")).find("<s>Loosen the four screws"), std::string::npos);
}

// Bad input through fdk-host: the console says which file failed and why
// (in English, as the book is marked English; in German before the mark),
// the exit code is 1, and neither a component file nor the dump is left.
TEST_F(PublishedBook, BadInputThroughFdkHostSaysWhyAndWritesNothing) {
  // Both originals are read before the loop, since each case overwrites them on disk.
  const std::string book = GetFile(mTemp / "Publisher_TOC.book");
  const std::string second = std::string(kModules[1]) + ".fxml";
  const std::string secondText = GetFile(mTemp / second);
  // pcConsole is only a part of the expected output, because the full message can hold the
  // temporary folder's path or a line number.
  struct SCase {
    const char* pcName;
    std::string sBook, sSecond;
    const char* pcConsole;
  };
  const SCase cases[] = {
      {"cut-off component", book, secondText.substr(0, secondText.size() / 2),
       " *** ERROR: The data could not be read: the file 'DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.fxml': it is "
       "cut off or malformed at line "},
      {"empty component", book, "", "it is empty. Nothing was converted.\n"},
      {"missing component", book, "\x01missing", "it cannot be opened (No such file or directory)"},
      {"book cut before its language", book.substr(0, book.find("<?Fm Quillon-Language")), secondText,
       " *** FEHLER: Die Daten konnten nicht eingelesen werden: die Datei '"},
  };
  // Book and second module are both written anew each time, so the damage done by one case does
  // not reach the next.
  for (const SCase& c : cases) {
    PutFile(mTemp / "Publisher_TOC.book", c.sBook);
    // An empty string already stands for an empty file, so a removed file needs a mark of its own.
    if (c.sSecond == "\x01missing")
      fs::remove(mTemp / second);
    else
      PutFile(mTemp / second, c.sSecond);
    // Clears documents from an earlier run; otherwise the check at the end of the loop could find
    // an old file.
    for (const char* module : kModules) fs::remove(mTemp / (std::string(module) + ".fm"));
    const std::string out = mTemp / "out.txt", err = mTemp / "err.txt", dump = mTemp / "dump.txt";
    const int code = iRunProgram({FDK_HOST, QUILLONFM_PLUGIN, "--rules", mTemp / "app/rules.txt", "--dtd",
                                  mTemp / "app/s1000d.dtd", "--import", mTemp / "Publisher_TOC.book", "--dump-book", dump},
                                 out, err);
    EXPECT_EQ(code, 1) << c.pcName;
    const std::string console = GetFile(out);
    EXPECT_NE(console.find(c.pcConsole), std::string::npos) << c.pcName << ": " << console;
    // The word from the success message must not appear, even beside an error.
    EXPECT_EQ(console.find("erfolgreich"), std::string::npos) << c.pcName;
    EXPECT_NE(GetFile(err).find("failed: '"), std::string::npos) << c.pcName << ": " << GetFile(err);
    EXPECT_FALSE(fs::exists(dump)) << c.pcName;
    for (const char* module : kModules)
      EXPECT_FALSE(fs::exists(mTemp / (std::string(module) + ".fm"))) << c.pcName << ": " << module;
  }
}

}  // namespace
