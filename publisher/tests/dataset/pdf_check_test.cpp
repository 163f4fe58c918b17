/*
 * Makes sound and damaged PDF files with qpdf, hands them to the data set with the records that
 * refer to them, and checks what CheckPDFs does with both. AddFilePDF gathers the records per
 * file; CheckPDFs then checks each gathered file, puts a copy of a usable one into XML, Images or
 * Attaches of the work folder, and marks the records of an unusable one. The mark is a cleared
 * exist flag on a TOC entry and a set defect flag on a graphic or an attachment. The run is set to
 * eight cores, so the tests rely on no order of messages between files.
 */
#include <cstdlib>

#include "dataset/suppl_fixture.h"
#include "fundel/message_ids.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/toc_entry.h"
#include "settings/secrets.h"

using suppl_fixture::SupplRunTest;

// PDF files made by qpdf in the input folder, and a registry of the test's own.
class PdfCheck : public SupplRunTest {
 protected:
  PdfCheck() {
    msRegistry = mDir.sPath("registry");
    std::filesystem::create_directories(msRegistry);
    setenv("ZERAN_REGISTRY_DIR", msRegistry.c_str(), 1);
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(8);
  }
  // The variable belongs to the whole process, so it is removed before a later test can pick up
  // this registry.
  ~PdfCheck() override { unsetenv("ZERAN_REGISTRY_DIR"); }

  void Qpdf(const std::vector<std::wstring>& args) {
    // Starts at a value other than 0, so an exit code that was never filled in does not pass for
    // success.
    DWORD code = 99;
    ASSERT_TRUE(oRunProcessAndWait(L"/usr/bin/qpdf", args, L"", code));
    ASSERT_EQ(code, 0u);
  }
  // In the input folder: name.pdf of the kind "valid", "encrypted",
  // "truncated", "xref" (a wrong start of the cross-reference table) or "junk".
  std::wstring sMake(const std::string& name, const std::string& kind) {
    const std::string path = mDir.sPath("in/" + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::wstring wide = sToWString(path);
    if (kind == "junk") {
      mDir.sWrite("in/" + name, "not a PDF at all");
    } else if (kind == "encrypted") {
      // The user password is empty and the owner password is "owner": the file is encrypted but
      // opens without asking for a password.
      Qpdf({L"--empty", L"--encrypt", L"", L"owner", L"256", L"--", wide});
    } else {
      Qpdf({L"--empty", wide});
      std::string data = sRead("in/" + name);
      // Twenty bytes keep little more than the header line; objects and trailer are lost, so qpdf
      // has nothing to repair.
      if (kind == "truncated") data = data.substr(0, 20);
      // "startxref\n" has 10 characters, so this hits the first digit of the offset after it: 312
      // would become 912, a place beyond the end of so small a file. The objects stay whole, and
      // qpdf can rebuild the table.
      if (kind == "xref") data.replace(data.rfind("startxref\n") + 10, 1, "9");
      mDir.sWrite("in/" + name, data);
    }
    return wide;
  }
  // Changes the qpdf that the data set runs. The helper Qpdf above keeps its fixed path, so test
  // files can still be made while the configured program is missing.
  void SetQpdf(const std::wstring& path) {
    ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, pressel::kSecretsKey));
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"QpdfPath", path));
  }
  bool oWorkHas(const std::string& name) { return std::filesystem::exists(mDir.sPath("out/__Work/" + name)); }

  std::string msRegistry;
  CPubDataSet& mSet = *mRun.pCGetDataSet();
};

