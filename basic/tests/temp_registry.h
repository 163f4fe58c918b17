// A registry of its own for each test: the store files live in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class TempRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zeran-fundel-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    msDir = tmpl;
    setenv("ZERAN_REGISTRY_DIR", msDir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZERAN_REGISTRY_DIR");
    std::filesystem::remove_all(msDir);
  }
  std::string msDir;
};
