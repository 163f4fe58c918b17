/*
 * Tests what happens to a supplement after reading: the check of its references and attachments,
 * the written copy, and the CSV list of all supplements. The check tests parse one document, run
 * oCheck and then oWrite through the pool, and compare the messages of each phase, which depend on
 * the kind of run. The order matters, since the check uses what parsing found and the write
 * depends on whether the check left the supplement in use. The list tests need only parsed
 * supplements and compare the whole text of the file.
 */
#include "dataset/suppl_fixture.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"

using suppl_fixture::sDate;
using suppl_fixture::SDoc;
using suppl_fixture::sRefDM;
using suppl_fixture::sRefIO;
using suppl_fixture::sRefPM;
using suppl_fixture::SupplRunTest;

namespace suppl_output_test {
// Builds a document with four attachments that end differently: one file that exists on disk in
// other letter case, one that is missing, one path that leaves the attachment folder, and one
// entity that is never declared.
SDoc Attaching() {
  SDoc doc;
  doc.subset =
      "<!NOTATION pdf SYSTEM \"pdf\">\n<!ENTITY doc SYSTEM \"Sub/Doc.PDF\" NDATA pdf>\n"
      "<!ENTITY gone SYSTEM \"gone.pdf\" NDATA pdf>\n<!ENTITY up SYSTEM \"../a.xml\" NDATA pdf>\n";
  // The middle reference has an issue but no code, which leads to the warning that names dsrefdm.
  // The other two are complete but match nothing in the input.
  doc.refs = "<dsrefs>" + sRefDM("X") + "<dsrefdm><issno issno=\"001\"/></dsrefdm>" + sRefPM("X", "002") + "</dsrefs>";
  doc.content =
      "<dscontent><dstypeTA><dsdescription>D</dsdescription><dsattachment dsattachment=\"doc\">Doc</dsattachment>"
      "<dsattachment dsattachment=\"gone\"/><dsattachment dsattachment=\"up\"/>"
      "<dsattachment dsattachment=\"undefined\"/></dstypeTA></dscontent>";
  return doc;
}
}  // namespace suppl_output_test

class SupplCheck : public SupplRunTest {
 protected:
  struct SCase {
    eCreation kind;
    bool refMessages;  // 36477, 36638, 36478
    bool noValidRefs;  // 36482, then no attachment check and no output
    bool preview;
  };
  void Run(const SCase& c);
};

// No reference resolves in any of the three runs. The release run reports that and drops the
// supplement, the supplement run stays silent about it and writes, and the preview reports the
// single references but still writes.
TEST_F(SupplCheck, ReleaseRun) { Run({CREA_NEW, true, true, false}); }
TEST_F(SupplCheck, SupplementRun) { Run({CREA_SUPPL, false, false, false}); }
TEST_F(SupplCheck, ViewerPreview) { Run({CREA_PrvwIETD, true, false, true}); }

