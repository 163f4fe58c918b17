#include "fundel/exception.h"
#include "sqlite_fixture.h"
#include "tabulo/rec_set.h"

namespace {

class RecSet : public SqliteDb {
 protected:
  void SetUp() override {
    SqliteDb::SetUp();
    db.Execute(L"CREATE TABLE V (I INTEGER, D DECIMAL(10,2), F DOUBLE, T VARCHAR(20), B BLOB)");
    db.Execute(L"INSERT INTO V VALUES (NULL, NULL, NULL, NULL, NULL), (-5, 12.75, 0.1, '42', X'00FF'),"
               L" (7, -0.5, 0.333333333333333333, 'x', X'')");
  }
};

TEST_F(RecSet, EndOfResults) {
  CRecSet empty(db, std::wstring(L"SELECT I FROM V WHERE I = 1000"));
  // The end is reported as -1, the COM form of true, so callers must not compare with 1.
  EXPECT_EQ(empty.oEOF(), -1);
  CRecSet rs(db, std::wstring(L"SELECT I FROM V WHERE I = 7"));
  EXPECT_EQ(rs.oEOF(), 0);
  rs.MoveNext();
  EXPECT_EQ(rs.oEOF(), -1);
  EXPECT_THROW(rs.MoveNext(), _com_error);
  rs.Close();
  try {
    rs.oEOF();
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
}

TEST_F(RecSet, GettersByColumn) {
  CRecSet rs(db, std::wstring(L"SELECT I, D, F, T, B FROM V ORDER BY I"));
  for (LONG c = 0; c < 5; ++c) {  // the NULL row
    EXPECT_EQ(rs.uGetValue(c), 0u) << c;
    EXPECT_EQ(rs.iGetValue(c), 0) << c;
    EXPECT_EQ(rs.dGetValue(c), 0.0) << c;
    EXPECT_FALSE(rs.oGetValue(c)) << c;
    EXPECT_EQ(rs.sGetValueA(c), "") << c;
  }
  rs.MoveNext();
  EXPECT_EQ(rs.uGetNCols(), 5u);
  EXPECT_EQ(rs.sGetNameA(1), "D");
  EXPECT_EQ(rs.uGetType(0), static_cast<DWORD>(odbc::adInteger));
  EXPECT_EQ(rs.iGetValue(0), -5);
  // 4294967296 - 5 = 4294967291: a negative integer is passed on as its bits, whereas a value too
  // large for the type raises.
  EXPECT_EQ(rs.uGetValue(0), 4294967291u) << "the bit pattern of -5";
  EXPECT_DOUBLE_EQ(rs.dGetValue(0), -5.0);
  EXPECT_DOUBLE_EQ(rs.dGetValue(1), 12.75);
  EXPECT_EQ(rs.uGetValue(1), 12u);
  EXPECT_EQ(rs.sGetValueA(2), "0.1");
  EXPECT_EQ(rs.iGetValue(2), 0);
  EXPECT_EQ(rs.uGetValue(3), 42u) << "numeric text converts";
  EXPECT_TRUE(rs.oGetValue(3));
  EXPECT_THROW(rs.iGetValue(4), _com_error);
  rs.MoveNext();
  // The stored fraction has more digits; the text form of a double stops at 15 significant ones.
  EXPECT_EQ(rs.sGetValueW(2), L"0.333333333333333");
  EXPECT_DOUBLE_EQ(rs.dGetValue(1), -0.5);
  EXPECT_EQ(rs.sGetValueA(1), "-0.5");
  EXPECT_THROW(rs.uGetValue(3), _com_error) << "text that is no number";
}

// Shows whether the core still holds a recordset, which the blob test expects to be released once
// UpdateBlob returns.
class PeekDB : public CDBCoreW {
 public:
  using CDBCoreW::CDBCoreW;
  bool oHoldsRecordset() const { return mpCRecordset != nullptr; }
};

TEST_F(RecSet, BlobsInChunks) {
  db.Disconnect();
  PeekDB peek;
  peek.Connect(sDirect("t.db").c_str(), "", "");
  peek.Execute(L"CREATE TABLE Pub (ID_Pub INTEGER PRIMARY KEY, Data BLOB, Other BLOB)");
  peek.Execute(L"INSERT INTO Pub (ID_Pub) VALUES (1), (2)");
  std::vector<unsigned char> blob(2500);
  // A period of 251 does not line up with chunks of a power of two: byte 1024 is 20, not 0 again,
  // so a repeated or swapped chunk is noticed.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<unsigned char>(i % 251);
  peek.UpdateBlob(blob.data(), 2500, 1, "Pub", "Data", "");
  EXPECT_FALSE(peek.oHoldsRecordset());
  peek.UpdateBlob(blob.data(), 3, 2, "Pub", "Other", "ID_Pub");

  unsigned char* data = nullptr;
  DWORD length = 0;
  peek.GetBlob(&data, &length, 1, "Pub", "Data", "");
  ASSERT_EQ(length, 2500u);
  EXPECT_TRUE(std::equal(blob.begin(), blob.end(), data));
  delete[] data;
  peek.GetBlob(&data, &length, 9, "Pub", "Data", "");
  // A missing row gives a null pointer, while a NULL blob in an existing row gives an array of
  // length 0 that still has to be freed.
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0u);
  peek.GetBlob(&data, &length, 2, "Pub", "Data", "");
  EXPECT_EQ(length, 0u) << "a NULL blob is an empty array";
  delete[] data;
  EXPECT_THROW(peek.UpdateBlob(blob.data(), 3, 9, "Pub", "Data", ""), _com_error) << "no such row";
  EXPECT_THROW(peek.UpdateBlob(blob.data(), 3, 1, "Pub", "Missing", ""), _com_error);
  // The two failed updates above must have left the 2500 bytes of row 1 alone.
  EXPECT_EQ(peek.uGetSingleRslt(L"SELECT length(Data) FROM Pub WHERE ID_Pub = 1"), 2500u);
}

TEST_F(RecSet, PreparedStatementKeepsUnsetValues) {
  db.Execute(L"CREATE TABLE P (A INTEGER, B VARCHAR(20))");
  CPrepStatement insert(db, std::string("INSERT INTO P VALUES (?, ?)"));
  insert.AddParam(odbc::adInteger, 4);
  insert.AddParam(odbc::adVarWChar, 20);
  VARIANT a = VARIANT::FromI4(1), b = VARIANT::FromString(L"first");
  insert.Execute(a, b);
  VARIANT a2 = VARIANT::FromI4(2);
  insert.Execute(a2);
  VARIANT nul = VARIANT::Null();
  // An explicit NULL overwrites the first parameter, while the second, not passed, keeps "first"
  // from the first call.
  insert.Execute(nul);
  std::vector<std::wstring> rows;
  // The rows arrive as one flat list, two texts per row, so three rows give six entries and NULL
  // becomes empty text.
  db.FillStringVector(L"SELECT A, B FROM P ORDER BY rowid", rows, 2);
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"1", L"first", L"2", L"first", L"", L"first"}));
  VARIANT bad = VARIANT::FromString(L"x");
  VARIANT extra = VARIANT::FromI4(0);
  EXPECT_THROW(insert.Execute(a, bad, extra), _com_error) << "no third parameter";
}

}  // namespace
