// The job file and the publisher configuration, byte for byte.
#include <gtest/gtest.h>

#include <thread>

#include "pub_test_support.h"
#include "fundel/exception.h"
#include "fundel/machine.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/pub_info.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {

using namespace pub_test;

TEST(PubInfo, TheJobFilesOfTheFourRunsAreByteExact) {
  SPubInfoOptions chosen;
  chosen.mbCreatePDF = 1;
  chosen.mbCreateElectric = 0;
  chosen.mbCreateSVG = 1;
  chosen.mbCreatePackets = 1;
  chosen.mbDebug = 0;
  chosen.mbSixth = 1;
  chosen.muUsedCores = 3;
  chosen.muSymScale = 120;
  const std::string head = "\t<pubFolderDoc>Input</pubFolderDoc>\n\t<pubFolderImg>Input</pubFolderImg>\n"
                           "\t<pubFolderToc>TOC</pubFolderToc>\n";
  const std::string tocLines = "\t<TOCStructFlag>TOC</TOCStructFlag>\n\t<mainToc></mainToc>\n";
  struct SCase {
    int kind;
    bool refPursuit;
    SPubInfoOptions options;
    std::string expected;
  };
  const std::string cores = std::thread::hardware_concurrency() == 3 ? "" : "\t<UsedCores>3</UsedCores>\n";
  const SCase cases[] = {
      {1, true, chosen,
       "<?xml version='1.0'?>\n<publish mode=\"ZERAN\" debug=\"no\" type=\"new\">\n" + head + tocLines +
           "\t<CreatePDF>yes</CreatePDF>\n\t<CreateSVG>yes</CreateSVG>\n\t<CreateElectric>no</CreateElectric>\n"
           "\t<RefPursuit>yes</RefPursuit>\n\t<CreatePackets>yes</CreatePackets>\n\t<SavePub>no</SavePub>\n"
           "\t<SymScale>120</SymScale>\n" + cores + "</publish>\n"},
      {6, true, PubInfoFixedOptions(true),
       "<?xml version='1.0'?>\n<publish mode=\"ZERAN\" debug=\"yes\" type=\"check\">\n" + head + tocLines +
           "\t<CreatePDF>no</CreatePDF>\n\t<CreateSVG>yes</CreateSVG>\n\t<CreateElectric>yes</CreateElectric>\n"
           "\t<RefPursuit>yes</RefPursuit>\n\t<CreatePackets>no</CreatePackets>\n\t<SavePub>no</SavePub>\n"
           "\t<SymScale>100</SymScale>\n\t<UsedCores>0</UsedCores>\n</publish>\n"},
      {5, false, PubInfoFixedOptions(false),
       "<?xml version='1.0'?>\n<publish mode=\"ZERAN\" debug=\"yes\" type=\"deleteALL\">\n"
       "\t<CreatePackets>no</CreatePackets>\n</publish>\n"},
      {7, false, PubInfoFixedOptions(false),
       "<?xml version='1.0'?>\n<publish mode=\"ZERAN\" debug=\"yes\" type=\"previewHTML\">\n" + head +
           "\t<TOCStructFlag>NONE</TOCStructFlag>\n"
           "\t<TransStyleSheet>__VXStyles\\xslt\\$$lang$$-prvwHTML-inc.xsl</TransStyleSheet>\n"
           "\t<CreatePDF>no</CreatePDF>\n\t<CreateSVG>no</CreateSVG>\n\t<CreateElectric>yes</CreateElectric>\n"
           "\t<RefPursuit>no</RefPursuit>\n\t<CreatePackets>no</CreatePackets>\n\t<SavePub>no</SavePub>\n"
           "\t<SymScale>100</SymScale>\n\t<UsedCores>0</UsedCores>\n</publish>\n"},
  };
  CWorkingFolder folder;
  gProject.miFlags = 4;
  for (const SCase& c : cases) {
    const fs::path job = folder.Path("job" + std::to_string(c.kind));
    fs::create_directories(job);
    ASSERT_TRUE(oWritePubInfo(job.wstring(), c.kind, c.refPursuit, c.options)) << c.kind;
    EXPECT_EQ(sRead(job / "PubInfo.xml"), c.expected) << c.kind;
  }
  gProject.miFlags = 0;
}

