// The writer front: module-type words, the upper-case attribute list, the
// editing kind, copies and the parser lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "applic/applic.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "test_support.h"
#include "writer/writer_support.h"

namespace {

using namespace std::chrono_literals;

TEST(TessalyWriteFront, ModuleTypeWords) {
  const std::pair<DWORD, const char*> cases[] = {
      {0, "NONE"}, {1, "DESC"}, {12, "TECHCONDCROSSREFTABLE"}, {16, "PROCESS"}, {17, "NONE"}, {400, "NONE"}};
  for (const auto& [value, word] : cases)
    EXPECT_EQ(CQuirevoWriteBase::sGetModType(static_cast<eModTypes>(value)), word) << value;
  CQuirevoWriteBase front(1);
  EXPECT_FALSE(front.oParseFile(sDataPath("writer/sgml/catalog").c_str(), "out"));
}

// Frame output of a table with a lower-case FRAME value, through the front.
std::string sFrameTable(CQuirevoWriteBase& front, const CTempFolder& dir) {
  SIniParsS1000DToXML settings;
  front.Init(settings, dir.Path(), "en");
  PutFile(dir / "DMC-X.sgm", sWriterModule("<dmodule><table frame=\"topbot\"></table></dmodule>"));
  SWriterCall call;
  call.frame = true;
  call.Run(front, dir / "DMC-X.sgm");
  return sLf(GetFile(dir / "DMC-X.fxml"));
}

TEST(TessalyWriteFront, AttributeListBesideTheCatalogue) {
  CTempFolder dir;
  std::filesystem::create_directories(dir / "sgml");
  for (const char* file : {"catalog", "writer.dtd"})
    std::filesystem::copy_file(sDataPath(std::string("writer/sgml/") + file), dir / (std::string("sgml/") + file),
                               std::filesystem::copy_options::none);
  {
    CQuirevoWriteBase front(1);
    front.AddCatalog(gpcIsoCatalog);
    EXPECT_FALSE(front.AddCatalog((dir / "sgml/catalog").c_str()));  // no list: the catalogue still counts
    EXPECT_NE(sFrameTable(front, dir).find("<TABLE FRAME='topbot'>"), std::string::npos);
  }
  // CR LF line ends, an empty line and a line longer than 511 characters.
  PutFile(dir / "xml/ATTLIST_Uppercase.txt", std::string(600, 'A') + "\r\n\r\nTABLE\tFRAME\r\n");
  CQuirevoWriteBase front(1);
  front.AddCatalog(gpcIsoCatalog);
  EXPECT_TRUE(front.AddCatalog((dir / "sgml/catalog").c_str()));
  EXPECT_NE(sFrameTable(front, dir).find("<TABLE FRAME='TOPBOT'>"), std::string::npos);
  // A copy keeps the list and shares the engine after the original is gone.
  auto original = std::make_unique<CQuirevoWriteBase>(1);
  original->AddCatalog(gpcIsoCatalog);
  original->AddCatalog((dir / "sgml/catalog").c_str());
  CQuirevoWriteBase copy(*original);
  original.reset();
  EXPECT_NE(sFrameTable(copy, dir).find("<TABLE FRAME='TOPBOT'>"), std::string::npos);
  copy = front;
  EXPECT_NE(sFrameTable(copy, dir).find("<TABLE FRAME='TOPBOT'>"), std::string::npos);
}

TEST(TessalyWriteFront, ParserFrontsOfOtherThreadsWaitForTheWriter) {
  auto holder = std::make_unique<CQuirevoWriteBase>(1);
  { CQuirevoReadBase reader(2, 0); }  // the owning thread goes on at once
  std::atomic<bool> released{false};
  auto other = std::async(std::launch::async, [&] {
    CQuirevoWriteBase front(2);
    return released.load();
  });
  auto editing = std::async(std::launch::async, [] {
    CQuirevoWriteBase front(4);
    return true;
  });
  ASSERT_EQ(editing.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(other.wait_for(200ms), std::future_status::timeout);
  released = true;
  holder.reset();
  ASSERT_EQ(other.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(other.get());  // built only after the holder was destroyed
}

}  // namespace
