/*
 * Tests how oParse turns a supplement document into fields, references, entities and attachments,
 * and how it reports input it cannot use. Each test writes its files first and collects them,
 * which creates the supplements in the data set; oParse then reads the file again and fills the
 * object. Attachments are matched against the input folder during parsing, and found PDF files are
 * also registered in the data set, which all supplements share. The last test therefore runs the
 * parsing on several threads at once.
 */
#include "dataset/suppl_fixture.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "pressel/engine.h"

using suppl_fixture::sDate;
using suppl_fixture::SDoc;
using suppl_fixture::sRefDM;
using suppl_fixture::sRefIO;
using suppl_fixture::sRefPM;
using suppl_fixture::SupplRunTest;

class SupplRead : public SupplRunTest {};

TEST_F(SupplRead, FieldsReferencesAndTexts) {
  SDoc doc;
  // One character set beyond the limit of 100: 120 letters are cut to 96 plus three dots, while
  // the purpose below, with exactly 100, stays whole.
  doc.title = std::string(120, 'T');
  // Two-digit years are completed in both directions: 24 becomes 2024 and 85 becomes 1985.
  doc.validity = "<dsvalidity>" + sDate("released", "4", "3", "24") + sDate("published", "1", "2", "85") + "</dsvalidity>";
  // Short or oddly cased values are brought into form: issue 1 becomes 001, in-work 0 becomes 00,
  // EN becomes en and ab becomes AB. Longer values such as 0001 are not cut.
  doc.refs = "<dsrefs>" + sRefDM("X", "1", "0", "EN", "<dmcextension><dmeproducer>ab</dmeproducer><dmecode>cd</dmecode></dmcextension>") +
             sRefDM("Y", "0001", "001") + "<dsrefdm/>" + sRefPM("X", "1") + sRefIO("7") + sRefIO("0012") + "</dsrefs>";
  doc.trigger = "<dstrigger>  two   words </dstrigger>";
  // Text inside nested elements is kept and joined with single spaces, whereas the comment and the
  // CDATA section are left out of the result.
  doc.content =
      "<dscontent><dstypeTA><dsdescription>Line <b>bold</b>  end</dsdescription>"
      "<dsreference>Ref <x>inner</x><!-- note --><![CDATA[cdata]]>tail</dsreference>"
      "<dspurpose>" + std::string(100, 'P') + "</dspurpose><dsinstruction>Do</dsinstruction></dstypeTA></dscontent>";
  Add("a.xml", doc.sText());
  Collect();
  ASSERT_EQ(vSuppls().size(), 1u);
  CSuppl& s = *vSuppls().front();
  // Called directly and not through oRunPhase, so the static pool pointer is null here; parsing
  // has to work without a pool too.
  ASSERT_TRUE(CSuppl::oParse(&s));
  EXPECT_EQ(s.rsGetModelic(), L"X");
  EXPECT_EQ(s.rsGetType(), L"TA");
  EXPECT_EQ(s.rsGetTitle(), std::wstring(96, L'T') + L"...");
  EXPECT_EQ(s.rsGetPurpose(), std::wstring(100, L'P')) << "exactly 100 stays";
  EXPECT_EQ(s.rsGetTrigger(), L"two words");
  EXPECT_EQ(s.rsGetDescription(), L"Line bold end");
  EXPECT_EQ(s.rsGetReference(), L"Ref inner tail");
  EXPECT_EQ(s.rsGetInstruction(), L"Do");
  EXPECT_TRUE(s.oIsTypeTA());
  // Dates are held as day numbers counted from 30 December 1899, so 1 January 2024 is 45292, and
  // 63 days later gives 45355.
  EXPECT_EQ(s.uGetDateReleased(), 45355u) << "2024-03-04";
  EXPECT_EQ(s.uGetDatePublished(), 31079u) << "1985-02-01";
  // A date that is absent gives 0, unlike an invalid one, which gives 0xFFFFFFFF in the next test.
  EXPECT_EQ(s.uGetDateSuspended(), 0u);

  ASSERT_EQ(s.rvSGetRefDMs().size(), 2u) << "the empty reference is dropped";
  const SRefCode& dm = s.rvSGetRefDMs()[0];
  EXPECT_EQ(dm.sDmeProd, L"AB");
  EXPECT_EQ(dm.sDmeCode, L"CD");
  EXPECT_EQ(dm.sRefCode, L"X-A-00-00-00-00A-040A-D");
  EXPECT_EQ(dm.sIssNo, L"001");
  EXPECT_EQ(dm.sInWork, L"00");
  EXPECT_EQ(dm.sLang, L"en");
  EXPECT_EQ(dm.sCountry, L"US");
  EXPECT_TRUE(dm.sVariant1.empty()) << "variants only for interactive outputs";
  EXPECT_FALSE(dm.oResolved);
  EXPECT_EQ(s.rvSGetRefDMs()[1].sIssNo, L"0001");
  EXPECT_EQ(s.rvSGetRefDMs()[1].sInWork, L"001");

  // Publication and IO references share one list, in document order.
  ASSERT_EQ(s.rvSGetRefTOCs().size(), 3u);
  EXPECT_EQ(s.rvSGetRefTOCs()[0].sRefCode, L"X-C0419-00001-00");
  EXPECT_EQ(s.rvSGetRefTOCs()[0].sIssNo, L"001");
  EXPECT_TRUE(s.rvSGetRefTOCs()[0].sVariant1.empty());
  struct SVariants {
    std::wstring code, v1, v2, v3;
  } variants[] = {{L"X-IO-7", L"X-IO-7", L"X-IO-07", L"X-IO-007"}, {L"X-IO-0012", L"X-IO-12", L"X-IO-012", L""}};
  for (std::size_t i = 0; i < 2; ++i) {
    const SRefCode& io = s.rvSGetRefTOCs()[i + 1];
    EXPECT_EQ(io.sRefCode, variants[i].code);
    EXPECT_EQ(io.sVariant1, variants[i].v1);
    EXPECT_EQ(io.sVariant2, variants[i].v2);
    EXPECT_EQ(io.sVariant3, variants[i].v3);
  }
}

