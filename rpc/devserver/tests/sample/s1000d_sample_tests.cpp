// The S1000D sample as the client publishes it: its DTD folders hold the
// schemas and business rules of the publisher's catalogue, which the data
// module view copies into the client's cache; its viewer publication of the
// manual hands the client the TOC as the publisher reads a main TOC; and the
// environment archive holds the publisher's settings and style sheets of the
// source tree.
#include "dev_server_fixture.h"

#include "fundel/files.h"
#include "packrat/unzipper.h"
#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace devtest {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kS1000DProject = 3;
constexpr std::int32_t kViewerKind = 9;

std::string sRead(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(S1000DSample, TheSchemaFoldersHoldTheCataloguesSchemas) {
  CTempFolder folder;
  CDevServerProcess server(folder.rPath(), true, true);
  const fs::path catalogue = ZERAN_PUBLISHER_DTDS;
  const fs::path dtds = folder.rPath() / "DTDs";
  std::size_t files = 0;
  for (const char* name : {"S1000D-Schema", "BREX"})
    for (const auto& entry : fs::recursive_directory_iterator(catalogue / name)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      const fs::path copy = dtds / fs::relative(entry.path(), catalogue);
      EXPECT_TRUE(oFilesAreEqual(entry.path().string().c_str(), copy.string().c_str())) << copy;
    }
  EXPECT_GT(files, 100u);
  EXPECT_TRUE(fs::is_regular_file(dtds / "S1000D-Schema" / "S1000D_4-1" / "brex.xsd"));
  EXPECT_EQ(server.iStop(), 0);
}

// Every module of the sample declares the catalogue's schema of its content
// (the publisher reads a module by the kind its schema names).
TEST(S1000DSample, EveryModuleDeclaresTheSchemaOfItsContent) {
  const std::map<std::string, std::string> kSchemaOf = {
      {"description", "descript.xsd"}, {"procedure", "proced.xsd"}, {"brex", "brex.xsd"}};
  CTempFolder folder;
  CDevServerProcess server(folder.rPath(), true, true);
  std::size_t modules = 0;
  for (const auto& entry : fs::directory_iterator(folder.rPath() / "Files" / std::to_string(kS1000DProject) / "Docs")) {
    const std::string text = sRead(entry.path());
    const std::string marker = "xml_schema_flat/", content = "<content><";
    const std::size_t at = text.find(marker), body = text.find(content);
    ASSERT_NE(at, std::string::npos) << entry.path();
    ASSERT_NE(body, std::string::npos) << entry.path();
    const std::string schema = text.substr(at + marker.size(), text.find('"', at) - at - marker.size());
    const std::string element = text.substr(body + content.size(), text.find_first_of("> ", body + content.size()) - body - content.size());
    ASSERT_EQ(kSchemaOf.count(element), 1u) << element;
    EXPECT_EQ(schema, kSchemaOf.at(element)) << entry.path().filename();
    EXPECT_TRUE(fs::is_regular_file(fs::path(ZERAN_PUBLISHER_DTDS) / "S1000D-Schema" / "S1000D_4-1" / schema)) << schema;
    ++modules;
  }
  EXPECT_EQ(modules, 4u);
  EXPECT_EQ(server.iStop(), 0);
}

class S1000DManual : public CDevServerTest {
 protected:
  S1000DManual() : CDevServerTest(true) {}
  void SetUp() override { ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor); }
  SContextHandle mLogon{};
};

