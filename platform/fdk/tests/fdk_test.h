// A fresh host per test and a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fdk/host_api.h"
#include "fdk/host_control.h"

class CFdkTempDir {
 public:
  CFdkTempDir() {
    char pattern[] = "/tmp/fdk-XXXXXX";
    mPath = mkdtemp(pattern);
  }
  ~CFdkTempDir() { std::filesystem::remove_all(mPath); }
  std::string operator/(const std::string& name) const { return (mPath / name).string(); }
  std::string Path() const { return mPath.string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((mPath / name).parent_path());
    std::ofstream(mPath / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(mPath / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

 private:
  std::filesystem::path mPath;
};

class CFdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FdkRegisterClient({});
    FdkSetConsoleSink(nullptr);
    FdkSetAlertSink(nullptr);
    FdkResetHost();
  }
  void TearDown() override {
    FdkRegisterClient({});
    FdkResetHost();
  }
  CFdkTempDir mTemp;
};
