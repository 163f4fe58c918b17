// Input files that cannot be read never sink the publication: the sample job
// with one file spoilt as each case needs. A cited module that cannot be read
// is a major naming its file, line and reason, a placeholder in the table of
// contents and a page of its own saying so, and exit code 1 ("published with errors"), the other modules
// published; an unused one is a warning; a CGM that cannot be read names
// itself and the module using it; a publication module that cannot be read
// fails the run with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>

#include "pressel_test_helpers.h"
#include "release_installation.h"

namespace unreadable_input_test {
namespace fs = std::filesystem;
using namespace sample_test;

const std::string kInput = "job/Input/";
const std::string kProcedure = "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml";
const std::string kCgm = "ICN-SAMPLE-A-000000-A-00000-00001-A-01-1.cgm";
// Texts of the modules that stay sound: the description and the parts list.
const char* const kSoundTexts[] = {"The sample unit holds one plate and one cover", "Illustrated parts data"};

// The module cut at a point inside its content, after its head.
std::string sTruncated(const std::string& module, unsigned seed) {
  const std::size_t from = module.find("<content>"), to = module.rfind("</dmodule>");
  std::mt19937 random(seed);
  return module.substr(0, std::uniform_int_distribution<std::size_t>(from + 10, to - 1)(random));
}

std::string sRandomBytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(2000 + seed % 500, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string sWithDocType(std::string module, const std::string& subset, const std::string& reference) {
  module.replace(module.find("<dmodule "), 0, "<!DOCTYPE dmodule [" + subset + "]>\n");
  const std::string step = "Loosen the four screws";
  module.replace(module.find(step), 0, reference + " ");
  return module;
}

std::string sEntityBomb() {
  std::string subset = "<!ENTITY e0 \"bomb\">";
  for (int i = 1; i < 10; ++i) {
    subset += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) subset += "&e" + std::to_string(i - 1) + ";";
    subset += "\">";
  }
  return subset;
}

const std::string kDescription = "DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.xml";
// The description cites the procedure without titles of its own.
const std::string kCitingPara =
    "<para>To take the cover off see <dmRef><dmRefIdent><dmCode modelIdentCode=\"SAMPLE\" systemDiffCode=\"A\" "
    "systemCode=\"00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" "
    "disassyCodeVariant=\"A\" infoCode=\"520\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent>"
    "</dmRef>.</para>";

void CiteTheProcedure(const std::string& description) {
  std::string module = GetFile(description);
  const std::string anchor = "</para>";
  module.insert(module.find(anchor) + anchor.size(), "\n" + kCitingPara);
  PutFile(description, module);
}

const SLogEntry* pFindEntry(const std::vector<SLogEntry>& entries, const std::string& type, const std::string& id,
                            const std::string& text) {
  auto found = std::find_if(entries.begin(), entries.end(), [&](const SLogEntry& e) {
    return e.sType == type && e.sId == id && e.sText.find(text) != std::string::npos;
  });
  return found == entries.end() ? nullptr : &*found;
}

// The procedure cited by the publication and by the description replaced by
// a spoilt file: the description's reference names the placeholder alike for
// every kind, and only the file's major tells.
TEST(UnreadableInput, ACitedModuleThatCannotBeReadLeavesAPlaceholder) {
  struct SCase {
    std::string name;
    std::string (*make)(const std::string& module, unsigned seed);
    const char* reason;  // a part of the parser's reason
    bool lastLine = false;  // the parser stops at the file's last line
  } cases[] = {
      {"truncated", [](const std::string& m, unsigned seed) { return sTruncated(m, seed); }, "", true},
      // The run reads a copy without the standard notations, lines shorter.
      {"truncated, with a head the run rewrites",
       [](const std::string& m, unsigned seed) {
         return sTruncated(sWithDocType(m, "\n<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION png SYSTEM \"png\">\n", ""),
                           seed);
       },
       "", true},
      {"truncated in the head", [](const std::string& m, unsigned seed) { return m.substr(0, 300 + seed * 37); }, ""},
      {"random bytes", [](const std::string&, unsigned seed) { return sRandomBytes(seed); }, ""},
      {"external entity",
       [](const std::string& m, unsigned) {
         return sWithDocType(m, "<!ENTITY secret SYSTEM \"file:///etc/passwd\">", "&secret;");
       },
       "not allowed"},
      {"entity bomb", [](const std::string& m, unsigned) { return sWithDocType(m, sEntityBomb(), "&e9;"); }, "entit"},
      // The run reads a copy of a module whose head it rewrites: the message names the job's file.
      {"truncated after a rewritten head",
       [](const std::string& m, unsigned seed) {
         return sTruncated(sWithDocType(m,
                                        "<!ENTITY % ISOEntities PUBLIC \"ISO 8879-1986//ENTITIES ISO Character "
                                        "Entities 20030531//EN//XML\" \"ISOEntities\">%ISOEntities;",
                                        "&#x2014;"),
                           seed);
       },
       "", true},
  };
  for (const SCase& c : cases)
    for (unsigned seed : {1u, 2u}) {
      const std::string label = c.name + " #" + std::to_string(seed);
      CReleaseInstallation temp;
      const std::string procedure = temp / (kInput + kProcedure);
      const std::string spoilt = c.make(GetFile(procedure), seed);
      PutFile(procedure, spoilt);
      CiteTheProcedure(temp / (kInput + kDescription));
      EXPECT_EQ(temp.iPublish("job"), 1) << label << temp.sOutput() << temp.sErrors();
      EXPECT_NE(temp.sErrors().find("pressel-run: published with errors"), std::string::npos) << label << temp.sErrors();
      const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
      const SLogEntry* major = pFindEntry(entries, "Major", "39042", "Input/" + kProcedure + " (Line ");
      ASSERT_NE(major, nullptr) << label;
      EXPECT_NE(major->sText.find(c.reason), std::string::npos) << label << ": " << major->sText;
      if (c.lastLine) {
        const std::string line = std::to_string(std::count(spoilt.begin(), spoilt.end(), '\n') + 1);
        EXPECT_NE(major->sText.find("Input/" + kProcedure + " (Line " + line + ")"), std::string::npos)
            << label << ": " << major->sText;
      }
      EXPECT_TRUE(std::regex_search(major->sText, std::regex("Parser error:\n[^\n]*[A-Za-z]"))) << major->sText;
      EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const SLogEntry& e) { return e.sType == "Major"; }),
                2)
          << label << ": the file's major and the summary's count";
      EXPECT_EQ(pFindEntry(entries, "Critical", "39035", ""), nullptr) << label;
      // Not found, unavailable or defect: none of these is true of the placeholder.
      for (const char* id : {"36185", "36182", "36167", "36308", "36526", "36525"})
        for (const char* type : {"Error", "Warn"})
          EXPECT_EQ(pFindEntry(entries, type, id, ""), nullptr) << label << ": " << type << " " << id;
      const std::string text = sPdfText(temp);
      for (const char* sound : kSoundTexts) EXPECT_NE(text.find(sound), std::string::npos) << label << ": " << sound;
      EXPECT_TRUE(std::regex_search(text, std::regex("SAMPLE-A-00-00-00-00A-520A-D\\s+Sample unit - Remove procedure\\s+"
                                                     "\\(Data module cannot be read\\)")))
          << label << text;
      EXPECT_EQ(text.find("Loosen the four screws"), std::string::npos) << label;
      EXPECT_TRUE(std::regex_search(text, std::regex("To take the cover off see\\s+\\S*SAMPLE-A-00-00-00-00A-520A-D\\s+"
                                                     "\\(Sample unit - Remove procedure\\)\\.")))
          << label << ": " << sPageWith(text, "To take the cover off see");
      const std::string page = sPageWith(text, "Data module cannot be read:");
      EXPECT_TRUE(std::regex_search(page, std::regex("Data module cannot be read:\\s+SAMPLE-A-00-00-00-00A-520A-D\\s+"
                                                     "Sample unit - Remove procedure")))
          << label << ": " << page;
      for (const char* sound : kSoundTexts) EXPECT_EQ(page.find(sound), std::string::npos) << label << ": " << sound;
      EXPECT_TRUE(fs::exists(temp.sPackage())) << label;
    }
}

