// Connection strings, masking, SQL adaptation and value conversions.
#include <gtest/gtest.h>

#include "odbc/connstr.h"
#include "odbc/error.h"
#include "odbc/variant.h"
#include "params.h"

using namespace odbc;

namespace {

// The expected text depends on the machine: the path of the driver file if it is found, otherwise
// the given name. This lets the cases hold with or without the driver installed.
std::wstring sDriverOr(const wchar_t* file, const wchar_t* name) {
  std::wstring path = sFindDriverFile(file);
  return path.empty() ? name : path;
}

TEST(ConnectionStrings, ProductsTranslateToTheirDrivers) {
  const std::wstring tds = sDriverOr(L"libtdsodbc.so", L"FreeTDS");
  const std::wstring lite = sDriverOr(L"libsqlite3odbc.so", L"SQLite3");
  const std::wstring pg = sDriverOr(L"psqlodbcw.so", L"psqlodbcw.so");
  struct {
    std::wstring in, out;
  } cases[] = {
      {L"Provider=sqloledb;Data Source=dbhost,1444;Initial Catalog=Pubs;User ID=sa;Password={a;b}",
       L"DRIVER=" + tds + L";SERVER=dbhost;PORT=1444;DATABASE=Pubs;UID=sa;PWD={a;b};TDS_Version=7.4;ClientCharset=UTF-8;"},
      {L"Provider=SQLOLEDB.1;Data Source=.\\SQLEXPRESS;Initial Catalog=X;Integrated Security=SSPI",
       L"DRIVER=" + tds + L";SERVER=localhost\\SQLEXPRESS;DATABASE=X;TDS_Version=7.4;ClientCharset=UTF-8;"},
      {L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};Dbq=C:\\Data\\pub.mdb;Uid=Admin;Pwd=;",
       L"DRIVER=" + lite + L";Database=C:/Data/pub.mdb;NoCreat=1;"},
      {L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/pub.mdb", L"DRIVER=" + lite + L";Database=/data/pub.mdb;NoCreat=1;"},
      {L"Provider=IBMDADB2;Database=PUBS;Hostname=db2host;Port=50000;User ID=u;Password=p",
       L"DRIVER={IBM DB2 ODBC DRIVER};DATABASE=PUBS;HOSTNAME=db2host;PORT=50000;PROTOCOL=TCPIP;UID=u;PWD=p;"},
      {L"Driver={PostgreSQL Unicode};Server=h;", L"Driver=" + pg + L";Server=h;BoolsAsChar=0;ByteaAsLongVarBinary=1;CommLog=0;Debug=0;"},
      {L"DSN=x;UID=a", L"DSN=x;UID=a"},
  };
  // The cases cover a port split off from "dbhost,1444", a password whose braces protect its
  // semicolon, "." turned into localhost, and backslashes in a file path turned into slashes. A
  // string that names a DSN comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(sTranslateConnectionString(c.in), c.out) << std::string(c.in.begin(), c.in.end());
  // The engine is recognised from the translated string, not from the one the caller wrote.
  EXPECT_EQ(eEngineOfConnectionString(cases[0].out), eEngine::SQLServer);
  EXPECT_EQ(eEngineOfConnectionString(cases[2].out), eEngine::SQLite);
}

TEST(ConnectionStrings, SecretsAreMasked) {
  EXPECT_EQ(sMaskConnectionString(L"Server=h;PWD=secret;Uid=x"), L"Server=h;PWD=***;Uid=x");
  // The braces belong to the value, so masking must not stop at the semicolon inside them and
  // leave "b}" visible.
  EXPECT_EQ(sMaskConnectionString(L"Password={a;b};x=1"), L"Password=***;x=1");
  // A secret passed as the second argument is masked in free text too, where no keyword announces
  // it.
  EXPECT_EQ(sMaskSecrets(L"login failed: hunter2 rejected", L"hunter2"), L"login failed: *** rejected");
  // The doubled quote is part of the literal, so 'x''y' has to be masked as one value. The quotes
  // stay in this form, while the form with an equals sign replaces them as well.
  EXPECT_EQ(sMaskSecrets(L"CREATE USER u PASSWORD 'x''y' LOGIN"), L"CREATE USER u PASSWORD '***' LOGIN");
  EXPECT_EQ(sMaskSecrets(L"ALTER LOGIN x WITH PASSWORD = 'Geheim1'"), L"ALTER LOGIN x WITH PASSWORD = ***");
  EXPECT_EQ(sMaskSecrets(L"x;pwd=abc;y"), L"x;pwd=***;y");
  // The word "password" without a value after it must not cause any masking.
  EXPECT_EQ(sMaskSecrets(L"password authentication failed"), L"password authentication failed");
}

TEST(SqlText, AdaptedPerEngine) {
  struct {
    eEngine engine;
    std::wstring in, out;
  } cases[] = {
      {eEngine::SQLite, L"SELECT N'a', 'N''x', [c] FROM t -- N'c'", L"SELECT 'a', 'N''x', [c] FROM t -- N'c'"},
      {eEngine::PostgreSQL, L"SELECT [Name], arr[1], [My Col] FROM [dbo_T] WHERE x = N'y' AND n IN (N'a',n'b')",
       L"SELECT \"name\", arr[1], \"My Col\" FROM \"dbo_t\" WHERE x = 'y' AND n IN ('a','b')"},
      {eEngine::PostgreSQL, L"SELECT xN'a', \"N'q\" /* N'z' */", L"SELECT xN'a', \"N'q\" /* N'z' */"},
      {eEngine::SQLServer, L"SELECT [Name] FROM t WHERE x = N'y'", L"SELECT [Name] FROM t WHERE x = N'y'"},
      {eEngine::DB2, L"SELECT N'y'", L"SELECT N'y'"},
      {eEngine::PostgreSQL, L"CREATE TABLE T([Flag] BIT, [Bit] INT, orbit bit, bits INT, c VARCHAR(5) DEFAULT 'BIT')",
       L"CREATE TABLE T(\"flag\" SMALLINT, \"bit\" INT, orbit SMALLINT, bits INT, c VARCHAR(5) DEFAULT 'BIT')"},
      {eEngine::PostgreSQL, L"ALTER TABLE t ADD b BIT", L"ALTER TABLE t ADD b SMALLINT"},
      {eEngine::PostgreSQL, L"SELECT CAST(Val AS NVARCHAR (2000)), nvarchar_col, 'NVARCHAR' FROM t",
       L"SELECT CAST(Val AS VARCHAR (2000)), nvarchar_col, 'NVARCHAR' FROM t"},
      {eEngine::SQLite, L"SELECT CAST(Val AS NVARCHAR (2000))", L"SELECT CAST(Val AS NVARCHAR (2000))"},
      {eEngine::SQLite, L"CREATE TABLE t(b BIT)", L"CREATE TABLE t(b BIT)"},
  };
  // The rewriting has to leave literals, comments and longer words alone: 'BIT', N'z' in a comment
  // and "orbit" stay as they are. For PostgreSQL [Name] becomes "name", [My Col] with its space
  // keeps its case, and arr[1] is a subscript, not a name. The SQL Server and DB2 cases expect
  // their text unchanged.
  for (const auto& c : cases) EXPECT_EQ(sAdaptSql(c.engine, c.in), c.out) << std::string(c.in.begin(), c.in.end());
}

TEST(Values, DecimalsAreExact) {
  struct {
    const char* text;
    bool ok;
    const char* back;
  } cases[] = {{"12.75", true, "12.75"},     {"-0.5", true, "-0.5"},
               {"007", true, "7"},           {"12345678901234567890.25", true, "12345678901234567890.25"},
               {"-0", true, "0"},            {"1e5", false, ""},
               {"", false, ""},              {"12345678901234567890123456789", false, ""}};
  // Printing gives a normal form, so "007" returns as "7" and "-0" as "0". The number with 22
  // digits is more than a double can hold exactly, and the one with 29 digits exceeds the limit of
  // 28.
  for (const auto& c : cases) {
    DECIMAL d;
    // d is not initialised and a failed parse does not fill it, so it is read only in the cases
    // that succeed.
    ASSERT_EQ(CVariant::oParseDecimal(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(sDecimalToString(d), c.back) << c.text;
    }
  }
  DECIMAL d;
  ASSERT_TRUE(CVariant::oParseDecimal("-12.75", d));
  // The fraction is cut off towards zero; rounding down would give -13.
  EXPECT_EQ(iVariantToInt64(CVariant::FromDecimal(d)), -12);
  EXPECT_DOUBLE_EQ(dVariantToDouble(CVariant::FromDecimal(d)), -12.75);
}

TEST(Values, ConversionsAndTheirErrors) {
  EXPECT_EQ(iVariantToInt64(CVariant::FromR8(2.9)), 2);
  EXPECT_EQ(iVariantToInt64(CVariant::FromR8(-2.9)), -2);
  // Outer spaces are skipped by the decimal parser, so this text never reaches the conversion
  // through double.
  EXPECT_EQ(iVariantToInt64(CVariant::FromString(L" 42 ")), 42);
  // 2 to the power of 53 converts to double without rounding.
  EXPECT_DOUBLE_EQ(dVariantToDouble(CVariant::FromI8(1LL << 53)), 9007199254740992.0);
  EXPECT_TRUE(oVariantToBool(CVariant::FromString(L"True")));
  EXPECT_EQ(sVariantToString(CVariant::FromBool(true)), L"-1");
  EXPECT_EQ(sVariantToString(CVariant::FromR8(1e21)), L"1e+21");
  // Day 45000 is 15 March 2023, and the fraction .5 is noon.
  EXPECT_EQ(sVariantToString(CVariant::FromDate(45000.5)), L"2023-03-15 12:00:00");
  // Day 0 is 30 December 1899, so day 2 is 1 January 1900. A whole number is midnight and prints
  // without a time.
  EXPECT_EQ(sVariantToString(CVariant::FromDate(2.0)), L"1900-01-01");
  try {
    // 1e30 is far above the largest 64-bit integer, about 9.2e18, and has to raise an overflow
    // instead of being cast.
    iVariantToInt64(CVariant::FromR8(1e30));
    FAIL();
  } catch (const CComError& e) {
    EXPECT_EQ(e.Error(), DISP_E_OVERFLOW);
  }
  EXPECT_THROW(dVariantToDouble(CVariant::FromString(L"12abc")), CComError);
  // Before day 0 the whole part counts days backwards while the fraction still counts forwards:
  // -1.75 is 29 December 1899 at 18:00. The negative case checks that both directions treat it
  // alike.
  for (double date : {45000.5, 2.25, -1.75, 0.0}) {
    // The tolerance of 1e-8 days is a little under one millisecond.
    EXPECT_NEAR(detail::dDateOfTimestamp(detail::TimestampOfDate(date)), date, 1e-8) << date;
  }
}

}  // namespace