TEST_F(SupplRead, KindsWarningsAndFailures) {
  struct SCase {
    const char* file;
    SDoc doc;
    bool ok;
    // The kind follows from the element inside dscontent: 1 for dstypeBTE, 2 for dstypeTA and 0
    // for neither. The name is matched with its case, so dstypeta gives 0.
    DWORD kind;
    std::vector<DWORD> warnings;
    std::wstring major;  // 39035 text
  };
  // Starts from the complete default document and changes one thing, so a differing result can be
  // traced to that change.
  auto with = [](auto change) {
    SDoc doc;
    change(doc);
    return doc;
  };
  std::vector<SCase> cases = {
      {"bte.xml", with([](SDoc& d) { d.content = "<dscontent><dstypeBTE/></dscontent>"; }), true, 1, {}, L""},
      {"lower.xml", with([](SDoc& d) { d.content = "<dscontent><dstypeta/></dscontent>"; }), true, 0, {}, L""},
      {"empty.xml", with([](SDoc& d) { d.content = "<dscontent/>"; }), true, 0, {}, L""},
      {"nopart.xml", with([](SDoc& d) { d.validity = d.refs = ""; }), true, 2, {36588, 36589}, L""},
      {"nocode.xml", with([](SDoc& d) { d.code = ""; }), true, 2, {}, L""},
      {"badday.xml", with([](SDoc& d) { d.validity = "<dsvalidity>" + sDate("released", "31", "4", "2024") + "</dsvalidity>"; }),
       true, 2, {36481}, L""},
      {"nocontent.xml", with([](SDoc& d) { d.content = ""; }), false, 0, {}, L"CSuppl::oParse: COM error"},
      {"nostatus.xml", with([](SDoc& d) { d.withStatus = false; }), false, 0, {}, L"CSuppl::oParse: COM error"},
  };
  // The analysis refuses heads without status: those files change after it.
  for (const SCase& c : cases) Add(c.file, SDoc().sText());
  Add("broken.xml", SDoc().sText());
  Collect();
  for (const SCase& c : cases) Add(c.file, c.doc.sText());
  // The dsstatus element is never closed, so the text is not well-formed XML. The case stands
  // apart from the table because only the start of its message is compared.
  Add("broken.xml", "<?xml version=\"1.0\"?>\n<ds><dsstatus></ds>\n");
  for (const SCase& c : cases) {
    // Messages are cleared for each file, otherwise the warnings of earlier cases would be counted
    // again.
    mListener.mvEvents.clear();
    CSuppl& s = rSuppl(sToWString(c.file));
    EXPECT_EQ(CSuppl::oParse(&s), c.ok) << c.file;
    EXPECT_EQ(s.uGetSupplType(), c.kind) << c.file;
    std::vector<DWORD> warnings;
    // The ids are collected in the order they were raised, so nopart.xml must warn about the
    // validity and the references in exactly this sequence.
    for (const SMsgEvent& e : mListener.mvEvents)
      if (e.eType == MSG_WARN) warnings.push_back(e.uId);
    EXPECT_EQ(warnings, c.warnings) << c.file;
    const std::vector<std::wstring> majors = vTexts(pressel_msg::kFailureAt, MSG_MAJOR);
    EXPECT_EQ(majors, c.major.empty() ? std::vector<std::wstring>() : std::vector<std::wstring> {c.major}) << c.file;
  }
  EXPECT_TRUE(rSuppl(L"nocode.xml").rsGetModelic().empty());
  EXPECT_TRUE(rSuppl(L"nocode.xml").rsGetType().empty());
  EXPECT_EQ(rSuppl(L"badday.xml").uGetDateReleased(), 0xFFFFFFFFu);
  EXPECT_EQ(vTexts(pressel_msg::kInvalidDate, MSG_WARN).size(), 0u) << "cleared per case";

  // The date as given, in the order of the run's language.
  for (eLanguage language : {eLangEnglish, eLangGerman}) {
    mListener.mvEvents.clear();
    SetPubDllLanguage(language);
    // A second supplement on the same file head parses the file anew and leaves the one in the
    // data set unchanged. The language has to be set before parsing, as the message text is made
    // then.
    CSuppl copy(rSuppl(L"badday.xml").pGetFileHead(), &mRun);
    EXPECT_TRUE(CSuppl::oParse(&copy));
    const std::vector<std::wstring> texts = vTexts(pressel_msg::kInvalidDate, MSG_WARN);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(language == eLangGerman ? L"'31.4.2024'" : L"'4-31-2024'"), std::wstring::npos);
  }
  // The language is set outside the run object, so it is put back for the code that follows.
  SetPubDllLanguage(eLangEnglish);

  mListener.mvEvents.clear();
  EXPECT_FALSE(CSuppl::oParse(&rSuppl(L"broken.xml")));
  const std::vector<std::wstring> majors = vTexts(pressel_msg::kFailureAt, MSG_MAJOR);
  ASSERT_EQ(majors.size(), 1u);
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  EXPECT_EQ(majors[0].rfind(L"CSuppl::oParse: ", 0), 0u);
}

