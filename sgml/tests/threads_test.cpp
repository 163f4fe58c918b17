// Parses from several threads at once, one holding the XML environment.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "parsimo/sgml2xml.h"
#include "test_support.h"

// Eight threads each convert the same document five times, thread 0 from XML and the other seven
// from SGML, and compare every written file with the stored expected text for that input. Failures
// of either kind go into one atomic counter, which is judged only after all threads have joined.
TEST(ParserThreads, ParallelConversionsMatchTheSerialResult) {
  const std::string expectedSgml = sReadAll(sDataPath("dm_descript_expected.xml"));
  const std::string expectedXml = sReadAll(sDataPath("dm_descript_xml_expected.xml"));
  CTempDir dir;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The index is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        const bool bXML = t == 0;  // holds the XML environment while the others parse SGML
        const std::wstring out = sUtf8ToUtf16(dir.sFile(std::to_string(t) + ".xml"));
        std::optional<CParserEnviron> env;  // the SGML threads take no lock
        if (bXML) env.emplace(true);
        // Declared after the environment, so it is destroyed first, while thread 0 still holds the
        // lock.
        CParserSGML2XML converter(!bXML);
        converter.EvalEntities();
        converter.AddCatalog(sDataPath(bXML ? "catalog_xml" : "catalog").c_str());
        if (!bXML) converter.AddCatalog(gpcIsoCatalog);
        try {
          converter.Parse(sDataPathW(bXML ? "dm_descript.xml" : "dm_descript.sgm").c_str(), nullptr);
          converter.SaveAsXML(out);
        } catch (const CVXExceptionW&) {
          // An exception leaving the thread function would terminate the whole test program, so it
          // is counted here.
          ++mismatches;
          continue;
        }
        if (sReadAll(sUtf16ToUtf8(out)) != (bXML ? expectedXml : expectedSgml)) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}
