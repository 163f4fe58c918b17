// A command in the role of the data-access interface's command object: SQL
// text on an active connection, optionally prepared once and run again with
// new values of its input parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "odbc/enums.h"
#include "odbc/error.h"
#include "odbc/variant.h"

namespace odbc {

class CConnection;
class CRecordset;
namespace detail {
class CStmt;
struct SBindings;
}

class CParameter {
 public:
  CParameter(DataTypeEnum type, ParameterDirectionEnum direction, ULONG size, CVariant value)
      : meType(type), meDirection(direction), muSize(size), mValue(std::move(value)) {}
  DataTypeEnum Type() const { return meType; }
  ULONG Size() const { return muSize; }
  const CVariant& Value() const { return mValue; }
  void SetValue(const CVariant& value) { mValue = value; }

 private:
  DataTypeEnum meType;
  [[maybe_unused]] ParameterDirectionEnum meDirection;
  ULONG muSize;
  CVariant mValue;
};

class CParameters {
 public:
  LONG Count() const { return static_cast<LONG>(mItems.size()); }
  void Append(std::shared_ptr<CParameter> parameter) { mItems.push_back(std::move(parameter)); }
  // adErrItemNotFound for an index that is not there.
  CParameter& Item(LONG index);

 private:
  friend class CCommand;
  std::vector<std::shared_ptr<CParameter>> mItems;
};

class CCommand {
 public:
  static std::shared_ptr<CCommand> Create();
  ~CCommand();
  CCommand(const CCommand&) = delete;
  CCommand& operator=(const CCommand&) = delete;

  void SetActiveConnection(std::shared_ptr<CConnection> connection);
  void SetCommandText(const std::wstring& text);
  void SetCommandType(CommandTypeEnum type) { meType = type; }
  void SetPrepared(bool prepared) { mbPrepared = prepared; }
  LONG GetCommandTimeout() const { return miTimeout; }
  void SetCommandTimeout(LONG seconds) { miTimeout = seconds; }

  std::shared_ptr<CParameter> CreateParameter(DataTypeEnum type, ParameterDirectionEnum direction, ULONG size,
                                              const CVariant& value = CVariant());
  CParameters& Parameters() { return mParameters; }

  // Runs the text with the parameters' values. Returns the result set, or
  // null for adExecuteNoRecords and statements without rows; affected gets
  // the records-affected count. A prepared command is prepared on its first
  // run and again after its connection was reopened.
  std::shared_ptr<CRecordset> Execute(LONG* affected, LONG options);

 private:
  CCommand() = default;

  std::shared_ptr<CConnection> mpConnection;
  std::wstring msText;
  CommandTypeEnum meType = adCmdText;
  bool mbPrepared = false;
  LONG miTimeout = 30;
  CParameters mParameters;
  std::unique_ptr<detail::CStmt> mpPrepared;
  std::unique_ptr<detail::SBindings> mpBindings;  // of mpPrepared
};

}  // namespace odbc
