// Bad inputs never sink the publication: the sample job with one file
// spoilt as each case needs. A cited module that cannot be read, whose schema
// the run lacks or that the job lacks is one major naming its file (line or
// what is wrong), a placeholder in the table of contents and a page of its
// own saying so, and exit code 1 ("published with errors"), the other modules
// published; a graphic that cannot be drawn, two files of one module or a
// module lacking an element is one major and the rest published; an unused
// unreadable module is a warning; a CGM that cannot be read names itself and
// the module using it; a publication module that cannot be read fails the
// run with its reason.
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
// a spoilt file, or by none: the description's reference names the
// placeholder alike for every kind, and only the one major tells, naming
// the job's file (or the missing module's code and title) and the line or
// what the file lacks.
TEST(UnreadableInput, ACitedModuleThatCannotBeReadLeavesAPlaceholder) {
  const std::string file = "Input/" + kProcedure;
  const std::string named = "&apos;" + file + "&apos; ";
  struct SCase {
    std::string name;
    std::string (*make)(const std::string& module, unsigned seed);  // empty: no file
    const char* reason;  // a part of the major's reason
    bool lastLine = false;  // the parser stops at the file's last line
    const char* reference = nullptr;  // the parser stops at the line of this entity reference
    std::string id = "39042";
    std::string where;  // what the major names the file by (else its line)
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
       "the entity &amp;secret; reads the outside file &apos;file:///etc/passwd&apos;", false, "&secret;"},
      {"entity bomb", [](const std::string& m, unsigned) { return sWithDocType(m, sEntityBomb(), "&e9;"); },
       "the entity &amp;e9; grows to more than", false, "&e9;"},
      {"entity loop",
       [](const std::string& m, unsigned) {
         return sWithDocType(m, "\n<!ENTITY a \"x&b;\">\n<!ENTITY b \"&a;y\">\n", "&a;");
       },
       "the entity &amp;a; refers to itself", false, "&a;"},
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
      // Of the schema: what the module declares and the catalogue entry it lacks.
      {"unknown schema issue",
       [](const std::string& m, unsigned) {
         return std::regex_replace(m, std::regex("S1000D_4-1/xml_schema_flat"), "S1000D_7/xml_schema_flat");
       },
       "(&apos;DTDs/S1000D-Schema/S1000D_7/proced.xsd&apos;)", false, nullptr, "36564", named + "declares the schema"},
      {"unknown schema file",
       [](const std::string& m, unsigned) { return std::regex_replace(m, std::regex("/proced\\.xsd"), "/procedx.xsd"); },
       "(&apos;DTDs/S1000D-Schema/S1000D_4-1/procedx.xsd&apos;)", false, nullptr, "36564", named + "declares the schema"},
      {"no schema declaration",
       [](const std::string& m, unsigned) {
         return std::regex_replace(m, std::regex(" xsi:noNamespaceSchemaLocation=\"[^\"]*\""), "");
       },
       "noNamespaceSchemaLocation", false, nullptr, "36565", named + "declares no schema"},
      {"missing module", [](const std::string&, unsigned) { return std::string(); }, "", false, nullptr, "36567",
       "&apos;SAMPLE-A-00-00-00-00A-520A-D&apos; (&apos;Sample unit - Remove procedure&apos;) is cited"},
  };
  for (const SCase& c : cases)
    for (unsigned seed : {1u, 2u}) {
      const std::string label = c.name + " #" + std::to_string(seed);
      CReleaseInstallation temp;
      const std::string procedure = temp / (kInput + kProcedure);
      const std::string spoilt = c.make(GetFile(procedure), seed);
      if (spoilt.empty())
        fs::remove(procedure);
      else
        PutFile(procedure, spoilt);
      CiteTheProcedure(temp / (kInput + kDescription));
      EXPECT_EQ(temp.iPublish("job"), 1) << label << temp.sOutput() << temp.sErrors();
      const std::string errors = temp.sErrors();
      EXPECT_NE(errors.find("pressel-run: published with errors"), std::string::npos) << label << errors;
      const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
      const SLogEntry* major = pFindEntry(entries, "Major", c.id, c.where.empty() ? file + " (Line " : c.where);
      ASSERT_NE(major, nullptr) << label << errors;
      EXPECT_NE(major->sText.find(c.reason), std::string::npos) << label << ": " << major->sText;
      EXPECT_EQ(major->sText.find('\\'), std::string::npos) << label << ": " << major->sText;
      if (c.lastLine) {
        const std::string line = std::to_string(std::count(spoilt.begin(), spoilt.end(), '\n') + 1);
        EXPECT_NE(major->sText.find(file + " (Line " + line + ")"), std::string::npos) << label << ": " << major->sText;
      }
      if (c.reference != nullptr) {
        // The line of the first reference in the document, not of the declaration.
        const std::size_t at = spoilt.find(c.reference, spoilt.find("]>"));
        const std::string line = std::to_string(std::count(spoilt.begin(), spoilt.begin() + at, '\n') + 1);
        EXPECT_NE(major->sText.find(file + " (Line " + line + ")"), std::string::npos) << label << ": " << major->sText;
        EXPECT_NE(major->sText.find("Loosen the four screws"), std::string::npos) << label << ": the line quoted";
      }
      if (c.id == "39042") {
        EXPECT_TRUE(std::regex_search(major->sText, std::regex("Parser error:\n[^\n]*[A-Za-z]"))) << major->sText;
        // The quoted line holds no control character nor any byte a binary file decodes to by chance.
        const std::size_t from = errors.find("Source: "), to = errors.find('\n', from);
        ASSERT_NE(from, std::string::npos) << label << errors;
        const std::string source = errors.substr(from, to - from);
        EXPECT_TRUE(std::all_of(source.begin(), source.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; }))
            << label << ": " << source;
      }
      EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const SLogEntry& e) { return e.sType == "Major"; }),
                2)
          << label << ": the file's major and the summary's count";
      EXPECT_EQ(pFindEntry(entries, "Critical", "", ""), nullptr) << label;
      // Not found, unavailable or defect: none of these is true of the placeholder.
      for (const char* id : {"36185", "36182", "36167", "36308", "36526", "36525", "36195", "36727", "39014", "36477"})
        for (const char* type : {"Error", "Warn", "Major"})
          EXPECT_EQ(pFindEntry(entries, type, id, ""), nullptr) << label << ": " << type << " " << id;
      const std::string text = sPdfText(temp);
      for (const char* sound : kSoundTexts) EXPECT_NE(text.find(sound), std::string::npos) << label << ": " << sound;
      // The table of contents' line: the code, the title and why.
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