TEST_F(PdfCheck, CopiesAndFlags) {
  CTocEntryFile first(nullptr, nullptr), second(nullptr, nullptr), both(nullptr, nullptr);
  // The check reports a bad file by clearing this flag, so it has to be set before; otherwise a
  // cleared flag would prove nothing.
  for (CTocEntryFile* entry : {&first, &second, &both}) entry->SetFlagExist();
  CGraph alsoToc, image, broken;
  SRefAtt attachment;
  mSet.AddFilePDF(sMake("bad.pdf", "truncated"), first);
  mSet.AddFilePDF(sMake("bad.pdf", "truncated"), second);
  mSet.AddFilePDF(sMake("both.pdf", "valid"), both);
  mSet.AddFilePDF(sMake("both.pdf", "valid"), alsoToc);
  mSet.AddFilePDF(sMake("img.pdf", "encrypted"), image);
  mSet.AddFilePDF(sMake("junk.pdf", "junk"), broken);
  mSet.AddFilePDF(sMake("Attaches/sub/doc.pdf", "xref"), attachment);
  // Seven calls, but bad.pdf and both.pdf were each added twice under the same path, which leaves
  // five files.
  ASSERT_EQ(mSet.rwGetPdfFiles().size(), 5u);
  mSet.CheckPDFs();

  EXPECT_TRUE(mSet.rwGetPdfFiles().empty());
  EXPECT_EQ(vTexts(pressel_msg::kCheckPDFFiles, MSG_SUBSTEP).size(), 1u);
  EXPECT_EQ(vTexts(pressel_msg::kCheckPDFFile, MSG_FILE).size(), 5u) << "one check per file";
  std::vector<std::wstring> invalid = vTexts(pressel_msg::kPDFFileInvalid, MSG_ERROR);
  // The workers finish in any order, so the messages are sorted before they are compared by
  // position.
  std::sort(invalid.begin(), invalid.end());
  ASSERT_EQ(invalid.size(), 2u);
  EXPECT_NE(invalid[0].find(L"'bad.pdf'"), std::wstring::npos);
  EXPECT_NE(invalid[1].find(L"'junk.pdf'"), std::wstring::npos);
  EXPECT_FALSE(first.oIsFlagExist());
  EXPECT_FALSE(second.oIsFlagExist());
  EXPECT_TRUE(both.oIsFlagExist());
  EXPECT_FALSE(alsoToc.oIsDefect());
  EXPECT_FALSE(image.oIsDefect());
  EXPECT_TRUE(broken.oIsDefect());
  EXPECT_FALSE(attachment.oDefect) << "qpdf repairs the cross-reference table with a warning";

  EXPECT_TRUE(oWorkHas("XML/both.pdf"));
  EXPECT_FALSE(oWorkHas("Images/both.pdf")) << "a TOC file goes to XML only";
  EXPECT_TRUE(oWorkHas("Images/img.pdf"));
  EXPECT_EQ(sRead("out/__Work/Images/img.pdf").find("/Encrypt"), std::string::npos) << "the copy is decrypted";
  // Decryption touches the copy only; the file in the input folder stays as it was.
  EXPECT_NE(sRead("in/img.pdf").find("/Encrypt"), std::string::npos);
  EXPECT_TRUE(oWorkHas("Attaches/sub/doc.pdf"));
  EXPECT_TRUE(vTexts(pressel_msg::kFailureAt, MSG_MAJOR).empty());
}

TEST_F(PdfCheck, QpdfMissingOrNotRunnable) {
  const std::string script = mDir.sWrite("qpdf-copy", "#!/bin/sh\nexit 0\n");  // not executable
  struct SCase {
    std::wstring qpdf;
    DWORD id;
    eMessageType type;
    std::wstring text;
  } cases[] = {{sToWString(mDir.sPath("none/qpdf")), 39014, MSG_MAJOR, sToWString(mDir.sPath("none/qpdf"))},
               {sToWString(script), 39081, MSG_ERROR, L"'qpdf'"}};
  for (const SCase& c : cases) {
    SetQpdf(c.qpdf);
    // Drops the messages of the case before, which would spoil the count of one.
    mListener.mvEvents.clear();
    CTocEntryFile entry(nullptr, nullptr);
    entry.SetFlagExist();
    // A junk file on purpose: if qpdf had given a verdict, the flag would be cleared. That it
    // stays set shows that a program that cannot run is not taken for a bad file.
    mSet.AddFilePDF(sMake("junk.pdf", "junk"), entry);
    mSet.CheckPDFs();
    const std::vector<std::wstring> texts = vTexts(c.id, c.type);
    ASSERT_EQ(texts.size(), 1u) << c.id;
    EXPECT_NE(texts[0].find(c.text), std::wstring::npos) << sToString(texts[0]);
    EXPECT_TRUE(entry.oIsFlagExist()) << "no flag changed";
    EXPECT_TRUE(vTexts(pressel_msg::kPDFFileInvalid, MSG_ERROR).empty());
  }
}

