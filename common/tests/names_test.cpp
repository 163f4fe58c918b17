/*
 * Checks the application, registry, service and catalog names in normal and in base server mode,
 * the developer flag, and the building of project paths. The modes are process-wide state that a
 * setter switches on, so a test that sets one would change what later tests in the same process
 * see. A global environment supplies an empty registry folder before the first test runs and
 * removes it after the last.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "junctor/names.h"

// Each test runs in its own process (CTest), so the modes start clear.

namespace {
// The developer check reads the registry: give it an empty one of its own.
class EmptyRegistry : public testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/zeran-names-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    setenv("ZERAN_REGISTRY_DIR", pattern, 1);
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

 private:
  std::string mDir;
};
// The initializer runs before main, which registers the environment in time. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const auto* const gRegistry = testing::AddGlobalTestEnvironment(new EmptyRegistry);
}  // namespace

TEST(Names, NormalMode) {
  EXPECT_EQ(sGetAppNameClient(), L"Veltrona\u00AE ZERAN");
  EXPECT_EQ(sGetRegKeyClient(), L"Software\\Veltrona\\Veltrona\u00AE ZERAN");
  EXPECT_EQ(sGetRegKeyClientSettings(), L"Software\\Veltrona\\Veltrona\u00AE ZERAN\\Settings");
  EXPECT_EQ(sGetRegKeyServerW(), L"Software\\Veltrona\\QuillonService");
  EXPECT_EQ(sGetRegKeyServerA(), "Software\\Veltrona\\QuillonService");
  EXPECT_EQ(sGetRegKeyDBUserW(), L"Software\\Veltrona\\QuillonService\\DBUser");
  EXPECT_EQ(sGetRegKeyDBUserA(), "Software\\Veltrona\\QuillonService\\DBUser");
  EXPECT_EQ(sGetCacheInitialPath(), L"ZERAN");
  EXPECT_EQ(sGetModulesPath(), L"..\\Modules\\");
  EXPECT_EQ(sGetIndexServerCatalogName(), "Quillon_Docs");
  EXPECT_EQ(sGetServiceNameA(), "QuillonService");
  EXPECT_EQ(sGetServiceDisplayName(), L"Veltrona\u00AE ZERAN Server");
  // Holds only while nothing in this process has called the setter before.
  EXPECT_FALSE(oIsUnitTest());
  SetIsUnitTest();
  EXPECT_TRUE(oIsUnitTest());
}

TEST(Names, DeveloperFlagNeedsTheOption) {
  SetRegDeveloper("quillon64.exe server:8282 -nosplash");
  EXPECT_FALSE(oGetRegDeveloper());
  // "-dev" alone is not enough: the computer is not registered for development.
  SetRegDeveloper("quillon64.exe -dev");
  EXPECT_FALSE(oGetRegDeveloper());
}

TEST(Names, BaseServerMode) {
  // The suffix "_Base" goes on the names checked here except the service's display name, which
  // stays the same in both modes.
  SetBaseServer();
  EXPECT_EQ(sGetAppNameClient(), L"Veltrona\u00AE ZERAN_Base");
  EXPECT_EQ(sGetRegKeyClient(), L"Software\\Veltrona\\Veltrona\u00AE ZERAN_Base");
  EXPECT_EQ(sGetRegKeyServerW(), L"Software\\Veltrona\\QuillonService_Base");
  EXPECT_EQ(sGetCacheInitialPath(), L"ZERAN_Base");
  EXPECT_EQ(sGetIndexServerCatalogName(), "Quillon_Docs_Base");
  EXPECT_EQ(sGetServiceNameW(), L"QuillonService_Base");
  EXPECT_EQ(sGetServiceDisplayName(), L"Veltrona\u00AE ZERAN Server");
}

TEST(Names, ProjectPath) {
  // The folder of the input is dropped, with either kind of slash, and the last number goes
  // between base name and extension: DMC-A.xml with 3 gives DMC-A_3.xml. A name without extension
  // still ends in a dot.
  EXPECT_EQ(sGetProjPath(std::wstring(L"/tmp/DMC-A.xml"), 12, L"EN", 3), L"12\\EN\\DMC-A_3.xml");
  EXPECT_EQ(sGetProjPath(std::string("C:\\tmp\\DMC-A.xml"), 12, "EN", 3), "12\\EN\\DMC-A_3.xml");
  EXPECT_EQ(sGetProjPath(std::wstring(L"dir/README"), 1, L"DE", 0), L"1\\DE\\README_0.");
}
