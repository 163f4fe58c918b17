// A statement prepared once and run again and again with new values of its
// input parameters, each held in a buffer of its own that is bound to the
// statement once and again only when its type or place changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace odbc {

class CConnection;
namespace detail {
class CStmt;
}

class CBoundStatement {
 public:
  // Prepares the text, adapted to the connection's engine, with params
  // input parameters; raises the driver's errors.
  CBoundStatement(const std::shared_ptr<CConnection>& connection, const std::wstring& sql, std::size_t params);
  ~CBoundStatement();
  CBoundStatement(const CBoundStatement&) = delete;
  CBoundStatement& operator=(const CBoundStatement&) = delete;

  // The value of parameter index (from 0) for the next run.
  void SetInt(std::size_t index, std::int64_t value);
  void SetDouble(std::size_t index, double value);
  // The units as the statement text would carry them, each cut to 16 bits.
  void SetText(std::size_t index, const std::wstring& text);
  void SetNull(std::size_t index);
  // Runs the statement with the values set; raises the driver's errors.
  void Execute();
  // False once the connection was closed, which frees the statement.
  bool oValid() const;

 private:
  struct SParam;
  std::unique_ptr<detail::CStmt> mpStmt;
  std::vector<SParam> mvParams;
};

}  // namespace odbc