// Without its publication module there is nothing to publish: the run
// fails, and says why the file cannot be read.
TEST(UnreadableInput, APublicationModuleThatCannotBeReadFailsTheRunWithItsReason) {
  const std::string publication = "PMC-SAMPLE-00000-00001-00_001-00_EN-US.xml";
  for (std::size_t length : {120u, 300u}) {
    CReleaseInstallation temp;
    const std::string file = temp / (kInput + publication);
    PutFile(file, GetFile(file).substr(0, length));
    EXPECT_EQ(temp.iPublish("job"), 1) << length;
    EXPECT_NE(temp.sErrors().find("pressel-run: the publication failed"), std::string::npos) << temp.sErrors();
    const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
    EXPECT_NE(pFindEntry(entries, "Major", "39042", "Input/" + publication + " (Line "), nullptr) << length;
  }
}

// A truncated module beside the publication's own, which it does not cite.
TEST(UnreadableInput, AnUncitedModuleThatCannotBeReadIsAWarning) {
  CReleaseInstallation temp;
  const std::string module = GetFile(temp / (kInput + kProcedure));
  const std::string other = "DMC-SAMPLE-A-00-00-00-00A-520B-D_001-00_EN-US.xml";
  PutFile(temp / (kInput + other),
          sTruncated(std::regex_replace(module, std::regex("infoCodeVariant=\"A\""), "infoCodeVariant=\"B\""), 3));
  EXPECT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
  EXPECT_NE(pFindEntry(entries, "Warn", "39042", "Input/" + other + " (Line "), nullptr);
  const std::string text = sPdfText(temp);
  EXPECT_NE(text.find("Loosen the four screws"), std::string::npos) << text;
}

