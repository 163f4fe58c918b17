// The print index of a run: IVZ.xml and PDFFileList.txt, the page-source
// list, the numbering order and the ICN sequence check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../toc/toc_ivz_fixture.h"
#include "dataset/print_index.h"
#include "fundel/message_ids.h"
#include "fundel/special_chars.h"
#include "helpers/output_helpers.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "xml/document.h"

namespace print_index_test {
using namespace toc_ivz_test;

// A module that records the order in which it is numbered.
class CNumMod : public CMod {
 public:
  // The order vector is kept by reference and shared by several modules, so it must outlive them;
  // the name is copied.
  CNumMod(std::vector<std::string>& order, const char* name) : mOrder(order), mName(name) {}
  const std::wstring& rsGetTypeTag() const override { return gsPubEmpty; }
  CTag::eRelPath eGetTypeTag() const override { return static_cast<CTag::eRelPath>(58); }
  // Records the call and does not pass it on to CMod, so a test sees the order of the calls but no
  // numbers.
  void CreateNum() override { mOrder.push_back(mName); }

 private:
  std::vector<std::string>& mOrder;
  std::string mName;
};

// Replaces the issue date with a fixed text, so that the result can be compared with a stored
// golden file whatever the date is.
std::string sNeutral(std::string text, const CTocEntryTOC& toc) {
  const std::string date = sToString(toc.sGetIssDate());
  // Each pass searches from the start again and ends when the date is gone. The date must not be
  // empty, as an empty text is found at every position and the loop would not end.
  for (std::size_t at = text.find(date); at != std::string::npos; at = text.find(date))
    text.replace(at, date.size(), "yyyy-mm-dd");
  return text;
}

// Builds the expected PDFFileList.txt: every name is closed by CR LF, the last one too, so {"a",
// "b"} gives "a\r\nb\r\n" and no names give an empty text.
std::string sFileList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\r\n";
  return text;
}

TEST_F(TocIvzTest, DataSetMetaIvzByteForByte) {
  struct SCase {
    const char* language;
    bool entries;
    const char* golden;
  } cases[] = {
      {"en", true, "ivz_en.xml"},
      {"de", false, "ivz_de_no_entries.xml"},
  };
  for (const SCase& c : cases) {
    CIvzRun run;
    run.rSettings().rGetIniConfig().SetCreateElectric(true);
    // The titles hold markup characters in escaped form. Reading decodes them, so the index has to
    // escape them again when it writes them.
    run.AddModule("001", "descript", "A &amp; B", "&lt;C&gt; \u00e4");
    run.AddModule("071", "wrngdata", "Wires", "Data");
    run.AddModule("020", "descript", "Appendix", "One");
    // Appendix 020 is in no chapter but is still expected at the end of the file list. With no
    // entries at all, 001 and 020 are listed just the same.
    const std::string items =
        c.entries ? sChapItem("Chapter &amp; &lt;1&gt;", sDocItem("", "001") + sDocItem("Wiring", "071")) : "";
    run.Add("BIKE-C3002-00001.xml", sToc(items, c.language));
    CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
    // Adds an entry that has a data module code but no module. It gets a VXDummy_ name in the file
    // list, where & and ' stand unescaped because that file is plain text and not XML.
    if (c.entries) {
      auto* missing = new CTocEntryDM(&toc, &toc);
      missing->SetDMC(L"GONE&'1");
      missing->SetChapNum(2);
      toc.rvGetTOCNotConst().push_back(missing);
    }
    run.pCGetDataSet()->CreateNum(run.sPdf(), true);
    const std::string ivz = run.sPdfFile("IVZ.xml");
    ExpectGolden(sNeutral(ivz, toc), c.golden);
    // Loading the result shows that it is well-formed despite the &, < and ' in titles and codes,
    // which a comparison of bytes alone would not prove.
    CXmlDocument doc = CXmlDocument::create();
    EXPECT_TRUE(doc.loadXML(sToWString(ivz))) << c.golden;
    const std::vector<std::string>& files = run.pCGetDataSet()->rvGetPdfIndexFilesNotConst();
    ASSERT_FALSE(files.empty());
    // The list in memory starts with the full path of the index, while PDFFileList.txt carries the
    // bare name IVZ.xml.
    EXPECT_EQ(files[0], run.mTemp / "pdf/IVZ.xml");
    std::vector<std::string> expected {"IVZ.xml", sDmFile("001")};
    if (c.entries) expected.push_back("VXDummy_GONE&'1.xml");
    expected.push_back(sDmFile("020"));  // the wiring module has no page of its own
    EXPECT_EQ(run.sPdfFile("PDFFileList.txt"), sFileList(expected)) << c.golden;
  }
}

TEST_F(TocIvzTest, DataSetMetaIvzWithoutPdfOrUnwritable) {
  for (bool unwritable : {false, true}) {
    CIvzRun run;
    CRecordingListener listener;
    run.AddModule("001");
    run.Add("BIKE-C3002-00001.xml", sToc(sDocItem("One", "001")));
    run.rReadToc("BIKE-C3002-00001.xml");
    // A directory that already has the name IVZ.xml makes saving the index fail without any need
    // for file permissions.
    if (unwritable) std::filesystem::create_directories(run.mTemp / "pdf/IVZ.xml");
    // The flag doubles as the second argument. With false no PDFFileList.txt is written; with true
    // it is written but lacks IVZ.xml, which could not be saved. The list in memory and the module
    // numbers are the same in both cases.
    run.pCGetDataSet()->CreateNum(run.sPdf(), unwritable);
    EXPECT_EQ(run.pCGetDataSet()->rvGetPdfIndexFilesNotConst(),
              (std::vector<std::string>{run.mTemp / "pdf/IVZ.xml", sDmFile("001")}))
        << unwritable;
    EXPECT_EQ(run.pModule("001")->rsGetTocNum(), L"1") << "numbered in any case";
    EXPECT_EQ(run.Has("pdf/PDFFileList.txt"), unwritable);
    EXPECT_EQ(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved), unwritable);
    if (unwritable) {
      EXPECT_EQ(run.sPdfFile("PDFFileList.txt"), sFileList({sDmFile("001")})) << "without IVZ.xml";
    }
  }
}

