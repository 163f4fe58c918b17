// The one PostgreSQL server of the server tests, started before the first
// test and stopped after the last; gpServer stays null (and gsSkip says
// why) when no server can run here.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pg_server.h"

inline CTestPgServer* gpServer = nullptr;
inline std::string gsSkip;

class CPgEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static CTestPgServer server;
    if (server.Start(gsSkip))
      gpServer = &server;
    else
      server.Stop();
  }
  void TearDown() override {
    if (gpServer) gpServer->Stop();
  }
};

inline ::testing::Environment* const gpPgEnvironment = ::testing::AddGlobalTestEnvironment(new CPgEnvironment);
