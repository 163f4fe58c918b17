// Hand-made modules parsed, checked and written byte for byte against
// golden files; every written module also parses with xmllint.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "library/message_ids.h"
#include "module/mod_kept_document.h"
#include "output/output_fixture.h"

// POSIX leaves it to the program to declare this variable; it is passed on so that xmllint runs
// with the environment of the test.
extern char** environ;

namespace out_test {

// Run twice: the write starting from the tree kept from the parse, and with
// the budget of kept trees booked out from the working copy read back.
class ModWriteGoldenTest : public OutputTest, public ::testing::WithParamInterface<bool> {
 protected:
  // For the parameter false the whole budget is taken, which leaves no room for a tree to be kept,
  // and the write has to read the working copy. The flag remembers whether the booking worked.
  void SetUp() override {
    if (!GetParam()) ASSERT_TRUE(moBookedOut = pressel_mod::oBookKeptDocument(pressel_mod::kKeptDocumentsBudget));
  }
  // The budget outlives the test, so it must be given back, or later tests would run without kept
  // trees. Only a booking that succeeded is returned.
  void TearDown() override {
    if (moBookedOut) pressel_mod::ReturnKeptDocument(pressel_mod::kKeptDocumentsBudget);
  }
  bool moBookedOut = false;
  // True when xmllint reads the file without error.
  static bool oXmllintAccepts(const std::string& path) {
    // The argument list takes pointers to writable characters, hence strings instead of literals.
    // It must end with a null pointer.
    std::string program = "xmllint", noout = "--noout", nonet = "--nonet", file = path;
    char* argv[] = {program.data(), noout.data(), nonet.data(), file.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // Both conditions are needed: the exit code means something only if the program ended by
    // itself and was not killed by a signal. An xmllint that cannot be started counts as a refusal
    // too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Parses the fixture module (a probe when corrections are to be added,
  // else the factory's module), runs the checks and writes it.
  template <class TSetup>
  void WriteAndCompare(const std::string& file, eCreation kind, bool probe, TSetup setup) {
    SetKind(kind);
    const std::string text = sFixture("in/" + file);
    std::unique_ptr<CMod> module;
    if (probe) {
      module = pProbe(file, text);
    } else {
      bool parsed = false;
      module = pParsed(file, text, &parsed);
      EXPECT_TRUE(parsed);
    }
    ASSERT_TRUE(module);
    // Corrections must be recorded before the checks and the write, because the write applies them
    // and empties the list.
    setup(*module);
    CMessage::CBlock checks;
    module->oCheckIntern(checks);
    // The working copy as the parse left it, kept for the comparison with deleted modules after
    // the write.
    const std::string parsed = sWorkCopy(file);
    CRecordingListener listener;
    EXPECT_TRUE(CMod::oWrite(module.get()));
    EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kContentTagCouldNotChanged));
    EXPECT_TRUE(module->rvGetCorrections().empty());
    const std::string written = sWorkCopy(file);
    // Outside the viewer preview the write of a deleted module reports success but must leave the
    // working copy as it was.
    if (std::string(file).rfind("deleted", 0) == 0 && kind != CREA_PrvwIETD) {
      EXPECT_EQ(written, parsed);
    }
    // The last four characters, ".xml", are cut off and put back: deleted23.xml stays as it is,
    // and in the viewer preview becomes deleted23.ietd.xml. The parameter is not part of the name,
    // so both ways of writing must yield the same bytes.
    const std::string golden = std::string(file, 0, file.size() - 4) + (kind == CREA_PrvwIETD ? ".ietd" : "") + ".xml";
    if (std::getenv("ZERAN_WRITE_GOLDEN") != nullptr)
      std::ofstream(std::string(ZERAN_TEST_DATA) + "/output/golden/" + golden, std::ios::binary) << written;
    EXPECT_EQ(written, sFixture("golden/" + golden));
    EXPECT_TRUE(oXmllintAccepts(msWorkXml + "/" + file)) << file;
  }
};

const auto kNoSetup = [](CMod&) {};

TEST_P(ModWriteGoldenTest, IssueTwoModules) {
  for (const char* file : {"desc23_figure.xml", "proced23.xml", "ipc23.xml"}) {
    SCOPED_TRACE(file);
    WriteAndCompare(file, CREA_NEW, false, kNoSetup);
  }
}

TEST_P(ModWriteGoldenTest, IssueFourDescriptionWithWarningsAndMultimedia) {
  WriteAndCompare("desc41_warn.xml", CREA_NEW, false, kNoSetup);
}

// The order is essential. VX$90 comes into being with the second record and is then addressed by
// three more; the text of title/x is first "Added" and then replaced by "Added title".
TEST_P(ModWriteGoldenTest, CorrectionsOfAllFourKinds) {
  WriteAndCompare("corr23.xml", CREA_NEW, true, [](CMod& module) {
    // The cast holds because the argument true above makes WriteAndCompare create a probe.
    CModProbe& probe = static_cast<CModProbe&>(module);
    probe.AddCorrectionRecord(L"VX$2", CMod::eCorrText, L"", L"New text");
    probe.AddCorrectionRecord(L"VX$1", CMod::eCorrAddPath, L"para0", L"VX$90");
    probe.AddCorrectionRecord(L"VX$90", CMod::eCorrAttr, L"id", L"par-090");
    probe.AddCorrectionRecord(L"VX$90", CMod::eCorrAddPath, L"title/x", L"Added");
    probe.AddCorrectionRecord(L"VX$90", CMod::eCorrText, L"title/x", L"Added title");
    probe.AddCorrectionRecord(L"VX$3", CMod::eCorrAttr, L"id", L"par-012-b");
    probe.AddCorrectionRecord(L"VX$4", CMod::eCorrRemove, L"", L"");
  });
}

// The same input is written under two kinds of run and compared with two golden files. Each call
// parses the fixture anew.
TEST_P(ModWriteGoldenTest, DeletedModuleIsWrittenOnlyInTheViewerPreview) {
  WriteAndCompare("deleted23.xml", CREA_NEW, false, kNoSetup);
  WriteAndCompare("deleted23.xml", CREA_PrvwIETD, false, kNoSetup);
}

// Runs each test twice and gives the two runs readable names: true is "Kept", false is "ReadBack".
INSTANTIATE_TEST_SUITE_P(TreeKeptOrReadBack, ModWriteGoldenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Kept" : "ReadBack"; });

}  // namespace out_test
