// Module references, chapters and external publications read from single
// elements of both vocabularies.
#include <gtest/gtest.h>

#include <string>

#include "../publication/publication_fixture.h"
#include "input/file_head.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel_test_helpers.h"
#include "xml/document.h"
#include "xml/error.h"

namespace toc_refs_test {
// The caller owns the document, so it stays in scope while the returned node is in use; each call
// replaces what it held. EXPECT is used because the ASSERT macros need a function that returns
// void, so after a failed load the test still goes on with whatever root there is.
CXmlNode RootOf(CXmlDocument& doc, const std::wstring& text) {
  doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(text)) << std::string(text.begin(), text.end());
  return doc.documentElement();
}

// These attributes join to BIKE-A-00-00-00-00A-040A-D: subSystemCode 0 and subSubSystemCode 0 run
// together as the second 00, while disassyCode and infoCode each take their variant letter. Issue
// and in-work number are not part of that code.
const wchar_t kDmCode41[] =
    L"<dmRefIdent><dmCode modelIdentCode='BIKE' systemDiffCode='A' systemCode='00' subSystemCode='0' "
    L"subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='A' infoCode='040' "
    L"infoCodeVariant='A' itemLocationCode='D'/><issueInfo issueNumber='002' inWork='01'/></dmRefIdent>";

TEST(TocModuleRef, TitleFlagsAndNames41) {
  const CFileHead head = CFileHead::create(DESCRIPT, 4.1);
  const struct {
    const wchar_t* name;
    const wchar_t* title;
    // The low hex digit describes the technical name, the next one the information name: 1 for a
    // missing element, 2 for start and end tag without text, 4 for an empty-element tag. Two
    // empty-element tags therefore give 0x04 + 0x40 = 0x44. Without a technical name only 0x01 is
    // set, and an information name that is present stays unread.
    DWORD flags;
    const wchar_t* tech;
    const wchar_t* info;
  } cases[] = {
      {L"no title", L"", 0x01, L"", L""},
      {L"title without technical name", L"<dmTitle><infoName>I</infoName></dmTitle>", 0x01, L"", L""},
      {L"both names, white space shrunk", L"<dmTitle><techName> Front \n  wheel </techName><infoName>Fit</infoName></dmTitle>",
       0x00, L"Front wheel", L"Fit"},
      {L"technical name as empty-element tag", L"<dmTitle><techName/><infoName>I</infoName></dmTitle>", 0x04,
       L"\u00A0", L"I"},
      {L"technical name with start and end tag", L"<dmTitle><techName></techName><infoName>I</infoName></dmTitle>",
       0x02, L"", L"I"},
      {L"technical name of blanks only", L"<dmTitle><techName>  </techName><infoName>I</infoName></dmTitle>", 0x02,
       L"", L"I"},
      {L"no information name", L"<dmTitle><techName>T</techName></dmTitle>", 0x10, L"T", L""},
      {L"information name with start and end tag", L"<dmTitle><techName>T</techName><infoName></infoName></dmTitle>",
       0x20, L"T", L""},
      {L"information name as empty-element tag", L"<dmTitle><techName/><infoName/></dmTitle>", 0x44, L"\u00A0",
       L"\u00A0"},
  };
  for (const auto& c : cases) {
    CXmlDocument doc;
    const CXmlNode ref = RootOf(doc, std::wstring(L"<dmRef>") + kDmCode41 + L"<dmRefAddressItems>" + c.title +
                                         L"</dmRefAddressItems></dmRef>");
    CTocEntryDM dm(nullptr, nullptr);
    // The module is placed one level below the level passed, so 3 gives 4.
    dm.ParseREFDM(ref, 3, &head);
    EXPECT_EQ(dm.uGetErrDmTitle(), c.flags) << c.name;
    EXPECT_EQ(dm.rsGetTechname(), c.tech) << c.name;
    EXPECT_EQ(dm.rsGetInfoname(), c.info) << c.name;
    EXPECT_EQ(dm.uGetLevel(), 4u) << c.name;
    EXPECT_EQ(dm.rsGetDMC(), L"BIKE-A-00-00-00-00A-040A-D") << c.name;
    EXPECT_EQ(dm.rsGetIssNo(), L"002") << c.name;
    EXPECT_EQ(dm.rsGetInWork(), L"01") << c.name;
    // Only containment is checked, so this form of the code may carry further text around the bare
    // code.
    EXPECT_NE(dm.rsGetDMCode().find(L"BIKE-A-00-00-00-00A-040A-D"), std::wstring::npos) << c.name;
  }
  EXPECT_TRUE(CTocEntryDM(nullptr, nullptr).rsGetDMC().empty());
}

// In this vocabulary the code parts are element texts: section 0 and subsect 0 form one 00,
// discode 00 and discodev A form 00A. A null file head goes with it.
TEST(TocModuleRef, IssueTwoReferenceAndMissingCode) {
  CXmlDocument doc;
  const CXmlNode ref = RootOf(doc,
                              L"<refdm><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>00</chapnum>"
                              L"<section>0</section><subsect>0</subsect><subject>00</subject><discode>00</discode>"
                              L"<discodev>A</discodev><incode>040</incode><incodev>A</incodev><itemloc>D</itemloc>"
                              L"</avee><dmtitle><techname>Bike</techname></dmtitle></refdm>");
  CTocEntryDM dm(nullptr, nullptr);
  dm.ParseREFDM(ref, CTocEntry::guNoLevel, nullptr);
  EXPECT_EQ(dm.rsGetDMC(), L"AJ-A-00-00-00-00A-040A-D");
  EXPECT_EQ(dm.rsGetTechname(), L"Bike");
  EXPECT_EQ(dm.uGetErrDmTitle(), 0x10u) << "no information name";
  EXPECT_EQ(dm.uGetLevel(), 0u) << "below the content element";
  const CXmlNode empty = RootOf(doc, L"<refdm><dmtitle><techname>T</techname></dmtitle></refdm>");
  // The entry still holds the code of the first reference, so an empty result also shows that
  // parsing clears the old code when the new reference has none.
  dm.ParseREFDM(empty, 0, nullptr);
  EXPECT_TRUE(dm.rsGetDMC().empty()) << "no code: the reader drops the entry";
}

