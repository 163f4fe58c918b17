// A database object that records the statements and text-table calls it gets.
#pragma once

#include <string>
#include <vector>

#include "tabulo/db_core.h"

// Nothing reaches a database. The using declarations keep the base's other overloads visible,
// which the overrides would otherwise hide.
class CRecordingDB : public CDBCoreBaseBase {
 public:
  using CDBCoreBaseBase::Execute;
  using CDBCoreBaseBase::OpenTable;
  void Execute(const std::wstring& sql) override { vsWide.push_back(sql); }
  void Execute(const std::string& sql) override { vsNarrow.push_back(sql); }
  DWORD uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum) override {
    vsKeyRequests.push_back(table + "." + column);
    // The counter moves on with every call: from 100, a minimum of 7 yields 100, then 101.
    return muNextKey++ < minimum ? minimum : muNextKey - 1;
  }
  std::vector<std::wstring> vsWide;
  std::vector<std::string> vsNarrow;
  std::vector<std::string> vsKeyRequests;
  DWORD muNextKey = 100;
};
