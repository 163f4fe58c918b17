// CSN text and the repairs of old-issue documents on the XML layer.
#include <gtest/gtest.h>

#include "pressel/tag.h"
#include "test_heads.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {

// Runs three static functions of CTag on small XML literals: sParseCSN, which returns a text, and
// ChangeAttribsToLower and Change17to18, which alter the document in place. The tests load their
// input through LoadXml and choose the file head from one shared constant set, so no state passes
// from test to test. After a repair they either query single nodes or, for heads that must leave
// the document alone, compare its whole serialised text before and after.
const STestHeads gRepairHeads;

// A parse failure is recorded with EXPECT, since gtest's ASSERT cannot be used in a function that
// returns a value; the test then goes on with the document as it stands. The message narrows each
// character, which is enough for the mostly ASCII literals.
CXmlDocument LoadXml(const std::wstring& text) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  EXPECT_TRUE(doc.loadXML(text)) << std::string(text.begin(), text.end());
  return doc;
}

// The first case reads as "25 " + "1" + "0" + "01  " + "01" + " " + "003" + " ": short codes are
// filled with blanks and a missing variant leaves one. Without oFull the system codes drop out and
// a slash stands before the item, as in "01A/003 ". Element name and schema major must fit
// together: refcsn of csnref is read for major 2 but not 3, and catalogSeqNumber gives text for 4
// but not for 2 or 8. A namespace prefix does not matter.
TEST(VocabularyRepairs, CsnText) {
  struct SCase {
    const CFileHead* pHead;
    const wchar_t* pcXml;
    bool oFull;
    const wchar_t* pcExpected;
  } cases[] = {
      {&gRepairHeads.m4,
       L"<catalogSeqNumber systemCode='25' subSystemCode='1' subSubSystemCode='0' assyCode='01' figureNumber='01' "
       L"item='003'/>",
       true, L"25 1001  01 003 "},
      {&gRepairHeads.m4, L"<catalogSeqNumberRef figureNumber='01' figureNumberVariant='A' item='003'/>", false, L"01A/003 "},
      {&gRepairHeads.m7, L"<categoryOneContainerLocation systemCode='2534' assyCode='010203' figureNumber='1' item='1'/>", true,
       L"2534  0102031 1 "},
      {&gRepairHeads.m4, L"<csn csn='ABC'/>", true, L""},
      {&gRepairHeads.m4, L"<x:catalogSeqNumber xmlns:x='urn:x' figureNumber='02' item='1'/>", false, L"02 /1 "},
      {&gRepairHeads.m2, L"<csnref refcsn='ABC123'/>", false, L"ABC123"},
      {nullptr, L"<ctl refcsn=' A1 '/>", true, L" A1 "},
      {&gRepairHeads.m2, L"<csn csn='0101001A'/>", true, L"0101001A"},
      {&gRepairHeads.m2, L"<csn/>", true, L""},
      {&gRepairHeads.m2, L"<refdm refcsn='X'/>", true, L""},
      {&gRepairHeads.m2, L"<catalogSeqNumber figureNumber='01' item='003'/>", false, L""},
      {&gRepairHeads.m3, L"<csnref refcsn='ABC123'/>", false, L""},
      {&gRepairHeads.m8, L"<catalogSeqNumber figureNumber='01' item='003'/>", false, L""},
  };
  for (const SCase& c : cases) {
    CXmlDocument doc = LoadXml(c.pcXml);
    EXPECT_EQ(CTag::sParseCSN(doc.documentElement(), c.oFull, c.pHead), c.pcExpected)
        << std::string(c.pcXml, c.pcXml + wcslen(c.pcXml));
  }
  // Nodes that are no elements give the empty text.
  CXmlDocument doc = LoadXml(L"<csnref refcsn='ABC'>text</csnref>");
  // The node passed is the text inside csnref; "ABC" here would mean that the parent's attribute
  // had been read.
  EXPECT_EQ(CTag::sParseCSN(doc.documentElement().firstChild(), true, &gRepairHeads.m2), L"");
  EXPECT_EQ(CTag::sParseCSN(CXmlNode(), true, &gRepairHeads.m2), L"");
}

// Mixes values that must be lowered with ones that must stay: the same attribute names on the
// element "other", a value in lower case already, and one that starts with a letter outside ASCII.
const wchar_t* const kIssue1 =
    L"<dmodule><idstatus><status><qa><firstver type='TABTOP'/><secver type='ONSITE'/></qa>"
    L"<other type='KEEP'/></status></idstatus><content>"
    L"<emphasis emph='EM01'>Text</emphasis><emphasis emph='em02'/><emphasis emph='\u00C4m'/>"
    L"<table frame='TOPBOT'><tgroup align='Center'/></table><step1 skill='SK01'/>"
    L"<xref xidtype='FIGURE'/><caption colour='CO01' align='LEFT'/><randlist prefix='PF02'/>"
    L"<fuel power='On' status='ONE'/><other emph='EM03'/></content></dmodule>";