// A fault that leaves the module in the book: a graphic that cannot be
// drawn is a framed box, two files of one module publish one by the stated
// rule, a module lacking an element publishes what it has. Each is one
// major naming the job's file and what is wrong, the rest is published and
// the run says it published with errors.
TEST(UnreadableInput, AFaultInsideTheBookIsOneMajorAndTheRestIsPublished) {
  const std::string png = "ICN-SAMPLE-A-000000-A-00000-00002-A-01-1.png";
  const std::string copy = "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US-copy.xml";
  struct SCase {
    std::string name;
    void (*spoil)(const CReleaseInstallation& temp, unsigned seed);
    std::string id;
    std::string text;   // the major names the file so, and what is wrong
    std::string shown;  // the PDF shows it
    std::string quiet;  // a message id that no longer comes beside it
  } cases[] = {
      {"raster of garbage",
       [](const CReleaseInstallation& temp, unsigned seed) {
         PutFile(temp / (kInput + "ICN-SAMPLE-A-000000-A-00000-00002-A-01-1.png"), sRandomBytes(seed));
       },
       "36855", "&apos;Input/" + png + "&apos; (used in &apos;" + kDescription + "&apos;) cannot be read: ",
       "This graphic cannot be read: " + png, "36745"},
      {"missing graphic",
       [](const CReleaseInstallation& temp, unsigned) {
         fs::remove(temp / (kInput + "ICN-SAMPLE-A-000000-A-00000-00002-A-01-1.png"));
       },
       "36200", "&apos;Input/" + png + "&apos; (used in &apos;" + kDescription + "&apos;)",
       "Graphic not available: ICN-SAMPLE-A-000000-A-00000-00002-A-01-1", "36277"},
      {"two files of one module",
       [](const CReleaseInstallation& temp, unsigned) {
         const std::string module = GetFile(temp / (kInput + kProcedure));
         PutFile(temp / (kInput + "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US-copy.xml"),
                 std::regex_replace(module, std::regex("Loosen the four screws"), "Pull the copied cover"));
       },
       "36568",
       "&apos;Input/" + copy + "&apos; and &apos;Input/" + kProcedure + "&apos;; &apos;Input/" + kProcedure +
           "&apos; is published",
       "Loosen the four screws", "36837"},
      {"procedure without its main procedure",
       [](const CReleaseInstallation& temp, unsigned) {
         const std::string file = temp / (kInput + kProcedure);
         PutFile(file, std::regex_replace(GetFile(file), std::regex("<mainProcedure>[^]*</mainProcedure>"), ""));
       },
       "36569", "&apos;Input/" + kProcedure + "&apos; lacks the element &apos;mainProcedure&apos;", "Cleaning cloth",
       ""},
      {"module without a title",
       [](const CReleaseInstallation& temp, unsigned) {
         const std::string file = temp / (kInput + kProcedure);
         PutFile(file, std::regex_replace(GetFile(file), std::regex("<dmTitle>.*?</dmTitle>"), ""));
       },
       "36548",
       "&apos;Input/" + kProcedure + "&apos; lacks the element &apos;dmTitle&apos;; the title the publication "
           "gives it stands in: &apos;Sample unit - Remove procedure&apos;",
       // The module's own page is titled so.
       "Sample unit \xE2\x80\x93 Remove procedure\nDMC-SAMPLE-A-00-00-00-00A-520A-D Issue", "36194"},
  };
  for (const SCase& c : cases)
    for (unsigned seed : {1u, 2u}) {
      const std::string label = c.name + " #" + std::to_string(seed);
      CReleaseInstallation temp;
      c.spoil(temp, seed);
      EXPECT_EQ(temp.iPublish("job"), 1) << label << temp.sOutput() << temp.sErrors();
      const std::string errors = temp.sErrors();
      EXPECT_NE(errors.find("pressel-run: published with errors"), std::string::npos) << label << errors;
      const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
      const SLogEntry* major = pFindEntry(entries, "Major", c.id, c.text);
      ASSERT_NE(major, nullptr) << label << errors;
      EXPECT_EQ(major->sText.find(temp.Path()), std::string::npos) << label << ": " << major->sText;
      EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const SLogEntry& e) { return e.sType == "Major"; }),
                2)
          << label << ": the one major and the summary's count" << errors;
      EXPECT_EQ(pFindEntry(entries, "Critical", "", ""), nullptr) << label;
      if (!c.quiet.empty())
        for (const char* type : {"Error", "Warn"})
          EXPECT_EQ(pFindEntry(entries, type, c.quiet, ""), nullptr) << label << ": " << type << " " << c.quiet;
      const std::string text = sPdfText(temp);
      for (const char* sound : kSoundTexts) EXPECT_NE(text.find(sound), std::string::npos) << label << ": " << sound;
      EXPECT_NE(text.find(c.shown), std::string::npos) << label << ": " << c.shown << "\n" << text;
      EXPECT_EQ(text.find("Pull the copied cover"), std::string::npos) << label;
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

