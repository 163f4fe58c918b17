// Loads with the thread's kept parser context give what fresh loads give,
// also after failed loads and on several threads at once, and their
// documents stay whole after the context is gone and on other threads.
#include "xml/kept_parser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "xml/document.h"
#include "xml/error.h"
#include "xml/xslt.h"

namespace {

// Documents that use what a parse keeps between elements and documents:
// namespaces in scope, the DTD's entities and attribute defaults, white
// space, an encoding declaration; and ones that fail half way (inside
// elements with namespace declarations) or are refused.
const std::vector<std::string>& vTexts() {
  static const std::vector<std::string> texts = {
      "<a xmlns='urn:d' xmlns:p='urn:p'><p:b x='1' p:y='2'>t\xC3\xA9xt</p:b><c/>  <d xml:space='preserve'>  </d></a>",
      "<!DOCTYPE r [<!ENTITY e 'entity &amp; text'><!ATTLIST r def CDATA 'dflt'>]><r>&e;<s/>&#x20AC;</r>",
      "<?xml version='1.0' encoding='ISO-8859-1'?><l>\xE4\xF6\xFC<!-- c --><?pi data?><![CDATA[<cdata>]]></l>",
      "<q:open xmlns:q='urn:q'><q:inner><unclosed></q:inner>",  // fails inside namespace declarations
      "<q:x/>",  // q is not declared here (a namespace error: it loads, in no namespace)
      "<b>\n  <c>  </c>\n  <d>x</d>\n</b>",
      "<!DOCTYPE x SYSTEM 'http://example.com/x.dtd'><x/>",  // no external read, but parses
      "not xml at all",
  };
  return texts;
}

struct SLoaded {
  bool ok = false;
  std::string xml;  // serialised document (UTF-16 narrowed byte by byte)
  std::wstring rootNamespace;
  std::wstring reason;
  LONG line = 0;
  LONG column = 0;
  HRESULT code = S_OK;
  bool operator==(const SLoaded& o) const {
    return ok == o.ok && xml == o.xml && rootNamespace == o.rootNamespace && reason == o.reason && line == o.line && column == o.column && code == o.code;
  }
};

std::string sNarrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    const auto u = static_cast<unsigned long>(c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      out += "&#" + std::to_string(u) + ";";
    }
  }
  return out;
}

SLoaded Loaded(const CXmlDocument& doc, bool ok) {
  SLoaded s;
  s.ok = ok;
  s.xml = sNarrow(doc.sXml());
  if (ok) s.rootNamespace = doc.documentElement().sNamespaceURI();
  s.reason = doc.parseError().sReason;
  s.line = doc.parseError().iLine;
  s.column = doc.parseError().iLinePos;
  s.code = doc.parseError().hrErrorCode;
  return s;
}

// The file loads of the tests: configured the way the transformation
// inputs are (no validation, DTDs allowed).
SLoaded LoadFile(const std::string& file) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetValidateOnParse(false);
  doc.SetProhibitDTD(false);
  const bool ok = doc.load(std::wstring(file.begin(), file.end()));
  return Loaded(doc, ok);
}

class KeptParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = std::filesystem::temp_directory_path() / ("kept-parser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    for (std::size_t i = 0; i < vTexts().size(); ++i) {
      const std::string file = (mDir / ("t" + std::to_string(i) + ".xml")).string();
      std::ofstream(file, std::ios::binary) << vTexts()[i];
      mvFiles.push_back(file);
      mvFresh.push_back(LoadFile(file));
    }
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

  std::filesystem::path mDir;
  std::vector<std::string> mvFiles;
  std::vector<SLoaded> mvFresh;  // without a kept context
};

TEST_F(KeptParserTest, LoadsGiveWhatFreshLoadsGive) {
  ASSERT_TRUE(mvFresh[0].ok);
  ASSERT_TRUE(mvFresh[1].ok);
  EXPECT_NE(mvFresh[1].xml.find("<r>entity &amp; text<s/>&#8364;</r>"), std::string::npos) << mvFresh[1].xml;
  EXPECT_FALSE(mvFresh[3].ok);
  ASSERT_TRUE(mvFresh[4].ok);  // a kept context must not remember q from the failed load before
  EXPECT_EQ(mvFresh[4].rootNamespace, L"");
  CXmlKeptParser kept;
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < mvFiles.size(); ++i) {
      SCOPED_TRACE(vTexts()[i]);
      EXPECT_TRUE(LoadFile(mvFiles[i]) == mvFresh[i]) << LoadFile(mvFiles[i]).xml;
    }
  // Text loads and a load with external reads (its own context) too.
  CXmlDocument text = CXmlDocument::create();
  EXPECT_FALSE(text.loadXML(L"<a xmlns:q='urn:q'><q:x>"));
  ASSERT_TRUE(text.loadXML(L"<q:x/>"));
  EXPECT_EQ(text.documentElement().sNamespaceURI(), L"");
  ASSERT_TRUE(text.loadXML(L"<a xmlns:q='urn:q'><q:x/></a>"));
  EXPECT_EQ(text.documentElement().firstChild().sNamespaceURI(), L"urn:q");
  CXmlDocument external = CXmlDocument::create();
  external.SetProhibitDTD(false);
  external.SetResolveExternals(true);
  external.SetValidateOnParse(false);
  ASSERT_TRUE(external.loadXML(L"<!DOCTYPE r [<!ATTLIST r a CDATA 'b'>]><r/>"));
  EXPECT_EQ(external.documentElement().sGetAttribute(L"a"), L"b");
}