TEST(PubInfo, UsedCoresIsLeftOutOnlyForTheMachinesCount) {
  SPubInfoOptions options;
  options.muUsedCores = std::thread::hardware_concurrency();
  EXPECT_EQ(sPubInfoText(1, true, options).find("UsedCores"), std::string::npos);
  options.muUsedCores += 1;
  EXPECT_NE(sPubInfoText(1, true, options).find("<UsedCores>" + std::to_string(options.muUsedCores) + "</UsedCores>"),
            std::string::npos);
}

TEST(PubInfo, RefusalsAndWriteFailures) {
  toc_test::CScriptedBoxes boxes;
  CWorkingFolder folder;
  const fs::path job = folder.Path("job");
  fs::create_directories(job);
  gProject.miFlags = 2;  // an XML DTD
  EXPECT_FALSE(oWritePubInfo(job.wstring(), 1, true, SPubInfoOptions()));
  EXPECT_TRUE(boxes.oShown(quillon_msg::kProjectsDTDS1000dXMLPublications));
  EXPECT_FALSE(fs::exists(job / "PubInfo.xml"));
  gProject.miFlags = 0;
  boxes.Clear();
  EXPECT_FALSE(oWritePubInfo((job / "missing" / "deeper").wstring(), 6, true, PubInfoFixedOptions(true)));
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_NE(boxes.rvTexts()[0].find(L"cannot be saved"), std::wstring::npos) << "39035 with the exception's text";
}

TEST(PubInfo, TheMainTocIsEnteredOnlyWhereTheFileHasIt) {
  CWorkingFolder folder;
  const fs::path job = folder.Path("job");
  fs::create_directories(job);
  ASSERT_TRUE(oWritePubInfo(job.wstring(), 1, true, PubInfoFixedOptions(true)));
  ASSERT_TRUE(oSetPubInfoMainToc(job.wstring(), L"PMC-A-00001-00.xml"));
  EXPECT_NE(sRead(job / "PubInfo.xml").find("<mainToc>PMC-A-00001-00.xml</mainToc>"), std::string::npos);

  ASSERT_TRUE(oWritePubInfo(job.wstring(), 7, false, PubInfoFixedOptions(false)));
  const std::string preview = sRead(job / "PubInfo.xml");
  EXPECT_FALSE(oSetPubInfoMainToc(job.wstring(), L"x.xml"));
  EXPECT_EQ(sRead(job / "PubInfo.xml"), preview) << "unchanged";

  Write(job / "PubInfo.xml", "<publish><mainToc>");
  EXPECT_THROW(oSetPubInfoMainToc(job.wstring(), L"x.xml"), CVXExceptionW);
}

const char* const kTemplate =
    "<?xml version=\"1.0\"?>\n<Quirevo>\n<Main><DTDCatalogue>old</DTDCatalogue></Main>\n"
    "<Database><MDBConnection>old.mdb</MDBConnection></Database>\n"
    "<Output><WebServer>old</WebServer><WebPort>1</WebPort><OutPath>oldout</OutPath></Output>\n</Quirevo>\n";

std::wstring sText(const fs::path& file, const wchar_t* xpath) {
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.load(file.wstring()));
  return doc.documentElement().selectSingleNode(xpath).sText();
}

TEST(PublisherConfig, TheTemplateIsFilledWithAndWithoutInstallation) {
  toc_test::CScriptedBoxes boxes;
  CWorkingFolder folder;
  const std::wstring viewer = folder.Viewer();
  CInstalledViewer installed(viewer, L"8123");
  const fs::path file = folder.Path("Publish_ZERAN.xml");
  const std::wstring computer = sGetComputerNameW();
  if (computer.size() > 15) GTEST_SKIP() << "computer name too long for the configuration";

  Write(file, kTemplate);
  ASSERT_TRUE(oPreparePublisherConfig(file.wstring(), L""));
  EXPECT_EQ(sText(file, L"Main/DTDCatalogue"), gsCacheRoot + L"/__Publish/DTDs");
  EXPECT_EQ(sText(file, L"Output/WebServer"), computer);
  EXPECT_EQ(sText(file, L"Database/MDBConnection"), L"old.mdb");
  EXPECT_EQ(sText(file, L"Output/WebPort"), L"1");
  EXPECT_EQ(sText(file, L"Output/OutPath"), L"oldout");

  Write(file, kTemplate);
  ASSERT_TRUE(oPreparePublisherConfig(file.wstring(), viewer));
  EXPECT_EQ(sText(file, L"Database/MDBConnection"), viewer + L"/Database/ivData.mdb");
  EXPECT_EQ(sText(file, L"Output/WebPort"), L"8123");
  EXPECT_EQ(sText(file, L"Output/OutPath"), viewer + L"/PubBase");
  EXPECT_TRUE(boxes.rvTexts().empty());
}