// The description's CGM figure cut short, in its header, inside its picture
// at seeded points and just before its END METAFILE: the figure gets a
// dummy, the run says which file of which module it could not read and why.
TEST(UnreadableInput, ACgmThatCannotBeReadNamesItsFileAndModule) {
  std::vector<std::size_t> lengths {24u, 60u};
  {
    const std::size_t size = GetFile(std::string(PRESSEL_SAMPLE) + "/release/" + kInput + kCgm).size();
    std::mt19937 random(7);
    for (int i = 0; i < 2; ++i) lengths.push_back(std::uniform_int_distribution<std::size_t>(200, size - 3)(random));
    lengths.push_back(size - 2);
  }
  for (std::size_t length : lengths) {
    CReleaseInstallation temp;
    const std::string cgm = temp / (kInput + kCgm);
    PutFile(cgm, GetFile(cgm).substr(0, length));
    EXPECT_EQ(temp.iPublish("job"), 1) << length << temp.sOutput() << temp.sErrors();
    EXPECT_NE(temp.sErrors().find("pressel-run: published with errors"), std::string::npos) << length;
    const std::string errors = temp.sErrors();
    EXPECT_EQ(errors.find("::"), std::string::npos) << length << ": " << errors;
    const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
    const SLogEntry* major =
        pFindEntry(entries, "Major", "36855",
                   "&apos;Input/" + kCgm + "&apos; (used in &apos;" + kDescription);
    ASSERT_NE(major, nullptr) << length << errors;
    EXPECT_NE(major->sText.find("Premature end of file at structure"), std::string::npos) << length << major->sText;
    const std::string text = sPdfText(temp);
    for (const char* sound : kSoundTexts) EXPECT_NE(text.find(sound), std::string::npos) << length << ": " << sound;
    EXPECT_NE(text.find("Loosen the four screws"), std::string::npos) << length;
  }
}
}  // namespace unreadable_input_test
