// The issue type of data module and publication module heads of every
// issue, read where each issue states it: the issue element beside the issue
// number (issues 2.x), the module's status (issue 4).
#include <gtest/gtest.h>

#include <string>

#include "fundel/convert.h"
#include "input/file_head.h"
#include "pressel/id_status.h"
#include "pressel/messages.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/document.h"
#include "xml/node.h"

namespace issue_type_test {

// The schema folder of the issue ("2.3" gives "S1000D_2-3").
std::string sFolder(const std::string& issue) {
  std::string folder = "S1000D_" + issue;
  // Every dot is replaced, so "4.0.1" gives "S1000D_4-0-1".
  for (char& c : folder)
    if (c == '.') c = '-';
  return folder;
}

std::string sSchemaAttr(const std::string& issue, const char* schema) {
  // The text starts with a blank because callers append it straight to the element name.
  return " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/" +
         sFolder(issue) + "/xml_schema_flat/" + schema + ".xsd\"";
}

// A data module head of the issue with the issue type given; issue 4 puts
// an issue type of its own old place beside it when decoy is set, which the
// reading must not take.
std::string sModule(const std::string& issue, const std::string& type, bool decoy) {
  const std::string schema = sSchemaAttr(issue, "descript");
  // The first digit alone chooses between the two forms; any issue that does not start with 2 gets
  // the form of issue 4. The decoy has no effect in this branch, as the issue element is itself
  // the right place here.
  if (issue[0] == '2')
    return "<?xml version=\"1.0\"?>\n<dmodule" + schema +
           "><idstatus><dmaddres>"
           "<dmc><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
           "<subject>00</subject><discode>01</discode><discodev>A</discodev><incode>040</incode><incodev>A</incodev>"
           "<itemloc>A</itemloc></avee></dmc>"
           "<dmtitle><techname>Gear</techname><infoname>Description</infoname></dmtitle>"
           "<issno issno=\"004\" inwork=\"00\" type=\"" + type + "\"/><language language=\"en\" country=\"US\"/>"
           "</dmaddres><status><security class=\"01\"/></status></idstatus><content><descript/></content></dmodule>\n";
  // The decoy always says "new", so with the types changed, deleted and revised a reading from the
  // wrong element gives a wrong result, while with "new" both places agree.
  return "<?xml version=\"1.0\"?>\n<dmodule" + schema +
         "><identAndStatusSection><dmAddress><dmIdent>"
         "<dmCode modelIdentCode=\"S1000DBIKE\" systemDiffCode=\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" "
         "subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"041\" "
         "infoCodeVariant=\"A\" itemLocationCode=\"A\"/>"
         "<language languageIsoCode=\"en\" countryIsoCode=\"US\"/>"
         "<issueInfo issueNumber=\"004\" inWork=\"00\"" + std::string(decoy ? " issueType=\"new\"" : "") +
         "/></dmIdent><dmAddressItems><dmTitle><techName>Gear</techName><infoName>Description</infoName></dmTitle>"
         "</dmAddressItems></dmAddress><dmStatus issueType=\"" + type +
         "\"><security securityClassification=\"01\"/></dmStatus></identAndStatusSection>"
         "<content><description/></content></dmodule>\n";
}

// A publication module head of the issue with the issue type given.
std::string sPublication(const std::string& issue, const std::string& type) {
  // The older form names no schema, so the reader has to recognise the publication and its issue
  // type from the elements alone.
  if (issue[0] == '2')
    return "<?xml version=\"1.0\"?>\n<pm><idstatus><pmaddres>"
           "<pmc><modelic>AJ</modelic><pmissuer>C0419</pmissuer><pmnumber>00001</pmnumber><pmvolume>00</pmvolume></pmc>"
           "<issno issno=\"002\" type=\"" + type + "\"/><language language=\"en\" country=\"US\"/>"
           "<pmtitle>Gear</pmtitle></pmaddres><pmstatus><security class=\"01\"/></pmstatus></idstatus>"
           "<content/></pm>\n";
  return "<?xml version=\"1.0\"?>\n<pm" + sSchemaAttr(issue, "pm") +
         "><identAndStatusSection><pmAddress><pmIdent>"
         "<pmCode modelIdentCode=\"S1000DBIKE\" pmIssuer=\"C3002\" pmNumber=\"00001\" pmVolume=\"00\"/>"
         "<language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo issueNumber=\"002\" inWork=\"00\"/>"
         "</pmIdent><pmAddressItems><pmTitle>Gear</pmTitle></pmAddressItems></pmAddress>"
         "<pmStatus issueType=\"" + type + "\"><security securityClassification=\"01\"/></pmStatus>"
         "</identAndStatusSection><content/></pm>\n";
}

TEST(IssueType, EveryIssueReadsItWhereItStatesIt) {
  CHubReset reset;
  CTempDir dir;
  const struct {
    const char* type;
    eIssType expected;
  } types[] = {{"new", eIssNew}, {"changed", eIssChanged}, {"deleted", eIssDeleted}, {"revised", eIssRevised}};
  // The counter runs on through all issues, types and both kinds of module, so no file in the
  // shared folder is overwritten by a later case.
  int n = 0;
  // Eight issues with four types give 16 data modules for 2.x, 32 for issue 4, where each type is
  // tried with and without the decoy, and 32 publications.
  for (const std::string issue : {"2.0", "2.1", "2.2", "2.3", "4.0", "4.0.1", "4.1", "4.2"}) {
    const unsigned long major = issue[0] == '2' ? 2 : 4;
    for (const auto& t : types) {
      for (const bool decoy : {false, true}) {
        // The 2.x text would be the same with the decoy, so the second pass is left out.
        if (decoy && major != 4) continue;
        SCOPED_TRACE(issue + " " + t.type + (decoy ? " beside an issue type on the issue element" : ""));
        const std::string name = "dm" + std::to_string(n++) + ".xml";
        CFileHead module(sToWString(dir.sWrite(name, sModule(issue, t.type, decoy))));
        ASSERT_TRUE(module.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)));
        // A wrong kind ends the test here, since the checks of schema and issue type below mean
        // nothing for another kind of file.
        ASSERT_EQ(module.eGetType(), CFileHead::FT_DM);
        EXPECT_EQ(module.uGetSchemaMajor(), major);
        EXPECT_EQ(module.rsGetIssType(), sToWString(t.type));
        // The type is checked twice, as the text in the file and as the value derived from it, so
        // a fault in the mapping can be told from one in the reading.
        EXPECT_EQ(module.eGetIssType(), t.expected);
      }
      SCOPED_TRACE(issue + " publication " + t.type);
      const std::string name = "pm" + std::to_string(n++) + ".xml";
      const std::string text = sPublication(issue, t.type);
      CFileHead publication(sToWString(dir.sWrite(name, text)));
      ASSERT_TRUE(publication.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)));
      ASSERT_EQ(publication.eGetType(), CFileHead::FT_PM);
      EXPECT_EQ(publication.rsGetIssType(), sToWString(t.type));
      EXPECT_EQ(publication.eGetIssType(), t.expected);
      // The publication's status record, as the TOC reads it.
      CXmlDocument doc = CXmlDocument::create();
      // The same text is loaded from memory, so both readers work on identical input.
      ASSERT_TRUE(doc.loadXML(sToWString(text)));
      const CXmlNode root = doc.documentElement();
      CPMStatus status;
      // Each path names the element in both spellings, and a head contains only one of them, so
      // one call serves all issues. The status also gets the file head, which must have been
      // analysed by then, as it has been above.
      ASSERT_TRUE(status.ParseIssueInfo(root.selectSingleNode(L"//pmAddress|//pmaddres"),
                                        root.selectSingleNode(L"//pmStatus|//pmstatus"), L"PM", &publication));
      // The status record must give the same text and value as the file head did, or the two
      // readers would disagree about one publication.
      EXPECT_EQ(status.rsGetIssType(), sToWString(t.type));
      EXPECT_EQ(status.eGetIssType(), t.expected);
    }
  }
}

}  // namespace issue_type_test