void SupplCheck::Run(const SCase& c) {
  {
    mJob.eType = c.kind;
    mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(L"/styles/prvwIETD_$$lang$$.xsl");
    Add("a.xml", suppl_output_test::Attaching().sText());
    // The entity says Sub/Doc.PDF while the file is sub/doc.pdf, so the lookup has to ignore
    // letter case.
    AddFile("sub/doc.pdf", "%PDF");
    Collect();
    ASSERT_EQ(vSuppls().size(), 1u);
    CSuppl& s = *vSuppls().front();
    ASSERT_TRUE(CSuppl::oParse(&s));
    // Messages from parsing are dropped here, so the counts below belong to the check alone.
    mListener.mvEvents.clear();
    ASSERT_TRUE(oRunPhase(&CSuppl::oCheck));
    EXPECT_EQ(vTexts(pressel_msg::kReferencedDataModuleMissingInput, MSG_ERROR).size(), c.refMessages ? 1u : 0u);
    if (c.refMessages) {
      EXPECT_NE(vTexts(pressel_msg::kReferencedDataModuleMissingInput, MSG_ERROR)[0].find(L"X-A-00-00-00-00A-040A-D"), std::wstring::npos);
      EXPECT_NE(vTexts(pressel_msg::kGivenReferenceContainsNoGuilty, MSG_WARN).at(0).find(L"(dsrefdm)"), std::wstring::npos);
      EXPECT_NE(vTexts(pressel_msg::kReferencedTOCMissingInputData, MSG_ERROR).at(0).find(L"'X-C0419-00001-00'"), std::wstring::npos);
    } else {
      EXPECT_TRUE(vTexts(pressel_msg::kGivenReferenceContainsNoGuilty, MSG_WARN).empty());
      EXPECT_TRUE(vTexts(pressel_msg::kReferencedTOCMissingInputData, MSG_ERROR).empty());
    }
    EXPECT_EQ(vTexts(pressel_msg::kSupplementNoValidReferences, MSG_ERROR).size(), c.noValidRefs ? 1u : 0u);
    EXPECT_EQ(s.pGetFileHead()->oIsUsed(), !c.noValidRefs);
    EXPECT_FALSE(s.oRefExist());
    // The undeclared entity is not among the two: it has no path to look for and is reported only
    // when the supplement is written.
    std::vector<std::wstring> missing = vTexts(pressel_msg::kAttachmentMissingInputData, MSG_ERROR);
    EXPECT_EQ(missing.size(), c.noValidRefs ? 0u : 2u) << "gone.pdf and ../a.xml";
    // The map key stays as the document spells it, while sFoundPath takes the spelling on disk. In
    // the release run it is still empty, because the check ends before the attachments.
    EXPECT_EQ(s.rwSGetAttaches().at(L"Sub/Doc.PDF").sFoundPath, c.noValidRefs ? L"" : L"sub/doc.pdf");

    mListener.mvEvents.clear();
    ASSERT_TRUE(oRunPhase(&CSuppl::oWrite));
    // sRead gives an empty string for a file that does not exist, so the empty check below also
    // holds when nothing was written.
    const std::string written = sRead("out/__Work/Suppl/a.xml");
    if (c.noValidRefs) {
      EXPECT_EQ(vTexts(pressel_msg::kSupplementNotSaved, MSG_WARN).size(), 1u);
      EXPECT_TRUE(written.empty());
      return;
    }
    // One message for the entity named undefined, and two for gone.pdf and ../a.xml, the same two
    // that the check found missing.
    EXPECT_EQ(vTexts(pressel_msg::kUndefinedEntityUsed, MSG_ERROR).size(), 1u);
    EXPECT_EQ(vTexts(pressel_msg::kEntityPointsNonExistingFile, MSG_ERROR).size(), 2u);
    if (!c.preview) {
      EXPECT_EQ(written, sReadData("suppl_written.xml"));
    } else {
      EXPECT_NE(written.find("suppl-online_de.xsl"), std::string::npos) << written;
      EXPECT_EQ(written.find("<!DOCTYPE"), std::string::npos);
    }
  }
}

// A walk that fails while checking leaves the attachment found with no path.
TEST_F(SupplCheck, FileGoneBeforeTheCheck) {
  // A supplement run is used because the unresolved references would end a release run before its
  // attachment check.
  mJob.eType = CREA_SUPPL;
  Add("a.xml", suppl_output_test::Attaching().sText());
  AddFile("sub/doc.pdf", "%PDF");
  Collect();
  CSuppl& s = *vSuppls().front();
  ASSERT_TRUE(CSuppl::oParse(&s));
  // Parsing has already set oFound, so removing the folder now makes only the check fail. The
  // missing count rises from two to three, as sub/doc.pdf joins the others.
  std::filesystem::remove_all(mDir.sPath("in/Attaches/sub"));
  ASSERT_TRUE(CSuppl::oCheck(&s));
  EXPECT_TRUE(s.rwSGetAttaches().at(L"Sub/Doc.PDF").oFound);
  EXPECT_TRUE(s.rwSGetAttaches().at(L"Sub/Doc.PDF").sFoundPath.empty());
  EXPECT_EQ(vTexts(pressel_msg::kAttachmentMissingInputData, MSG_ERROR).size(), 3u);
  std::set<std::wstring> others, pdfs;
  s.FillValidAttachments(others, pdfs);
  // The attachment still counts as a found PDF, so its empty path enters the set; the two that
  // were never found do not.
  EXPECT_EQ(pdfs, std::set<std::wstring> {L""});
  EXPECT_TRUE(others.empty());
}

