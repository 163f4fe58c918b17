// Connection strings: translation of the strings the system builds for its
// database products into ODBC connection strings for the drivers of this
// platform, masking of secrets, and the per-engine adaptation of SQL text.
#pragma once

#include <string>

#include "odbc/enums.h"

namespace odbc {

// The file of an ODBC driver by its file name ("libsqlite3odbc.so"), searched
// in $ZERAN_ODBC_DRIVER_DIR and the system's ODBC driver folders; "" when absent.
std::wstring sFindDriverFile(const std::wstring& fileName);

// Translates a connection string into the ODBC form:
// - "Provider=sqloledb;Data Source=h;Initial Catalog=d;User ID=u;Password=p"
//   goes to the FreeTDS driver (SERVER, DATABASE, UID, PWD);
// - the Access driver string ("Driver={Microsoft Access Driver (*.mdb)};DBQ=f")
//   and the Jet provider ("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=f")
//   go to the SQLite driver on the file f;
// - DB2 ("Provider=IBMDADB2;...") goes to the DB2 driver by its name;
// - a DRIVER of a known name or a bare ".so" file name gets the driver's path.
// Everything else passes unchanged.
std::wstring sTranslateConnectionString(const std::wstring& connection);

// The engine a translated connection string names by its driver, or Unknown.
eEngine eEngineOfConnectionString(const std::wstring& translated);

// The connection string with the values of PWD and Password replaced by "***".
std::wstring sMaskConnectionString(const std::wstring& connection);
// The text with every occurrence of the secret, password values of
// connection strings and the literal after a PASSWORD keyword of SQL
// replaced by "***".
std::wstring sMaskSecrets(const std::wstring& text, const std::wstring& secret = {});

// SQL text as the engine accepts it: for SQLite and PostgreSQL the national
// string literal N'...' becomes '...', and for PostgreSQL a bracketed
// identifier [name] becomes "name" (a plain name in lower case, as unquoted
// names fold), BIT becomes SMALLINT and NVARCHAR becomes VARCHAR. Literals, quoted identifiers and comments
// are left alone; other engines get the text unchanged.
std::wstring sAdaptSql(eEngine engine, const std::wstring& sql);

}  // namespace odbc
