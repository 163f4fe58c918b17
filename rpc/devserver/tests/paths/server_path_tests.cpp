// The resolution of server paths below the data folder.
#include "paths/server_paths.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

TEST(ServerPaths, ResolveBelowTheDataFolder) {
  struct SCase {
    const wchar_t* pwPath;
    EPathBase eBase;
    const char* pcLocal;  // null: refused
  };
  const SCase cases[] = {
      {L"Sample\\a.xml", EPathBase::eFiles, "/d/Files/Sample/a.xml"},
      {L"..\\Modules\\x", EPathBase::eFiles, "/d/Modules/x"},
      {L"..\\Modules\\x", EPathBase::eTemp, "/d/Modules/x"},
      {L"out\\n.xml", EPathBase::eTemp, "/d/Temp/out/n.xml"},
      {L"a/b", EPathBase::eFiles, "/d/Files/a/b"},
      {L"\u00e4\\\u20ac.txt", EPathBase::eFiles, "/d/Files/\xc3\xa4/\xe2\x82\xac.txt"},
      {L"", EPathBase::eFiles, nullptr},
      {L"..", EPathBase::eFiles, nullptr},
      {L"..\\", EPathBase::eFiles, nullptr},
      {L"..\\..\\x", EPathBase::eFiles, nullptr},
      {L"a\\..\\b", EPathBase::eFiles, nullptr},
      {L"\\x", EPathBase::eFiles, nullptr},
      {L"/x", EPathBase::eFiles, nullptr},
      {L"\\\\host\\share\\x", EPathBase::eFiles, nullptr},
      {L"C:\\x", EPathBase::eFiles, nullptr},
      {L"c:x", EPathBase::eFiles, nullptr},
      {L"a\\\\b", EPathBase::eFiles, nullptr},
      {L"a\\", EPathBase::eFiles, nullptr},
      // The server's own files beside the public folders have no server path.
      {L"..\\DTDs\\S1000D\\a.xsd", EPathBase::eFiles, "/d/DTDs/S1000D/a.xsd"},
      {L"..\\Temp", EPathBase::eFiles, "/d/Temp"},
      {L"..\\server.db", EPathBase::eFiles, nullptr},
      {L"..\\server.db-wal", EPathBase::eTemp, nullptr},
      {L"..\\.\\server.db", EPathBase::eFiles, nullptr},
      {L"..\\Uploads\\1-0.part", EPathBase::eFiles, nullptr},
      {L"..\\Temp\\..\\server.db", EPathBase::eFiles, nullptr},
      {L"..\\files\\x", EPathBase::eFiles, nullptr},
      {L".\\x", EPathBase::eFiles, nullptr},
  };
  for (const SCase& c : cases) {
    std::filesystem::path local;
    std::wstring error;
    const bool ok = oResolveServerPath("/d", c.pwPath, c.eBase, local, error);
    EXPECT_EQ(ok, c.pcLocal != nullptr) << local;
    if (c.pcLocal)
      EXPECT_EQ(local.string(), c.pcLocal);
    else
      EXPECT_EQ(error, L"The server path \"" + std::wstring(c.pwPath) + L"\" is not allowed.");
  }
}

}  // namespace
}  // namespace devserver