class SupplList : public SupplRunTest {};

TEST_F(SupplList, RowsFieldsAndDates) {
  SDoc first;
  // The comma and quotes test the CSV rules: the title is put in quotes and each inner quote is
  // doubled.
  first.title = "A, \"quoted\" title";
  first.code = "<dscode><modelic>X</modelic><dspublisher>P</dspublisher><dstype>T,A</dstype><dsyear>24</dsyear>"
               "<dsseqnum>001</dsseqnum></dscode>";
  // 31 April is no date, so its DatePub field stays empty, while the year 85 is written as 1985.
  first.validity = "<dsvalidity>" + sDate("released", "4", "3", "2024") + sDate("published", "31", "4", "2024") +
                   sDate("suspended", "1", "2", "85") + "</dsvalidity>";
  // Each reference gives a row of its own, so this supplement fills three: the publication and the
  // IO reference in the RefPM column, then the module in RefDM.
  first.refs = "<dsrefs>" + sRefDM("X") + sRefPM("X", "001") + sRefIO("7") + "</dsrefs>";
  // The type number 1 in the rows follows from dstypeBTE here, not from the dstype text T,A. The
  // escape must end up as the two UTF-8 bytes C3 A4 that the expected row holds.
  first.content = "<dscontent><dstypeBTE><dsdescription>D\u00e4</dsdescription></dstypeBTE></dscontent>";
  SDoc second;
  second.validity = "";
  second.trigger = "";
  second.refs = "<dsrefs>" + sRefDM("Y") + "</dsrefs>";
  // A supplement without references gets no row, so the loop below has no branch for c.xml.
  SDoc none;
  none.refs = "";
  Add("a.xml", first.sText());
  Add("b.xml", second.sText());
  Add("c.xml", none.sText());
  Collect();
  ASSERT_TRUE(oRunPhase(&CSuppl::oParse));
  std::filesystem::create_directories(mDir.sPath("out/META-INF"));
  mRun.pCGetDataSet()->WriteCsvFileSuppl(sToWString(mDir.sPath("out/META-INF")));
  const std::string list = sRead("out/META-INF/SupplList.txt");
  std::string expected =
      "DS-Code,Filename,Type,TypeEnum,ISSNO,RefPM,RefDM,Title,Trig,Descr,Reference,Purpose,Instruct,DatePub,DateRel,"
      "DateSus\r\n";
  // The data set keeps the file list's order.
  std::vector<std::string> rows;
  const std::string a = "X-P-T,A-24-001,\"a.xml\",T,A,1,002,";
  const std::string aTail = ",\"A, \"\"quoted\"\" title\",\"Trigger\",\"D\xC3\xA4\",,,,,2024-03-04,1985-02-01\r\n";
  const std::string b = "X-P-TA-24-001,\"b.xml\",TA,2,002,";
  const std::string bTail = ",\"A supplement\",,\"Descr\",,,,,,\r\n";
  // The expected rows follow the data set's own order, which vSuppls would hide by sorting. The
  // lambda runs once, before the first pass.
  for (const CSuppl* s : [&] {
         std::vector<const CSuppl*> order;
         for (const auto& p : mRun.pCGetDataSet()->rvGetSuppls()) order.push_back(p.get());
         return order;
       }()) {
    const std::wstring& file = s->pGetFileHead()->rsGetFile();
    if (file == L"a.xml")
      expected += a + "X-C0419-00001-00," + aTail + a + "X-IO-7," + aTail + a + ",X-A-00-00-00-00A-040A-D" + aTail;
    else if (file == L"b.xml")
      expected += b + ",Y-A-00-00-00-00A-040A-D" + bTail;
  }
  EXPECT_EQ(list, expected);
}

TEST_F(SupplList, FileThatCannotBeCreated) {
  // The writer does not create missing folders; it reports one error that names the full path of
  // the list.
  mRun.pCGetDataSet()->WriteCsvFileSuppl(sToWString(mDir.sPath("no/such/folder")));
  const std::vector<std::wstring> errors = vTexts(fundel_msg::kFileCannotSaved, MSG_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(sToWString(mDir.sPath("no/such/folder/SupplList.txt"))), std::wstring::npos);
}