TEST_F(TocIvzTest, DataSetMetaNumbersModulesInIndexOrder) {
  CIvzRun run;
  run.Add("BIKE-C3002-00001.xml", sToc(""));
  CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
  std::vector<std::string> order;
  CNumMod first(order, "first"), second(order, "second");
  // The entries name second, first, second, so the expected order differs from both the order of
  // declaration and that of the names, and a runner that numbers each module once would give two
  // calls instead of three.
  for (CNumMod* module : {&second, &first, &second}) {
    auto* entry = new CTocEntryDM(&toc, &toc);
    entry->SetMod(module);
    toc.rvGetTOCNotConst().push_back(entry);
  }
  CRecordingListener listener;
  run.pCGetDataSet()->CreateNum(run.sPdf(), false);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "second"})) << "a module named twice, twice";
  EXPECT_TRUE(listener.oHas(MSG_SUBSTEP, pressel_msg::kAssignNumbering));
}

TEST_F(TocIvzTest, DataSetMetaIcnSequenceGroups) {
  // Two ICNs under one key give an error if they differ just in the last four characters, as 0001
  // and 0002 do, and a warning if they differ earlier, as A and B do. A single ICN gives no
  // message.
  struct SCase {
    const char* name;
    std::vector<const wchar_t*> icns;
    eMessageType type;  // MSG_FINISHED: no message
  } cases[] = {
      {"one ICN", {L"ICN-A-00001-0001"}, MSG_FINISHED},
      {"only the last four differ", {L"ICN-A-00001-0001", L"ICN-A-00001-0002"}, MSG_ERROR},
      {"earlier difference", {L"ICN-A-00001-0001", L"ICN-B-00001-0001"}, MSG_WARN},
  };
  for (const SCase& c : cases) {
    CIvzRun run;
    CRecordingListener listener;
    for (const wchar_t* icn : c.icns) run.pCGetDataSet()->AddICNSeqnum(L"KEY", icn);
    run.pCGetDataSet()->CheckICNSeqnum();
    std::vector<SMsgEvent> found;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == 36587) found.push_back(e);
    ASSERT_EQ(found.size(), c.type == MSG_FINISHED ? 0u : 1u) << c.name;
    // The text is checked only where a message was found; the case with one ICN has no icns[1] to
    // read.
    if (!found.empty()) {
      EXPECT_EQ(found[0].eType, c.type) << c.name;
      // The message names the key, the ICNs in the order they were added and their count, such as
      // KEY (ICN-A-00001-0001, ICN-A-00001-0002)(2).
      EXPECT_NE(found[0].sText.find(L"KEY (" + std::wstring(c.icns[0]) + L", " + c.icns[1] + L")(2)"),
                std::wstring::npos)
          << c.name;
    }
    EXPECT_TRUE(listener.oHas(MSG_SUBSTEP, pressel_msg::kCheckUniquenessICNSequenceNumber));
    EXPECT_TRUE(run.pCGetDataSet()->rwGetICNSeqnums().empty()) << "consumed";
  }
}

// The line writer's escape gives the bytes of the title escape for every
// unit below 128 and for texts that go on above it.
TEST(DataSetMetaIvzText, EscapeAsTheTitleEscape) {
  // Covers the empty text, markup characters, characters of two and three UTF-8 bytes, a surrogate
  // pair and a lone surrogate. \U0001F600 is one unit where wchar_t has 32 bits and a pair where
  // it has 16.
  std::vector<std::wstring> texts = {L"", L"Line <1> & 'a' \"b\"", L"M\u00e4nner & S\u00f6hne", L"\u20ac>5",
                                     L"x\xD83D\xDE00y", L"lone \xD800 unit", L"\U0001F600", L"tab\tcr\rlf\n",
                                     L"a\xFFFEb"};
  // Each unit stands between < and z, so the writer has to handle it after a replacement and then
  // carry on. Unit 0 is included, as adding a wchar_t to a wstring appends it like any other.
  for (wchar_t c = 0; c < 0x80; ++c) texts.push_back(std::wstring(L"<") + c + L"z");
  for (const std::wstring& text : texts) {
    // The text already in the buffer must survive, because both functions append and do not
    // assign.
    std::string out = "head";
    pressel_print_index::AppendEscaped(out, text);
    EXPECT_EQ(out, "head" + sToString(sReplaceCharForXML(text, true, true))) << sToString(text);
    std::string narrow = "head";
    AppendNarrow(narrow, text);
    EXPECT_EQ(narrow, "head" + sToString(text));
  }
  // Byte strings go through the narrow overload. Bytes from 128 up stand alone here and are not
  // valid UTF-8, yet both escapes must still agree. The counter is an int because a char could not
  // reach 256.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text = std::string("f&") + static_cast<char>(byte) + "'.pdf";
    std::string out = "head";
    pressel_print_index::AppendEscaped(out, text);
    EXPECT_EQ(out, "head" + sReplaceCharForXML(text, true, true)) << byte;
  }
}

}  // namespace print_index_test
