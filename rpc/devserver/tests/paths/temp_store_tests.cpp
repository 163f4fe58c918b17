// The temporary stores of transactions: owned by the group that made them,
// refused to every other, gone with their group and at start-up.
#include "paths/server_paths.h"
#include "paths/temp_stores.h"

#include "dev_server_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace devserver {
namespace {

// Two group ids; the tests need them only to differ.
constexpr std::uint64_t kOwner = 7, kOther = 8;

TEST(TempStores, OnlyTheOwningGroupReachesAStore) {
  devtest::CTempFolder folder;
  const std::filesystem::path data = folder.rPath();
  CTempStores stores(data);
  const STempStore checkIn = stores.New(kOwner, "CheckIn");
  const STempStore exported = stores.New(kOwner, "TocExport", ".xml");
  EXPECT_TRUE(std::filesystem::is_directory(checkIn.local));
  EXPECT_EQ(checkIn.local.parent_path(), data / "Temp" / "CheckIn");
  EXPECT_EQ(exported.local.extension(), ".xml");

  struct SCase {
    std::wstring sPath;
    bool bOwner, bOther;
  };
  const std::wstring store = checkIn.sServerPath;
  // Each path is checked for both groups. The refused ones lie in or below a kind's folder,
  // whether or not a store of that name exists; "checkin" in small letters counts as the same
  // folder. The last three lie elsewhere and stay open to both groups.
  const SCase cases[] = {
      {store, true, false},
      {store + L"\\0.bin", true, false},
      {store + L"\\deeper\\1.bin", true, false},
      {exported.sServerPath, true, false},
      {L"..\\Temp\\CheckIn", false, false},  // the kind's folder would list the stores
      {L"..\\Temp\\checkin\\x\\0.bin", false, false},
      {L"..\\Temp\\CheckIn\\guessed\\0.bin", false, false},
      {L"..\\Temp\\Publish\\guessed\\a.xml", false, false},
      {L"..\\Temp\\Sample\\a.xml", true, true},  // not a transaction's folder
      {L"..\\Temp\\a.xml", true, true},
      {L"Sample\\a.xml", true, true},
  };
  for (const SCase& c : cases) {
    std::filesystem::path local;
    std::wstring refused;
    // oMayReach judges the resolved local path, not the text the client sent, so "..\Temp\CheckIn"
    // must first become the Temp\CheckIn folder of the data folder. ASSERT stops here because an
    // unresolved path would make the two checks below meaningless.
    ASSERT_TRUE(oResolveServerPath(data, c.sPath, EPathBase::eFiles, local, refused));
    const std::string shown(c.sPath.begin(), c.sPath.end());
    EXPECT_EQ(stores.oMayReach(kOwner, local), c.bOwner) << shown;
    EXPECT_EQ(stores.oMayReach(kOther, local), c.bOther) << shown;
  }
}

TEST(TempStores, NamesAreRandomAndUnique) {
  devtest::CTempFolder folder;
  CTempStores stores(folder.rPath());
  std::set<std::wstring> names;
  for (int i = 0; i < 200; ++i) {
    const STempStore store = stores.New(kOwner, "NoteImport", ".bin");
    const std::wstring name = store.local.filename().wstring();
    // 32 random characters and the four of ".bin".
    EXPECT_EQ(name.size(), 32u + 4u);
    names.insert(name);
  }
  // The set drops duplicates, so one repeated name would leave 199.
  EXPECT_EQ(names.size(), 200u);
}

TEST(TempStores, GoWithTheirGroupAndAtStartUp) {
  devtest::CTempFolder folder;
  const std::filesystem::path data = folder.rPath();
  // Declared outside the block because the paths are checked again after the first stores object
  // is gone.
  std::filesystem::path mine, theirs;
  {
    CTempStores stores(data);
    mine = stores.New(kOwner, "CheckIn").local;
    theirs = stores.New(kOther, "TocExport", ".xml").local;
    // A store without an extension is a folder and takes files; one with an extension is itself
    // the file. EndGroup therefore has to remove a folder that is not empty.
    std::ofstream(mine / "0.bin") << "uploaded";
    std::ofstream(theirs) << "<TocStruct/>";
    stores.EndGroup(kOwner);
    EXPECT_FALSE(std::filesystem::exists(mine));
    EXPECT_TRUE(std::filesystem::exists(theirs));
  }
  // Whatever else lies in Temp (a file planted by an upload) goes too.
  std::filesystem::create_directories(data / "Temp" / "Input");
  std::ofstream(data / "Temp" / "Input" / "planted.xml") << "<planted/>";
  std::ofstream(data / "Temp" / "planted.xml") << "<planted/>";
  // The constructor does the clearing. Temp itself has to remain, as is_empty throws for a missing
  // path.
  const CTempStores restarted(data);
  EXPECT_FALSE(std::filesystem::exists(theirs));
  EXPECT_TRUE(std::filesystem::is_empty(data / "Temp"));
}

}  // namespace
}  // namespace devserver
