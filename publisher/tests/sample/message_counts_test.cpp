// The run writes a message about one subject once: a later issue served for
// an earlier one cited, once per pair of issues however often it is cited;
// the bundled sample publishes without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "pressel_test_helpers.h"
#include "release_installation.h"

namespace message_counts_test {
using namespace sample_test;

const std::string kInput = "job/Input/";
const std::string kProcedure = "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml";
const std::string kPublication = "PMC-SAMPLE-00000-00001-00_001-00_EN-US.xml";

// The number is padded to two digits behind the 6, so 7 gives "607" and 39 gives "639". From 0 to
// 99 the codes are distinct and three characters long, and none equals the sample procedure's own
// 520.
std::string sInfoCode(int number) { return "6" + std::string(number < 10 ? "0" : "") + std::to_string(number); }

// Apart from infoCode, the code attributes repeat those of the sample procedure, because the
// copies made from it change nothing else in their code. The issueInfo pins the reference to one
// issue.
std::string sReference(int number, const char* issue) {
  return "<dmRef><dmRefIdent><dmCode modelIdentCode=\"SAMPLE\" systemDiffCode=\"A\" systemCode=\"00\" "
         "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\" "
         "infoCode=\"" +
         sInfoCode(number) + "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><issueInfo issueNumber=\"" + issue +
         "\" inWork=\"00\"/></dmRefIdent></dmRef>";
}

// An id that never occurs has no key, so an empty map means no entry of that type. Reading a
// missing id with [] yields 0, which lets a caller compare without a lookup first.
std::map<std::string, int> mCountById(const std::vector<SLogEntry>& entries, const std::string& type) {
  std::map<std::string, int> counts;
  for (const SLogEntry& e : entries)
    if (e.sType == type) ++counts[e.sId];
  return counts;
}

// 40 procedures of issue 002; the publication and the sample's procedure cite
// issue 001 of each, the procedure 50 times.
TEST(MessageCounts, AnEarlierIssueCitedIsReportedOncePerPair) {
  // The procedure holds 40 x 50 = 2000 citations and the publication 40 more, yet only 40 pairs of
  // issue 001 and issue 002 exist. A message per citation would give 2040.
  constexpr int kModules = 40, kCitations = 50;
  CReleaseInstallation temp;
  const std::string procedure = temp / (kInput + kProcedure);
  const std::string module = GetFile(procedure);
  std::string entries, citations;
  for (int i = 0; i < kModules; ++i) {
    std::string copy = std::regex_replace(module, std::regex("infoCode=\"520\""), "infoCode=\"" + sInfoCode(i) + "\"");
    copy = std::regex_replace(copy, std::regex("issueNumber=\"001\""), "issueNumber=\"002\"");
    copy = std::regex_replace(copy, std::regex("Remove procedure"), "Procedure " + std::to_string(i));
    copy = std::regex_replace(copy, std::regex("</qualityAssurance>"),
                              "</qualityAssurance><reasonForUpdate><simplePara>Issue two</simplePara></reasonForUpdate>");
    // Only issue 002 of each code is written, so a citation of issue 001 has nothing but the later
    // issue to resolve to.
    PutFile(temp / (kInput + "DMC-SAMPLE-A-00-00-00-00A-" + sInfoCode(i) + "A-D_002-00_EN-US.xml"), copy);
    entries += sReference(i, "001");
    for (int j = 0; j < kCitations; ++j) citations += "<para>See " + sReference(i, "001") + ".</para>";
  }
  std::string cited = module;
  // Length 0 makes this an insertion before the step. If the step is not found, the position is
  // npos and replace throws, so the test cannot go on without its citations.
  cited.replace(cited.find("<proceduralStep id=\"stp-0002\">"), 0,
                "<proceduralStep id=\"stp-0009\">" + citations + "</proceduralStep>");
  PutFile(procedure, cited);
  std::string publication = GetFile(temp / (kInput + kPublication));
  publication.replace(publication.find("</content>"), 0,
                      "<pmEntry><pmEntryTitle>Procedures</pmEntryTitle>" + entries + "</pmEntry>");
  PutFile(temp / (kInput + kPublication), publication);

  // The result is not compared here, as the run is expected to log 40 errors; the log and the
  // summary are judged instead.
  temp.iPublish("job");
  const std::vector<SLogEntry> log = vLogEntries(GetFile(temp / "job/Log.xml"));
  // Counting by text separates the two ways to go wrong: too few texts means a pair went
  // unreported, a count above 1 means a pair was reported again.
  std::map<std::string, int> texts;
  for (const SLogEntry& e : log)
    if (e.sId == "36637") ++texts[e.sText];
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(kModules)) << temp.sOutput();
  for (const auto& [text, count] : texts) EXPECT_EQ(count, 1) << text;
  // Errors with other ids are gathered only to explain a failed summary check below, where they
  // would raise the total above 40.
  std::string errors;
  for (const SLogEntry& e : log)
    if (e.sType == "Error" && e.sId != "36637") errors += e.sId + " " + e.sText + "\n";
  EXPECT_EQ(mCountById(log, "Error")["36637"], kModules);
  // The comma ends the number, so "Error 400," does not pass for 40.
  EXPECT_NE(temp.sOutput().find("Error " + std::to_string(kModules) + ","), std::string::npos) << errors;
}

TEST(MessageCounts, TheSampleEndsWithoutErrors) {
  CReleaseInstallation temp;
  EXPECT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  const std::vector<SLogEntry> log = vLogEntries(GetFile(temp / "job/Log.xml"));
  for (const char* type : {"Error", "Major", "Critical"}) EXPECT_TRUE(mCountById(log, type).empty()) << type;
  EXPECT_EQ(mCountById(log, "Warn")["36447"], 1);
  // The last line counts the run's messages, as the summary does.
  std::smatch warnings, line;
  // The smatch objects point into the searched string, so it is held in a variable that lives
  // until the last comparison.
  const std::string output = temp.sOutput();
  ASSERT_TRUE(std::regex_search(output, warnings, std::regex("\nWarnings: ([0-9]+)\n"))) << output;
  // The fixed zeros also require the summary to show no critical, major or plain error.
  ASSERT_TRUE(std::regex_search(output, line, std::regex("\nMessages: Critical 0, Major 0, Error 0, Warn ([0-9]+),")))
      << output;
  EXPECT_EQ(warnings[1], line[1]) << output;
}
}  // namespace message_counts_test
