// Shared by the plug-in's tests: a fresh in-memory host per test and the
// global chain removed after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fdk/host_control.h"
#include "fdk_test.h"
#include "temp_folder.h"
#include "chain/conv_handler_chain.h"

// The banner that opens the plug-in's stage messages.
inline const std::string kBanner = "\n" + std::string(93, '*') + "\n *** ";

class CHostTest : public CFdkTest {
 protected:
  void TearDown() override {
    delete gpConvHandlerChain;
    gpConvHandlerChain = nullptr;
    CFdkTest::TearDown();
  }
  // The host's recorded calls that begin with the prefix.
  static std::vector<std::string> vCalls(const std::string& prefix) {
    std::vector<std::string> calls;
    for (const std::string& call : vFdkCallLog())
      if (call.rfind(prefix, 0) == 0) calls.push_back(call);
    return calls;
  }
};
