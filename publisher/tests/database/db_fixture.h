// A temporary folder with its own registry, a quiet hub that records every
// message, and file databases of the SQLite driver in the folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fundel/convert.h"
#include "pressel_test_helpers.h"
#include "tabulo/db_core_aw.h"
#include "temp_registry.h"

class PresselDb : public TempRegistry {
 protected:
  void SetUp() override {
    TempRegistry::SetUp();
    mpReset = std::make_unique<CHubReset>();
    mpRecorder = std::make_unique<CRecordingListener>();
  }
  void TearDown() override {
    mInspect.Disconnect();
    mpRecorder.reset();
    mpReset.reset();
    TempRegistry::TearDown();
  }
  // Creates the database file and connects mInspect to it.
  std::string sMakeFile(const std::string& name) {
    const std::string path = msDir + "/" + name;
    mInspect.Connect(("DRIVER=libsqlite3odbc.so;Database=" + path + ";").c_str(), "", "");
    mInspect.Execute(L"CREATE TABLE Probe (ID INTEGER)");
    return path;
  }
  // The texts of the messages of the type.
  std::vector<std::wstring> vTexts(eMessageType type) const {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : mpRecorder->mvEvents)
      if (e.eType == type) texts.push_back(e.sText);
    return texts;
  }
  std::size_t uCount(eMessageType type, DWORD id) const {
    std::size_t n = 0;
    for (const SMsgEvent& e : mpRecorder->mvEvents) n += e.eType == type && e.uId == id;
    return n;
  }
  std::unique_ptr<CHubReset> mpReset;
  std::unique_ptr<CRecordingListener> mpRecorder;
  CDBCoreW mInspect;
};