TEST(PublisherConfig, WrongRootsAndMissingElementsFailQuietly) {
  toc_test::CScriptedBoxes boxes;
  CWorkingFolder folder;
  CInstalledViewer installed(folder.Viewer(), L"8123");
  const fs::path file = folder.Path("t.xml");
  const std::string broken[] = {
      "<Other><Main><DTDCatalogue/></Main></Other>",
      "<Quirevo><Database/><Output><WebServer/><WebPort/><OutPath/></Output></Quirevo>",
      "<Quirevo><Main><DTDCatalogue/></Main><Output><WebServer/><WebPort/><OutPath/></Output></Quirevo>",
      "<Quirevo><Main><DTDCatalogue/></Main><Database><MDBConnection/></Database><Output><WebServer/></Output></Quirevo>",
      "<Quirevo><Main><DTDCatalogue/></Main><Database><MDBConnection/></Database><Output><WebServer/><WebPort/></Output></Quirevo>",
  };
  for (const std::string& text : broken) {
    Write(file, text);
    EXPECT_FALSE(oPreparePublisherConfig(file.wstring(), L"/viewer")) << text;
  }
  EXPECT_TRUE(boxes.rvTexts().empty());
  Write(file, "<Quirevo><Main>");
  EXPECT_THROW(oPreparePublisherConfig(file.wstring(), L""), CVXExceptionW);
}

TEST(PublisherConfig, AMissingPortShows50260) {
  toc_test::CScriptedBoxes boxes;
  CWorkingFolder folder;
  CInstalledViewer installed(folder.Viewer(), L"");
  const fs::path file = folder.Path("t.xml");
  Write(file, kTemplate);
  EXPECT_FALSE(oPreparePublisherConfig(file.wstring(), L"/viewer"));
  EXPECT_FALSE(oCheckPublisherConfig(file.wstring(), L"/viewer"));
  ASSERT_EQ(boxes.rvTexts().size(), 2u);
  for (const std::wstring& text : boxes.rvTexts()) EXPECT_NE(text.find(L"WebPort"), std::wstring::npos) << text;
}

TEST(PublisherConfig, TheCheckRewritesOnlyAChangedFile) {
  toc_test::CScriptedBoxes boxes;
  CWorkingFolder folder;
  CInstalledViewer installed(folder.Viewer(), L"8123");
  const fs::path file = folder.Path("publish.xml");
  const std::string matching =
      "<Quirevo>\n<Database><MDBConnection>/v/Database/ivData.mdb</MDBConnection></Database>\n"
      "<Output><WebPort>8123</WebPort><OutPath>/v/PubBase</OutPath></Output>\n</Quirevo>\n";
  Write(file, matching);
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const auto before = fs::last_write_time(file);
  ASSERT_TRUE(oCheckPublisherConfig(file.wstring(), L"/v"));
  EXPECT_EQ(fs::last_write_time(file), before);
  EXPECT_EQ(sRead(file), matching);

  ASSERT_TRUE(oCheckPublisherConfig(file.wstring(), L"/w"));
  EXPECT_EQ(sText(file, L"Output/OutPath"), L"/w/PubBase");
  EXPECT_EQ(sText(file, L"Database/MDBConnection"), L"/w/Database/ivData.mdb");

  Write(file, "<Quirevo><Database><MDBConnection/></Database><Output><WebPort/></Output></Quirevo>");
  EXPECT_FALSE(oCheckPublisherConfig(file.wstring(), L"/w"));
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_NE(boxes.rvTexts()[0].find(L"Checking/Changing values"), std::wstring::npos);
}

}  // namespace