// The manual's viewer publication: the main transfer file is the TOC as a
// TocStruct file, named after the code its variables give, with the
// variables the publisher needs for the title page and the two modules.
TEST_F(S1000DManual, TheViewerPublicationHandsOverTheTocNamedAfterItsCode) {
  const std::int64_t toc = iQuery("SELECT id FROM tocs WHERE name = 'Sample machine manual' AND project_id = 3");
  const std::int64_t instruction = iQuery("SELECT id FROM publications WHERE kind = 9 AND project_id = 3");
  ASSERT_GT(toc, 0);
  ASSERT_GT(instruction, 0);
  const SSessionContext session = Session(kAuthor, kS1000DProject);
  STocCollectRequest request{static_cast<std::int32_t>(toc), static_cast<std::int32_t>(instruction), 2, 0, 0, 0,
                             nullptr, 0};
  wchar_t* path = nullptr;
  wchar_t* error = nullptr;
  SStringList* transfers = nullptr;
  SStringList* reviews = nullptr;
  SFileRefList* documents = nullptr;
  SFileRefList* graphics = nullptr;
  SIdIntListList* ids = nullptr;
  ASSERT_TRUE(ZERAN_CollectTocFiles(&session, &request, nullptr, nullptr, &path, &transfers, &reviews, &documents,
                                    &graphics, &ids, &error))
      << sTake(error);
  ASSERT_NE(transfers, nullptr);
  ASSERT_GE(transfers->miCount, 2);
  EXPECT_EQ(rpcmain::sTextOf(transfers->pItems()[0]), L"TOC\\ZS-ZS001-00001.xml");
  const std::wstring server = rpcmain::sTextOf(transfers->pItems()[1]);
  EXPECT_EQ(server, sTake(path));
  ASSERT_EQ(server.rfind(L"..\\Temp\\", 0), 0u) << std::string(server.begin(), server.end());
  std::string local(server.begin() + 3, server.end());
  std::replace(local.begin(), local.end(), '\\', '/');
  const std::string text = sRead(mFolder.rPath() / local);
  for (const char* part :
       {"<TocStruct language=\"en\" name=\"Sample machine manual\">", "<TocVar Name=\"Title\" Value=\"Sample machine manual\"/>",
        "<TocVar Name=\"Modelic\" Value=\"ZS\"/>", "<TocVar Name=\"Issuer\" Value=\"ZS001\"/>",
        "<TocVar Name=\"Number\" Value=\"00001\"/>", "<Item Type=\"256\"><Name>Description</Name>",
        "<Attach>DMC-ZS-A-00-00-00-00A-040A-D_001-00_EN-US.XML</Attach><DocNumber>3002</DocNumber>",
        "<Attach>DMC-ZS-A-00-10-00-00A-520A-D_002-00_EN-US.XML</Attach><DocNumber>3003</DocNumber>"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  ASSERT_NE(documents, nullptr);
  EXPECT_EQ(documents->miCount, 2) << "the newest issue of each module of the TOC";
  RpcFreeValue(transfers);
  RpcFreeValue(reviews);
  RpcFreeValue(documents);
  RpcFreeValue(graphics);
  RpcFreeValue(ids);
  sTake(error);
}

// The archive the client fetches holds the publisher's settings as the
// template and its style sheets, byte for byte, beside the preview and log
// style sheets, and our own unzipper reads it.
TEST_F(S1000DManual, TheEnvironmentArchiveHoldsThePublishersSettingsAndStyleSheets) {
  CTempFolder unpacked;
  CUnzipper unzipper;
  ASSERT_TRUE(unzipper.OpenZip((mFolder.rPath() / "Publish" / "Leafscope" / "ZERAN_PublishIETD.zip").string().c_str()));
  ASSERT_TRUE(unzipper.UnzipTo(unpacked.rPath().string().c_str(), false, nullptr));
  const fs::path work = unpacked.rPath() / "__WorkPublish";
  const fs::path config = fs::path(ZERAN_PUBLISHER_DTDS).parent_path();
  EXPECT_TRUE(oFilesAreEqual((config / "publish.xml").string().c_str(), (work / "Publish_ZERAN.xml").string().c_str()));
  std::size_t sheets = 0;
  for (const auto& entry : fs::directory_iterator(config / "css")) {
    ++sheets;
    EXPECT_TRUE(oFilesAreEqual(entry.path().string().c_str(), (work / "css" / entry.path().filename()).string().c_str()))
        << entry.path().filename();
  }
  EXPECT_GT(sheets, 10u);
  for (const char* sheet : {"__VXStyles/xslt/de-prvwHTML-inc.xsl", "__VXStyles/xslt/en-prvwHTML-inc.xsl"})
    EXPECT_NE(sRead(work / sheet).find("$$ZeranLinkPort$$"), std::string::npos) << sheet;
  EXPECT_TRUE(fs::is_regular_file(work / ".log-style" / "Log.xsl"));
}

}  // namespace
}  // namespace devtest
