// The output side: value descriptions and unit forms in written module XML,
// and the BREX copy of the HTML preview.
#include "brex/brex_fixture.h"
#include "library/message_ids.h"
#include "fundel/message_ids.h"

namespace brex_output_test {
using namespace brex_fixture;

using BrexOutputTest = BrexRunTest;

// Writes the descriptions of one BREX into a data module and checks the added attributes element
// by element. The values are written as "description | tool tip", and co51 is described by two
// rules whose paths both reach the same para.
TEST_F(BrexOutputTest, DescriptionsToolTipsColoursAndUnits) {
  Add("brex.xml",
      sBrex4("OUT", "OUT",
             sContext4("descript.xsd",
                       sRule4("", "//para/@color", "1",
                              sVal4("single", "co51", "black | Dark text") + sVal4("single", "co52", "white") +
                                  sVal4("single", "co53", " | Remark only")) +
                           sRule4("", "//description/para/@color", "1", sVal4("single", "co51", "red")) +
                           sRule4("", "//emphasis/@emphasisType", "0", sVal4("single", "em01", "Bold")) +
                           sRule4("", "//title", "2", sVal4("single", "Alpha", "First title")))));
  Collect();
  const CBrex& brex = rBrex(sDmc("OUT"));
  CXmlDocument doc = Load(sModule4(
      "DM", "descript",
      "<description><title>Alpha</title><para color='co51' id='p1'>A<emphasis emphasisType='em01'>x</emphasis></para>"
      "<para color='co52' id='p2'>B</para><para color='co53' id='p3'>C</para><para id='p4'>D</para>"
      "<quantity quantityUnitOfMeasure='degC' id='q1'/><quantity quantityUnitOfMeasure='kg' id='q2'/>"
      "<quantity quantityUnitOfMeasure='um51' id='q3'/></description>"));
  // Changes the document in place, so the checks below read the same document again.
  brex.WriteDM(doc.documentElement(), DESCRIPT);
  const CXmlNode root = doc.documentElement();
  // Finds an element by its id and reads one attribute; the empty string is the expected value
  // where nothing was to be written.
  auto attr = [&](const wchar_t* id, const wchar_t* name) {
    return root.selectSingleNode(std::wstring(L"//*[@id='") + id + L"']").sGetAttribute(name);
  };
  // For p1, "black | Dark text" is split at the bar: black becomes #000000, the rest the tool tip,
  // and the text colour turns white to stay readable. White on p2 needs no text colour. On p3
  // nothing stands before the bar, and then not even the tool tip is expected. The unit degC gets
  // its printed form although no rule mentions units; kg and um51 get none.
  struct {
    const wchar_t* id;
    const wchar_t* name;
    const wchar_t* value;
  } cases[] = {
      {L"p1", L"vxbrex-color", L"#000000"},  // the second rule's description replaces the first
      {L"p1", L"vxbrex-color-tt", L"Dark text"},
      {L"p1", L"vxbrex-text-colour", L"white"},
      {L"p2", L"vxbrex-color", L"#FFFFFF"},
      {L"p2", L"vxbrex-text-colour", L""},
      {L"p3", L"vxbrex-color", L""},
      {L"p3", L"vxbrex-color-tt", L""},
      {L"p4", L"vxbrex-color", L""},  // a schema default without description
      {L"q1", L"vxbrex-quantityUnitOfMeasure", L"\u00B0C"},
      {L"q2", L"vxbrex-quantityUnitOfMeasure", L""},
      {L"q3", L"vxbrex-quantityUnitOfMeasure", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(attr(c.id, c.name), c.value) << sToString(c.id) << " " << sToString(c.name);
  // The value em01 is listed with a description, but under a rule with flag 0, and nothing is
  // written.
  EXPECT_EQ(root.selectSingleNode(L"//emphasis").sGetAttribute(L"vxbrex-emphasisType"), L"");
  // The path ends at an element, not at an attribute, so the description goes into plain "vxbrex"
  // without a name behind it.
  EXPECT_EQ(root.selectSingleNode(L"//title").sGetAttribute(L"vxbrex"), L"First title");
  // Two rules describe co51 for the same attribute, which is reported once.
  EXPECT_EQ(uCount(pressel_msg::kBREXRuleAttributeDefinedMultiple), 1u);
  // A type without rules, with an empty key-0 entry: nothing at all.
  CXmlDocument proced = Load(sModule4("DM", "proced", "<procedure><quantity quantityUnitOfMeasure='degC'/></procedure>"),
                             "S1000D_4-1", "proced");
  // The unit degC stays without its printed form here, unlike q1 above, because the BREX has rules
  // for descript.xsd only.
  brex.WriteDM(proced.documentElement(), PROCED);
  EXPECT_EQ(proced.documentElement().selectSingleNode(L"//quantity").sGetAttribute(L"vxbrex-quantityUnitOfMeasure"),
            L"");
}

// A rule reads the attributes the rules before it wrote, also on elements
// that had none of that name when the writing began (p1, p2), and also when
// no element had one (the module without p0).
// The last rule reads the written attribute in its last step, or in a
// predicate as well.
TEST_F(BrexOutputTest, LaterRulesSeeAttributesWrittenBefore) {
  // Two ways to read the written attribute: as the last step alone, or also in a predicate that
  // searches the element and its descendants.
  const std::string lastRules[] = {
      "//para/@vxbrex-emphasisType",
      "//para[descendant-or-self::*[attribute::vxbrex-emphasisType]]/@vxbrex-emphasisType"};
  // One BREX per form of the last rule, OUTA and OUTB, each referencing itself. Their first two
  // rules are the same, so a difference in the result comes from the last rule.
  for (std::size_t i = 0; i < std::size(lastRules); ++i) {
    const std::string modelic = "OUT" + std::string(1, static_cast<char>('A' + i));
    Add("brex" + std::to_string(i) + ".xml",
        sBrex4(modelic, modelic,
               sContext4("descript.xsd",
                         sRule4("", "//@emphasisType", "1", sVal4("single", "em01", "Bold")) +
                             sRule4("", "//@vxbrex-emphasisType", "1", sVal4("single", "bold", "Seen")) +
                             sRule4("", lastRules[i], "1", sVal4("single", "bold", "Seen too")))));
  }
  Collect();
  const std::string marked = "<para id='p0' vxbrex-emphasisType='bold'>A</para>";
  const std::string rest = "<para emphasisType='em01' id='p1'>B</para><figure emphasisType='em01' id='p2'/><para id='p3'>C</para>";
  // On p1 the first rule turns em01 into vxbrex-emphasisType "bold", the second reads that and
  // writes "Seen", and the last replaces it with "Seen too". The figure p2 is no para, so it keeps
  // "Seen". p0 brings the attribute along and joins at the second rule; p3 has neither attribute
  // and gets nothing.
  struct {
    const wchar_t* id;
    const wchar_t* value;
  } cases[] = {{L"p0", L"Seen too"}, {L"p1", L"Seen too"}, {L"p2", L"Seen"}, {L"p3", L""}};
  for (std::size_t i = 0; i < std::size(lastRules); ++i) {
    const CBrex& brex = rBrex(sDmc("OUT" + std::string(1, static_cast<char>('A' + i))));
    // Each BREX writes two modules, with and without p0. In the second no element has the
    // attribute at the start, so the rules can only find what was written during the same call.
    for (const std::string& first : {marked, std::string()}) {
      CXmlDocument doc = Load(sModule4("DM", "descript", "<description>" + first + rest + "</description>"));
      brex.WriteDM(doc.documentElement(), DESCRIPT);
      const CXmlNode root = doc.documentElement();
      for (const auto& c : cases) {
        const CXmlNode element = root.selectSingleNode(std::wstring(L"//*[@id='") + c.id + L"']");
        // p0 is not in the second module, so its case is skipped there.
        if (element)
          EXPECT_EQ(element.sGetAttribute(L"vxbrex-vxbrex-emphasisType"), c.value)
              << lastRules[i] << " " << sToString(c.id);
      }
    }
  }
}

// One module that can be copied and one that cannot: the first must give a file that loads again,
// the second a false result, no file and one major message.
TEST_F(BrexOutputTest, PreviewCopyIsWrittenOrReported) {
  Add("good.xml", sBrex4("GOOD", "GOOD", sContext4("", sRule4("", "//para", "1"))));
  // Only the content is broken, so the head is still read and the module can be found by its DMC
  // below.
  const std::string broken = sNotWellFormed(sBrex4("BAD", "BAD", ""));
  Add("bad.xml", broken);
  Collect();
  // Collect has already reported the broken module; without this its messages would be counted
  // with those of the preview.
  mListener.mvEvents.clear();
  EXPECT_TRUE(rBrex(sDmc("GOOD")).oWriteForPreview());
  const std::string copy = mDir.sPath("out/__Work/XML/good.xml");
  ASSERT_TRUE(std::filesystem::exists(copy));
  CXmlDocument written = CXmlDocument::create();
  // Loading the copy again shows that it is complete XML, not only that a file is there.
  ASSERT_TRUE(written.load(sToWString(copy)));
  EXPECT_NE(written.sXml().find(L"structureObjectRule"), std::wstring::npos);
  EXPECT_EQ(uCount(pressel_msg::kUsedSchema), 1u);  // the Debug line "used schema: "
  EXPECT_EQ(vTexts(pressel_msg::kUsedSchema)[0].rfind(L"used schema: ", 0), 0u);
  EXPECT_FALSE(rBrex(sDmc("BAD")).oWriteForPreview());
  EXPECT_FALSE(std::filesystem::exists(mDir.sPath("out/__Work/XML/bad.xml")));
  // The schema line is written for the failing module too, so the count rises from one to two.
  EXPECT_EQ(uCount(pressel_msg::kUsedSchema), 2u);
  const std::vector<std::wstring> texts = vTexts(pressel_msg::kFunctionFailure);
  ASSERT_EQ(texts.size(), 1u);
  // Compares only the beginning, since the rest is the parser's own reason.
  EXPECT_EQ(texts[0].rfind(L"CBrex::oWriteForPreview: Parser error", 0), 0u);
  // The failure is the only major message of the two calls.
  EXPECT_EQ(vIds(MSG_MAJOR), (std::vector<DWORD>{pressel_msg::kFunctionFailure}));
}

}  // namespace brex_output_test