TEST(VocabularyRepairs, LoweringOnlyForSchemaMajorOne) {
  CXmlDocument doc = LoadXml(kIssue1);
  CTag::ChangeAttribsToLower(doc.documentElement(), &gRepairHeads.m17);
  CXmlNode root = doc.documentElement();
  // Lowering goes by element and attribute together: emph changes on emphasis but not on other.
  // The three emphasis elements are siblings, so the indexes count them in document order. The
  // last entry shows that element text keeps its capital.
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"//firstver/@type", L"tabtop"}, {L"//secver/@type", L"onsite"},  {L"//status/other/@type", L"KEEP"},
      {L"//emphasis[1]/@emph", L"em01"}, {L"//emphasis[2]/@emph", L"em02"}, {L"//emphasis[3]/@emph", L"\u00C4m"},
      {L"//table/@frame", L"topbot"},   {L"//tgroup/@align", L"center"},   {L"//step1/@skill", L"sk01"},
      {L"//xref/@xidtype", L"figure"},  {L"//caption/@colour", L"co01"},   {L"//caption/@align", L"left"},
      {L"//randlist/@prefix", L"pf02"}, {L"//fuel/@power", L"on"},         {L"//fuel/@status", L"one"},
      {L"//content/other/@emph", L"EM03"}, {L"//emphasis[1]", L"Text"},
  };
  for (auto [xpath, value] : expected)
    EXPECT_EQ(root.selectSingleNode(xpath).sText(), value) << std::string(xpath, xpath + wcslen(xpath));

  for (const CFileHead* head : {static_cast<const CFileHead*>(&gRepairHeads.m2), static_cast<const CFileHead*>(&gRepairHeads.m4),
                                static_cast<const CFileHead*>(&gRepairHeads.m3)}) {
    CXmlDocument untouched = LoadXml(kIssue1);
    // Taken from the loaded document and not from the literal, so that the serialiser's own
    // spelling, such as its choice of quotes, does not count as a change.
    const std::wstring before = untouched.sXml();
    CTag::ChangeAttribsToLower(untouched.documentElement(), head);
    EXPECT_EQ(untouched.sXml(), before);
  }
  // A null head counts as major 1.
  CXmlDocument nullHead = LoadXml(L"<dmodule><table frame='ALL'/></dmodule>");
  CTag::ChangeAttribsToLower(nullHead.documentElement(), nullptr);
  EXPECT_EQ(nullHead.documentElement().selectSingleNode(L"table/@frame").sText(), L"all");
}

// Expects partno and manufact to be replaced by pnr and mfc. The new element carries just the
// flattened text: AB<b>12</b> becomes AB12 and the id attribute is gone. It goes to the end of the
// parent, which is why "other" comes first in the expected item.
TEST(VocabularyRepairs, Issue17Conversion) {
  const wchar_t* const xml =
      L"<dmodule><content><item><partno id='p'>AB<b>12</b></partno><other/><manufact>K0</manufact></item>"
      L"<partno>outer<partno>inner</partno></partno></content></dmodule>";
  CXmlDocument doc = LoadXml(xml);
  CTag::Change17to18(doc, &gRepairHeads.m17);
  CXmlNode root = doc.documentElement();
  EXPECT_EQ(root.selectNodes(L".//partno").length(), 0);
  EXPECT_EQ(root.selectNodes(L".//manufact").length(), 0);
  CXmlNode item = root.selectSingleNode(L"content/item");
  EXPECT_EQ(item.sXml(), L"<item><other/><pnr>AB12</pnr><mfc>K0</mfc></item>");
  EXPECT_EQ(item.selectSingleNode(L"pnr").sNamespaceURI(), L"");
  // The nested one went with its parent; only the outer text remains.
  EXPECT_EQ(root.selectSingleNode(L"content").lastChild().sXml(), L"<pnr>outerinner</pnr>");

  // The 1.8 head has major 1 just as the 1.7 head does, so the major number alone cannot decide
  // here. A null head changes nothing, unlike in the lowering above. The casts give the braced
  // list one element type, which could not be deduced from object pointers mixed with nullptr.
  for (const CFileHead* head : {static_cast<const CFileHead*>(&gRepairHeads.m18), static_cast<const CFileHead*>(&gRepairHeads.m2),
                                static_cast<const CFileHead*>(nullptr)}) {
    CXmlDocument kept = LoadXml(xml);
    const std::wstring before = kept.sXml();
    CTag::Change17to18(kept, head);
    EXPECT_EQ(kept.sXml(), before);
  }
}

}  // namespace