TEST_F(SupplRead, EntitiesAndAttachments) {
  SDoc doc;
  // Two entities name the same file, and the system id - means that the name is built from entity
  // and notation: manual with pdf gives manual.pdf. The last entity has no notation and is not an
  // attachment.
  doc.subset =
      "<!NOTATION pdf SYSTEM \"pdf\">\n<!NOTATION txt SYSTEM \"txt\">\n"
      "<!ENTITY doc SYSTEM \"Sub/Doc.PDF\" NDATA pdf>\n<!ENTITY again SYSTEM \"Sub/Doc.PDF\" NDATA pdf>\n"
      "<!ENTITY manual SYSTEM \"-\" NDATA pdf>\n<!ENTITY note SYSTEM \"note.txt\" NDATA txt>\n"
      "<!ENTITY zero SYSTEM \"zero.txt\" NDATA txt>\n<!ENTITY up SYSTEM \"../secret.pdf\" NDATA pdf>\n"
      "<!ENTITY abs SYSTEM \"/etc/hostname\" NDATA txt>\n<!ENTITY parsed \"some text\">\n";
  doc.content =
      "<dscontent><dstypeTA><dsdescription>D</dsdescription>"
      "<dsattachment dsattachment=\"doc\">First <i>one</i></dsattachment>"
      "<dsattachment dsattachment=\"again\">Second</dsattachment>"
      "<dsattachment dsattachment=\"manual\">Manual</dsattachment><dsattachment dsattachment=\"note\">" +
      std::string(300, 'n') +
      "</dsattachment><dsattachment dsattachment=\"zero\"/><dsattachment dsattachment=\"up\"/>"
      "<dsattachment dsattachment=\"abs\"/><dsattachment dsattachment=\"undefined\"/></dstypeTA></dscontent>";
  Add("a.xml", doc.sText());
  AddFile("sub/doc.pdf", "%PDF-1.4 x");
  AddFile("manual.pdf", "%PDF-1.4 y");
  AddFile("note.txt", "text");
  // An empty file counts as not found, although it exists.
  AddFile("zero.txt", "");
  // This file really exists one level above Attaches, so it is the path leaving the folder, and
  // not a missing file, that makes the attachment count as not found.
  mDir.sWrite("in/secret.pdf", "%PDF-1.4 z");
  Collect();
  CSuppl& s = *vSuppls().front();
  ASSERT_TRUE(CSuppl::oParse(&s));

  const auto& entities = s.rwGetEntities();
  EXPECT_EQ(entities.size(), 7u) << "the parsed entity is skipped";
  EXPECT_EQ(entities.at(L"manual").sPath, L"manual.pdf");
  EXPECT_EQ(entities.at(L"manual").sExt, L"pdf");
  // The extension keeps the letter case of the document.
  EXPECT_EQ(entities.at(L"doc").sExt, L"PDF");
  EXPECT_EQ(entities.at(L"note").sNotation, L"txt");

  // Eight attachment elements give six entries: again shares the path of doc, whose text from the
  // first use is kept, and the undeclared entity gets none. The rows stand in the map's key order,
  // where . and / come before capitals and capitals before small letters. The text of note.txt is
  // cut from 300 to 251 characters plus three dots.
  struct SAtt {
    std::wstring key;
    bool found, pdf;
    std::wstring text;
  } expected[] = {
      {L"../secret.pdf", false, true, L""},
      {L"/etc/hostname", false, false, L""},
      {L"Sub/Doc.PDF", true, true, L"First one"},
      {L"manual.pdf", true, true, L"Manual"},
      {L"note.txt", true, false, std::wstring(251, L'n') + L"..."},
      {L"zero.txt", false, false, L""},
  };
  const auto& attaches = s.rwSGetAttaches();
  ASSERT_EQ(attaches.size(), std::size(expected));
  auto it = attaches.begin();
  for (const SAtt& e : expected) {
    EXPECT_EQ(it->first, e.key);
    EXPECT_EQ(it->second.oFound, e.found) << sToString(e.key);
    EXPECT_EQ(it->second.oPDF, e.pdf) << sToString(e.key);
    EXPECT_EQ(it->second.sText, e.text) << sToString(e.key);
    EXPECT_FALSE(it->second.oDefect);
    ++it;
  }
  // Only the two found PDF files inside the attachment folder are registered, with their names on disk.
  const auto& pdfs = mRun.pCGetDataSet()->rwGetPdfFiles();
  ASSERT_EQ(pdfs.size(), 2u);
  EXPECT_EQ(pdfs.begin()->first, sToWString(mDir.sPath("in")) + L"/Attaches/manual.pdf");
  EXPECT_EQ(std::next(pdfs.begin())->first, sToWString(mDir.sPath("in")) + L"/Attaches/sub/doc.pdf");
  // The registered entry points at the attachment inside the supplement itself, so a flag set
  // through the PDF record is seen by the supplement.
  EXPECT_EQ(std::next(pdfs.begin())->second.mvAttaches.front(), &attaches.at(L"Sub/Doc.PDF"));

  std::set<std::wstring> files;
  s.GetAttachFileList(files);
  // The list also holds attachments that were not found, as only three of the six exist in usable
  // form.
  EXPECT_EQ(files.size(), 6u);
}