// Unlike module and external references, a chapter keeps the level it is given: 1 stays 1.
TEST(TocChapter, TitleShrunkLevelAsGiven) {
  CXmlDocument doc;
  CTocEntryChap chap(nullptr, nullptr, 2, L"1.");
  EXPECT_TRUE(chap.oParse(RootOf(doc, L"<pmEntryTitle>  Wheels \n\n  and   tyres </pmEntryTitle>"), 1, nullptr));
  EXPECT_EQ(chap.rsGetTitle(), L"Wheels and tyres");
  EXPECT_EQ(chap.uGetLevel(), 1u);
  EXPECT_FALSE(chap.oIsFlagAppendix());
  // A default-constructed node stands for an element that was not found. It is reported by an
  // exception, not by a false result.
  EXPECT_THROW(chap.oParse(CXmlNode(), 0, nullptr), CXmlError) << "a missing title element";
}

TEST(TocExternal, CodesTitlesAndReplacementTexts) {
  CHubReset reset;
  const CFileHead head = CFileHead::create(DESCRIPT, 4.1);
  const struct {
    const wchar_t* name;
    bool korla;
    const wchar_t* xml;
    // True passes the 4.1 head, false a null one for the refextp form. There the code is joined
    // from the children of pmc, and the loose text before them is skipped.
    bool issue4;
    const wchar_t* code;
    const wchar_t* pubTitle;
    // The shown title is the publication title with the code in brackets, or the code alone when
    // there is no title. A missing code puts the placeholder here and in the code, and the
    // publication title stays empty even if the XML states one.
    const wchar_t* title;
  } cases[] = {
      {L"code and title", false,
       L"<externalPubRef><externalPubRefIdent><externalPubCode> EXT  1 </externalPubCode>"
       L"<externalPubTitle>Other  book</externalPubTitle></externalPubRefIdent></externalPubRef>",
       true, L"EXT 1", L"Other book", L"Other book (EXT 1)"},
      {L"code only", false,
       L"<externalPubRef><externalPubRefIdent><externalPubCode>EXT-2</externalPubCode></externalPubRefIdent>"
       L"</externalPubRef>",
       true, L"EXT-2", L"", L"EXT-2"},
      {L"no code", false, L"<externalPubRef><externalPubRefIdent><externalPubTitle>T</externalPubTitle>"
                          L"</externalPubRefIdent></externalPubRef>",
       true, L"<empty>", L"", L"<empty>"},
      {L"issue 2 code of a publication module", false,
       L"<refextp><pubcode>ignored<pmc><modelic>AJ</modelic><pmissuer>C0419</pmissuer><pmnumber>00002</pmnumber>"
       L"<pmvolume>01</pmvolume></pmc></pubcode><pubtitle>Two</pubtitle></refextp>",
       false, L"AJ-C0419-00002-01", L"Two", L"Two (AJ-C0419-00002-01)"},
      {L"KORLA: no code, German TOC", true, L"<externalPubRef/>", true, L"<leer>", L"", L"<leer>"},
      {L"KORLA: blank code", true,
       L"<externalPubRef><externalPubRefIdent><externalPubCode/><externalPubTitle></externalPubTitle>"
       L"</externalPubRefIdent></externalPubRef>",
       true, L"\u00A0", L"<leer>", L"<leer> (\u00A0)"},
  };
  for (const auto& c : cases) {
    CPublicationRun run(CREA_CHECK, c.korla ? PUBENV_KORLA : PUBENV_ZERAN);
    // The entry must take its edition from the run set on its root. Code that used the latest run
    // instead would give <leer> where <empty> is expected, and the other way round.
    CPublicationRun later(CREA_CHECK, c.korla ? PUBENV_ZERAN : PUBENV_KORLA);  // made last, of the other edition
    CTocEntryZERAN main(nullptr, nullptr);
    main.SetRun(&run);
    // German is set for every case, yet the ZERAN rows still expect <empty>; only the KORLA rows
    // turn to <leer>.
    main.SetLanguage(L"de");
    CXmlDocument doc;
    // Declared after main, so it is destroyed first and its pointers to main stay valid for its
    // whole life.
    CTocEntryEx ex(&main, &main);
    EXPECT_TRUE(ex.oParse(RootOf(doc, c.xml), 0, c.issue4 ? &head : nullptr)) << c.name;
    EXPECT_EQ(ex.rsGetPubCode(), c.code) << c.name;
    EXPECT_EQ(ex.rsGetPubTitle(), c.pubTitle) << c.name;
    EXPECT_EQ(ex.rsGetTitle(), c.title) << c.name;
    EXPECT_EQ(ex.uGetLevel(), 1u) << c.name;
  }
}
}  // namespace toc_refs_test
