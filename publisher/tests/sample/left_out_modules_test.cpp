// Modules the print edition leaves out keep their numbered line in the
// table of contents and a page in their place that says why, with their
// code and the title the publication gives them: modules of a type the
// edition has no writer for (a process, a service bulletin, a
// business-rules document, the cross-reference tables, wiring fields,
// business rules), whose references print code and title and which no
// message calls missing; and modules whose issue deletes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "pressel_test_helpers.h"
#include "release_installation.h"

namespace left_out_modules_test {
using namespace sample_test;

const std::string kInput = "job/Input/";
const std::string kPublication = "PMC-SAMPLE-00000-00001-00_001-00_EN-US.xml";
const std::string kDescription = "DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.xml";

struct SType {
  const char* schema;   // the schema's name, which the page names
  const char* content;  // the content element
  const char* infoCode;
};
const SType kTypes[] = {
    {"process", "<process/>", "130"},
    {"sb", "<sb/>", "931"},
    {"brdoc", "<brDoc/>", "024"},
    {"appliccrossreftable", "<applicCrossRefTable/>", "00W"},
    {"condcrossreftable", "<condCrossRefTable/>", "00Q"},
    {"wrngflds", "<wiringFields/>", "059"},
    {"brex", "<brex/>", "022"},
};

std::string sCode(const SType& type) { return std::string("SAMPLE-A-00-00-00-00A-") + type.infoCode + "A-D"; }
std::string sDmCode(const SType& type) {
  return std::string("<dmCode modelIdentCode=\"SAMPLE\" systemDiffCode=\"A\" systemCode=\"00\" subSystemCode=\"0\" "
                     "subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"") +
         type.infoCode + "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/>";
}
// The title the publication gives the module (its own says "Own title").
std::string sCitedInfoName(const SType& type) { return std::string("Cited ") + type.schema; }

// The module of the type in the issue: the sample description's head with
// the type's schema, code and an own title, and an empty content.
std::string sModule(const std::string& description, const std::string& issue, const SType& type) {
  std::string module = description;
  module = std::regex_replace(module, std::regex("<!DOCTYPE dmodule \\[[^\\]]*\\]>\n"), "");
  module = std::regex_replace(module, std::regex("S1000D_4-1/xml_schema_flat/descript\\.xsd"),
                              "S1000D_" + issue + "/xml_schema_flat/" + type.schema + ".xsd");
  module = std::regex_replace(module, std::regex("infoCode=\"040\""), std::string("infoCode=\"") + type.infoCode + "\"");
  module = std::regex_replace(module, std::regex("<infoName>Description</infoName>"), "<infoName>Own title</infoName>");
  const std::size_t from = module.find("<content>");
  return module.substr(0, from) + "<content>" + type.content + "</content>\n</dmodule>\n";
}

// Spaces of the text as any white space (pdftotext breaks long lines).
std::string sLoose(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') {
      out += "\\s+";
    } else {
      if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

TEST(NotPrintedTypes, EachHasItsNumberedLineAndPageAndItsReferencesNameIt) {
  for (const std::string issue : {"4-0", "4-1", "4-2"}) {
    SCOPED_TRACE(issue);
    CReleaseInstallation temp;
    const std::string description = GetFile(temp / (kInput + kDescription));
    std::string entries;
    for (const SType& type : kTypes) {
      PutFile(temp / (kInput + "DMC-" + sCode(type) + "_001-00_EN-US.xml"), sModule(description, issue, type));
      entries += "<dmRef><dmRefIdent>" + sDmCode(type) +
                 "</dmRefIdent><dmRefAddressItems><dmTitle><techName>Sample unit</techName><infoName>" +
                 sCitedInfoName(type) + "</infoName></dmTitle></dmRefAddressItems></dmRef>\n";
    }
    std::string publication = GetFile(temp / (kInput + kPublication));
    publication.insert(publication.find("</content>"), "<pmEntry><pmEntryTitle>Other data</pmEntryTitle>\n" + entries +
                                                            "</pmEntry>\n");
    PutFile(temp / (kInput + kPublication), publication);
    // The description cites the process without titles of its own.
    std::string cited = description;
    cited.insert(cited.find("</para>") + 7,
                 "\n<para>For the process see <dmRef><dmRefIdent>" + sDmCode(kTypes[0]) + "</dmRefIdent></dmRef>.</para>");
    PutFile(temp / (kInput + kDescription), cited);

    temp.iPublish("job");
    const std::vector<SLogEntry> log = vLogEntries(GetFile(temp / "job/Log.xml"));
    for (const char* id : {"36185", "36182", "36195", "36622", "36217", "36167", "36308"})
      EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const SLogEntry& e) { return e.sId == id; }), 0) << id;
    for (const SType& type : kTypes) {
      const long said = std::count_if(log.begin(), log.end(), [&](const SLogEntry& e) {
        return e.sId == "36141" && e.sText.find(sCode(type)) != std::string::npos;
      });
      EXPECT_LE(said, 1) << type.schema << ": the type is told once";
    }

    const std::string text = sPdfText(temp);
    ASSERT_FALSE(text.empty()) << temp.sOutput() << temp.sErrors();
    // The section's lines, numbered on without a gap.
    std::string lines;
    int number = 0;
    for (const SType& type : kTypes) {
      ++number;
      const std::string line = "3." + std::to_string(number) + " " + sCode(type) + " Sample unit - " +
                               sCitedInfoName(type) + " (Data modules of this type cannot be printed: " + type.schema +
                               ")";
      EXPECT_TRUE(std::regex_search(text, std::regex(sLoose(line)))) << line;
      const std::string page = sPageWith(text, "Data modules of this type cannot be printed: " + std::string(type.schema) +
                                                   "\n" + sCode(type));
      EXPECT_TRUE(std::regex_search(page, std::regex(sLoose("Data modules of this type cannot be printed: " +
                                                            std::string(type.schema) + " " + sCode(type) +
                                                            " Sample unit - " + sCitedInfoName(type)))))
          << type.schema << ": " << page;
      EXPECT_EQ(page.find("Own title"), std::string::npos) << "the title the publication gives";
    }
    const std::string reference = sPageWith(text, "For the process see");
    EXPECT_TRUE(std::regex_search(reference, std::regex("For the process see\\s+\\S*" + sCode(kTypes[0]) +
                                                        "\\s+\\(Sample unit - Cited process\\)\\.")))
        << reference;
  }
}