// Many supplements read on eight workers register their PDF files under the pool's lock.
TEST_F(SupplRead, PoolOfEightWorkers) {
  SDoc doc;
  doc.subset = "<!NOTATION pdf SYSTEM \"pdf\">\n<!ENTITY shared SYSTEM \"shared.pdf\" NDATA pdf>\n";
  for (int i = 0; i < 40; ++i) {
    SDoc own = doc;
    // Every supplement names one file of its own and one that all share, so the workers both add
    // new entries and extend the same one.
    own.subset += "<!ENTITY own SYSTEM \"own" + std::to_string(i) + ".pdf\" NDATA pdf>\n";
    own.content = "<dscontent><dstypeBTE><dsattachment dsattachment=\"shared\"/><dsattachment dsattachment=\"own\"/>"
                  "</dstypeBTE></dscontent>";
    Add("s" + std::to_string(i) + ".xml", own.sText());
    AddFile("own" + std::to_string(i) + ".pdf", "%PDF");
  }
  AddFile("shared.pdf", "%PDF");
  Collect();
  ASSERT_TRUE(oRunPhase(&CSuppl::oParse, 8));
  const auto& pdfs = mRun.pCGetDataSet()->rwGetPdfFiles();
  // 40 own files and the shared one make 41 entries. The shared entry must hold 40 attachments; a
  // smaller number would mean that two workers overwrote each other's addition.
  EXPECT_EQ(pdfs.size(), 41u);
  EXPECT_EQ(pdfs.at(sToWString(mDir.sPath("in/Attaches/shared.pdf"))).mvAttaches.size(), 40u);
}
