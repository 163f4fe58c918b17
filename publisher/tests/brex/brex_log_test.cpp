// A job folder with a BREX chain and data modules of several types: the
// business-rule messages of reading, cascade and check as Log.xml has them
// (golden file brex/golden_log.xml, rewritten with ZERAN_UPDATE_GOLDEN=1).
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "brex/brex_fixture.h"
#include "library/message_ids.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "pressel/listeners.h"
#include "xml/doctype.h"

namespace brex_log_test {
using namespace brex_fixture;

using BrexLogTest = BrexRunTest;

// Two entities with different notations, ICN-1 with cgm and ICN-2 with gif, so the notation rules
// of the chain, cgm with flag 1 and gif with flag 0, both have something to apply to. The closing
// newline puts the root element on a line of its own.
const char kDoctype[] =
    "<!DOCTYPE dmodule [\n<!NOTATION cgm SYSTEM 'cgm'>\n<!NOTATION gif SYSTEM 'gif'>\n"
    "<!ENTITY ICN-1 SYSTEM 'ICN-1.cgm' NDATA cgm>\n<!ENTITY ICN-2 SYSTEM 'ICN-2.gif' NDATA gif>\n]>\n";

// Runs reading, cascade and check with an XML log attached, then compares the log with the golden
// file after taking out what differs from run to run. A changed message, order or count shows up
// as a difference in the text.
TEST_F(BrexLogTest, ChainAndModulesWriteTheExpectedMessages) {
  // A -> B -> C, C final; a second child of C that forbids gif.
  Add("brex_a.xml", sBrex4("AAA", "BBB",
                           sContext4("descript.xsd", sRule4("A1", "//para/@color", "1",
                                                            sVal4("single", "co51", "black") +
                                                                sVal4("single", "co52", "")),
                                     sNotation4("cgm", "1")) +
                               sContext4("proced.xsd", sRule4("A2", "proceduralStep", "1"))));
  Add("brex_b.xml", sBrex4("BBB", "CCC",
                           sContext4("", sRule4("B1", "//caution", "0") +
                                             sRule4("B2", "//title", "2", sVal4("single", "Alpha", ""))) +
                               sContext4("dml.xsd", "")));
  // References itself and so ends the chain; flag 0 is what forbids gif.
  Add("brex_c.xml", sBrex4("CCC", "CCC", sContext4("", sRule4("C1", "//warning", "1"), sNotation4("gif", "0"))));
  // Its parent GONE is in no file, which brings the message about a missing parent into the log.
  Add("brex_d.xml", sBrex4("DDD", "GONE", ""));
  // Content picked to meet the rules: co99 is neither co51 nor co52 of A1, the title Beta is not
  // the Alpha of B2, and the warning meets C1.
  Add("dm_descript.xml",
      sModule4("DMA", "descript",
               "<description><title>Beta</title><warning/><para color='co99'>A</para><para>B</para>"
               "<graphic infoEntityIdent='ICN-1'/></description>",
               kDoctype));
  Add("dm_proced.xml", sModule4("DMB", "proced",
                                "<procedure><caution/><proceduralStep><para>S</para></proceduralStep></procedure>",
                                kDoctype));
  const std::string log = mDir.sPath("Log.xml");
  {
    // Lives only in this block, so the log is finished and let go before it is read back. Collect
    // has to run inside the block for its messages to be in the log.
    CMessageListenerXML xml(log, mDir.sPath("style"));
    CMessage& hub = rCGetMsgInst();
    // Times would differ in each run and never match the golden file.
    hub.SetLogTime(false);
    hub.Write(MSG_START, fundel_msg::kFreeText, std::wstring(L"Business rules"));
    hub.Write(MSG_STEP, pressel_msg::kCollectInputData);
    Collect();
    // The start of the chain: the data modules are checked against A, with B and C behind it.
    const CBrex& brex = rBrex(sDmc("AAA"));
    for (const CFileHead* head : vSortedHeads()) {
      if (head->eGetModType() == BREX) continue;
      hub.Write(MSG_FILE, fundel_msg::kFreeText, head->rsGetFile());
      CXmlDocument doc = CXmlDocument::create();
      // Schemas and the DTD setting have to be in place before load, which uses them while
      // parsing.
      doc.SetSchemas(head->pGetXmlDomSchema(false));
      doc.SetProhibitDTD(false);
      ASSERT_TRUE(doc.load(head->rsGetFileComplete())) << sToString(doc.parseError().sReason);
      // Maps entity to notation name, here ICN-1 to cgm and ICN-2 to gif.
      std::map<std::wstring, std::wstring> entities;
      for (const SXmlEntityDecl& entity : CXmlDocType::FromDocument(doc).vEntities())
        entities[entity.sName] = entity.sNotationName;
      // Writes the result of the check into the log, so the golden file pins the returned bits
      // too.
      hub.Write(MSG_INFO, fundel_msg::kFreeText,
                L"bits " + std::to_wstring(brex.uCheckDM(doc.documentElement(), entities, head->eGetModType())));
    }
    hub.Write(MSG_SUMMARY, pressel_msg::kSummary);
    xml.FinishListener();
  }
  std::ifstream in(log, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string actual = buffer.str();
  // The temporary folder has another name in each run, so its path becomes $TMP/.
  FindRepl(actual, mDir.sPath(""), std::string("$TMP/"));
  // Drops the program version: "<start a='b' version='1'" becomes "<start a='b'". The pattern
  // needs another attribute before version.
  actual = std::regex_replace(actual, std::regex("(<start [^>]*) version='[^']*'"), "$1");
  const std::string golden = std::string(ZERAN_TEST_DATA) + "/brex/golden_log.xml";
  // The temporary stream is closed at the end of this statement, so the read below gets the new
  // content and an updating run passes.
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << actual;
  std::ifstream expectedFile(golden, std::ios::binary);
  std::stringstream expected;
  expected << expectedFile.rdbuf();
  EXPECT_EQ(actual, expected.str());
}

}  // namespace brex_log_test
