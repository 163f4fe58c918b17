// A fresh host per test: no client, no sinks, nothing recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fdk/host_api.h"
#include "fdk/host_control.h"
#include "temp_folder.h"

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
};