// Many threads, each with its kept context, load the documents in
// different orders (failures in between) and get the fresh results.
TEST_F(KeptParserTest, ThreadsGetTheFreshResults) {
  std::vector<std::thread> threads;
  std::vector<int> same(6, 0);
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      CXmlKeptParser kept;
      for (int i = 0; i < 60; ++i) {
        const std::size_t which = static_cast<std::size_t>(i * (t + 1) + t) % mvFiles.size();
        if (LoadFile(mvFiles[which]) == mvFresh[which]) ++same[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(same, std::vector<int>(6, 60));
}

// The documents own their names: they are used (and changed) on other
// threads while their parsing thread goes on parsing, and after that
// thread and its kept context are gone (the sanitizer build would see a
// name read from the freed dictionary).
TEST_F(KeptParserTest, DocumentsOutliveTheContextOnOtherThreads) {
  std::vector<CXmlDocument> docs;
  std::atomic<bool> parsed{false};
  std::atomic<bool> stop{false};
  std::thread parser([&] {
    CXmlKeptParser kept;
    for (int i = 0; i < 20; ++i) {
      CXmlDocument doc = CXmlDocument::create();
      EXPECT_TRUE(doc.load(std::wstring(mvFiles[0].begin(), mvFiles[0].end())));
      docs.push_back(doc);
    }
    parsed = true;
    for (int i = 0; !stop && i < 5000; ++i) LoadFile(mvFiles[static_cast<std::size_t>(i) % 3]);
  });
  while (!parsed) std::this_thread::yield();
  for (CXmlDocument& doc : docs) {
    CXmlNode root = doc.documentElement();
    CXmlNode added = doc.createElement(L"c");  // a name the parser's dictionary holds
    root.appendChild(added);
    EXPECT_EQ(root.sNodeName(), L"a");
  }
  stop = true;
  parser.join();  // the thread's kept context is freed
  for (CXmlDocument& doc : docs) {
    const std::string xml = sNarrow(doc.sXml());
    EXPECT_NE(xml.find("<p:b x=\"1\" p:y=\"2\">t&#233;xt</p:b>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c/></a>"), std::string::npos) << xml;
  }
  docs.clear();
}

// A transformation of a document from a kept context gives the result of
// one from a fresh load.
TEST_F(KeptParserTest, TransformationsOfKeptLoadsGiveTheSameBytes) {
  CXmlDocument style = CXmlDocument::create();
  ASSERT_TRUE(style.loadXML(
      L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:p='urn:p'>"
      L"<xsl:template match='/'><out><xsl:for-each select='//*'><e n='{name()}' u='{namespace-uri()}'>"
      L"<xsl:number level='any'/>:<xsl:value-of select='.'/></e></xsl:for-each><xsl:copy-of select='//p:b'/>"
      L"</out></xsl:template></xsl:stylesheet>"));
  const CXslTemplate sheet(style);
  auto transformed = [&](const std::string& file) {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetProhibitDTD(false);
    EXPECT_TRUE(doc.load(std::wstring(file.begin(), file.end())));
    CXslProcessor proc = sheet.createProcessor();
    proc.SetInput(doc);
    EXPECT_TRUE(proc.transform());
    return proc.sOutputUtf8();
  };
  std::vector<std::string> fresh;
  for (std::size_t i : {0u, 1u, 2u, 5u}) fresh.push_back(transformed(mvFiles[i]));
  CXmlKeptParser kept;
  for (int round = 0; round < 3; ++round) {
    std::size_t k = 0;
    for (std::size_t i : {0u, 1u, 2u, 5u}) EXPECT_EQ(transformed(mvFiles[i]), fresh[k++]);
  }
}

}  // namespace