// The sample's procedure in a second issue that deletes it.
TEST(LeftOutModules, ADeletedModuleIsIgnoredAndItsLineAndPageSaySo) {
  CReleaseInstallation temp;
  const std::string procedure = temp / (kInput + "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml");
  std::string module = GetFile(procedure);
  module = std::regex_replace(module, std::regex("<dmStatus issueType=\"new\">"), "<dmStatus issueType=\"deleted\">");
  module = std::regex_replace(module, std::regex("issueNumber=\"001\""), "issueNumber=\"002\"");
  module = std::regex_replace(module, std::regex("</qualityAssurance>"),
                              "</qualityAssurance><reasonForUpdate><simplePara>Gone</simplePara></reasonForUpdate>");
  PutFile(procedure, module);
  temp.iPublish("job");
  const std::vector<SLogEntry> log = vLogEntries(GetFile(temp / "job/Log.xml"));
  EXPECT_GE(std::count_if(log.begin(), log.end(), [](const SLogEntry& e) { return e.sId == "36389"; }), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const SLogEntry& e) { return e.sId == "36390"; }), 0);
  const std::string text = sPdfText(temp);
  ASSERT_FALSE(text.empty()) << temp.sOutput() << temp.sErrors();
  EXPECT_TRUE(std::regex_search(text, std::regex(sLoose("2.1 SAMPLE-A-00-00-00-00A-520A-D Sample unit - Remove procedure "
                                                        "(Data module deleted by this issue)"))))
      << text.substr(0, 3000);
  EXPECT_EQ(text.find("Loosen the four screws"), std::string::npos) << "its content is not printed";
  const std::string page = sPageWith(text, "Data module deleted by this issue\n");
  EXPECT_TRUE(std::regex_search(page, std::regex(sLoose("Data module deleted by this issue "
                                                        "SAMPLE-A-00-00-00-00A-520A-D Sample unit - Remove procedure"))))
      << page;
}

}  // namespace left_out_modules_test