// A truncated module and one of an unknown schema beside the publication's
// own, which it does not cite.
TEST(UnreadableInput, AnUncitedModuleThatCannotBeReadIsAWarning) {
  CReleaseInstallation temp;
  const std::string module = GetFile(temp / (kInput + kProcedure));
  const std::string other = "DMC-SAMPLE-A-00-00-00-00A-520B-D_001-00_EN-US.xml";
  PutFile(temp / (kInput + other),
          sTruncated(std::regex_replace(module, std::regex("infoCodeVariant=\"A\""), "infoCodeVariant=\"B\""), 3));
  // And one whose schema file the catalogue lacks.
  const std::string unknown = "DMC-SAMPLE-A-00-00-00-00A-520C-D_001-00_EN-US.xml";
  PutFile(temp / (kInput + unknown),
          std::regex_replace(std::regex_replace(module, std::regex("infoCodeVariant=\"A\""), "infoCodeVariant=\"C\""),
                             std::regex("/proced\\.xsd"), "/procedx.xsd"));
  EXPECT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  const std::vector<SLogEntry> entries = vLogEntries(GetFile(temp / "job/Log.xml"));
  EXPECT_NE(pFindEntry(entries, "Warn", "39042", "Input/" + other + " (Line "), nullptr);
  EXPECT_NE(pFindEntry(entries, "Warn", "36564", "&apos;Input/" + unknown + "&apos; declares the schema"), nullptr);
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