TEST_F(PdfCheck, StopAndNothingToCheck) {
  mSet.CheckPDFs();
  EXPECT_TRUE(vTexts(pressel_msg::kCheckPDFFiles, MSG_SUBSTEP).empty()) << "no PDF files: no phase";

  CTocEntryFile entry(nullptr, nullptr);
  entry.SetFlagExist();
  mSet.AddFilePDF(sMake("junk.pdf", "junk"), entry);
  mSet.AddFilePDF(sMake("other.pdf", "junk"), entry);
  SetPubDllStop();
  try {
    mSet.CheckPDFs();
    ADD_FAILURE() << "the stop ends the phase";
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 36236u);
  }
  ResetPubDllStop();
  const std::vector<std::wstring> majors = vTexts(pressel_msg::kFailureAt, MSG_MAJOR);
  // Two files were waiting, and the check of each meets the stop and reports it.
  ASSERT_EQ(majors.size(), 2u);
  EXPECT_EQ(majors[0], L"CPubDataSet::oCheckPdfFile: Termination by user");
  // Both files are junk, but a check that was stopped gives no verdict, so the flag stays.
  EXPECT_TRUE(entry.oIsFlagExist());
}

// Names with blanks, quotes, wildcards or a leading "-" reach qpdf as paths;
// an old copy is replaced, its neighbours stay.
TEST_F(PdfCheck, NamesAreArgumentsNotCommandText) {
  SRefAtt option, wildcard;
  mSet.AddFilePDF(sMake("Attaches/-o x \"q\".pdf", "valid"), option);
  mSet.AddFilePDF(sMake("Attaches/a*.pdf", "junk"), wildcard);
  std::filesystem::create_directories(mDir.sPath("out/__Work/Attaches"));
  mDir.sWrite("out/__Work/Attaches/a*.pdf", "old copy");
  // The name matches the pattern a*.pdf. It would be deleted along with the old copy if the
  // asterisk were read as a wildcard.
  mDir.sWrite("out/__Work/Attaches/abc.pdf", "neighbour");
  mSet.CheckPDFs();
  EXPECT_FALSE(option.oDefect);
  EXPECT_TRUE(oWorkHas("Attaches/-o x \"q\".pdf"));
  EXPECT_TRUE(wildcard.oDefect);
  EXPECT_EQ(sRead("out/__Work/Attaches/a*.pdf"), "") << "the old copy is gone";
  EXPECT_TRUE(oWorkHas("Attaches/abc.pdf"));
}

// More files than workers: every worker checks and copies at once, each
// record's flags set by its own worker only (run under ThreadSanitizer).
TEST_F(PdfCheck, EightWorkersShareTheFolders) {
  // Held by pointer, because the data set refers to the records until CheckPDFs sets their flags,
  // and a growing vector would move records held by value.
  std::vector<std::unique_ptr<CTocEntryFile>> entries;
  std::vector<std::unique_ptr<CGraph>> graphics;
  for (int i = 0; i < 24; ++i) {
    const std::string name = "f" + std::to_string(i) + ".pdf";
    if (i % 2 == 0) {
      entries.push_back(std::make_unique<CTocEntryFile>(nullptr, nullptr));
      entries.back()->SetFlagExist();
      // Even numbers are TOC entries, and those divisible by 4 are valid: f4.pdf is sound, f6.pdf
      // is truncated.
      mSet.AddFilePDF(sMake(name, i % 4 == 0 ? "valid" : "truncated"), *entries.back());
    } else {
      graphics.push_back(std::make_unique<CGraph>());
      // Odd numbers are graphics, and those divisible by 3 are junk: f9.pdf is bad, f7.pdf is
      // merely encrypted and must pass.
      mSet.AddFilePDF(sMake(name, i % 3 == 0 ? "junk" : "encrypted"), *graphics.back());
    }
  }
  mSet.CheckPDFs();
  EXPECT_EQ(vTexts(pressel_msg::kCheckPDFFile, MSG_FILE).size(), 24u);
  // Entry i belongs to file 2 * i, so 2 * i is divisible by 4 exactly when i is even. Entry 3
  // stands for f6.pdf: flag cleared and no copy.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]->oIsFlagExist(), i % 2 == 0) << i;
    EXPECT_EQ(oWorkHas("XML/f" + std::to_string(2 * i) + ".pdf"), i % 2 == 0) << i;
  }
  // Graphic i belongs to file 2 * i + 1. Graphic 4 stands for f9.pdf, which is divisible by 3:
  // defect and no copy.
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    const int n = static_cast<int>(2 * i + 1);
    EXPECT_EQ(graphics[i]->oIsDefect(), n % 3 == 0) << n;
    EXPECT_EQ(oWorkHas("Images/f" + std::to_string(n) + ".pdf"), n % 3 != 0) << n;
  }
}
