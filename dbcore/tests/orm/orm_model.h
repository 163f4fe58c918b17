// Objects for the object-relational tests: each adds the values it holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tabulo/db_core_aw.h"
#include "tabulo/orm_listeners.h"
#include "tabulo/rec_set.h"

template <class Char>
class CValueRow : public CDBOrmT<Char> {
 public:
  using Fill = std::function<void(CDBOrmTableBaseT<Char>&)>;
  explicit CValueRow(Fill fill) : mFill(std::move(fill)) {}
  void PersistObj(CDBOrmTableBaseT<Char>& table) override { mFill(table); }
  void PersistObj(CDBOrmTableBaseT<Char>& table, DWORD) override { mFill(table); }

 private:
  Fill mFill;
};

// A document with its pages: the model written to text tables, a database
// file and a server, then read back.
struct SDocument {
  std::wstring sTitle;
  DWORD uPages;
  double dPrice;
  bool oDraft;
  std::wstring sNote;
};

inline const std::vector<SDocument>& rvDocuments() {
  static const std::vector<SDocument> docs = {
      {L"A \"quoted\", title", 12, 2.5, true, L"line1\nline2"},
      {L"\u00dcber 10\u00b0", 4294967295u, -0.125, false, L""},
      {L"O'Neil and a very long title", 0, 1e6, false, L"tab\there"},
  };
  return docs;
}

// The documents table (ID_Doc, Title, Pages, Price, Draft, Note) and the
// pages table (ID_Page, ID_Doc, Nr) that depends on it; one page per
// document and one more for the first.
template <class Char>
struct SDocumentTables {
  using Text = std::basic_string<Char>;
  using Table = CDBOrmTableBaseT<Char>;
  static Text T(const std::wstring& w) { return Text(w.begin(), w.end()); }

  explicit SDocumentTables(std::vector<CDBOrmListenerT<Char>*>& listeners, DWORD idMode = 0)
      : docs(listeners, T(L"Doc"), Text(), idMode), pages(listeners, T(L"Page"), Text(), idMode) {
    docs.DefineCol(T(L"Title"), Table::eColVarchar, Table::eColFlagNone, 20, false);
    docs.DefineCol(T(L"Pages"), Table::eColInt, Table::eColFlagNone, 0, false);
    docs.DefineCol(T(L"Price"), Table::eColDouble, Table::eColFlagNone, 0, false);
    docs.DefineCol(T(L"Draft"), Table::eColYesNo, Table::eColFlagNone, 0, false);
    docs.DefineCol(T(L"Note"), Table::eColMemo, Table::eColFlagBit1, 0, false);
    pages.DefineCol(T(L"ID_Doc"), Table::eColInt, Table::eColFlagNone, 0, false);
    pages.DefineCol(T(L"Nr"), Table::eColInt, Table::eColFlagNone, 0, false);
  }

  // Persists everything; pages are written before their documents are
  // finished so that the dependency orders the statements.
  void Write() {
    docs.PersistStart();
    pages.PersistStart();
    pages.AddDependency(docs);
    DWORD first = 0;
    for (const SDocument& d : rvDocuments()) {
      CValueRow<Char> doc([&](Table& t) {
        t.AddValue(T(d.sTitle));
        t.AddValue(d.uPages);
        t.AddValue(d.dPrice);
        t.AddValue(d.oDraft);
        t.AddValue(T(d.sNote));
      });
      docs.Persist(doc);
      if (&d == &rvDocuments().front()) first = doc.uGetID();
      DWORD docId = doc.uGetID();
      CValueRow<Char> page([&](Table& t) {
        t.AddValue(docId);
        t.AddValueNull();
      });
      pages.Persist(page);
    }
    CValueRow<Char> extra([&](Table& t) {
      t.AddValue(first);
      t.AddValue(Text(1, Char('2')));
    });
    pages.Persist(extra);
    pages.PersistFinish();
    docs.PersistFinish();
  }

  CDBOrmTableT<Char> docs;
  CDBOrmTableT<Char> pages;
};

// The model written to a database through a database listener.
template <class DB>
void WriteModelTo(DB& db) {
  CDBOrmListenerDBW listener;
  listener.SetDB(&db);
  std::vector<CDBOrmListenerW*> listeners{&listener};
  SDocumentTables<wchar_t> model(listeners);
  model.Write();
}

// The CREATE statements of the model's tables; yes/no as the type given.
inline std::vector<std::wstring> vsModelSchema(const std::wstring& yesNo) {
  return {L"CREATE TABLE Doc (ID_Doc INT, Title VARCHAR(20), Pages INT, Price DOUBLE PRECISION, Draft " + yesNo +
              L", Note VARCHAR(200))",
          L"CREATE TABLE Page (ID_Page INT, ID_Doc INT, Nr INT)",
          L"CREATE TABLE MaxIDs (TblName VARCHAR(50), Val INT)"};
}

// The model as a database holds it, documents from the first id given.
template <class DB>
void ExpectModelStored(DB& db, DWORD firstDoc, DWORD firstPage) {
  const std::wstring titles[] = {L"A \"quoted\", title", L"\u00dcber 10\u00b0", L"O'Neil and a very..."};
  CRecSet docs(db, L"SELECT ID_Doc, Title, Pages, Price, Draft, Note FROM Doc ORDER BY ID_Doc");
  for (std::size_t i = 0; i < rvDocuments().size(); ++i) {
    const SDocument& d = rvDocuments()[i];
    ASSERT_FALSE(docs.oEOF()) << i;
    EXPECT_EQ(docs.uGetValue(0), firstDoc + i);
    EXPECT_EQ(docs.sGetValueW(1), titles[i]);
    EXPECT_EQ(docs.uGetValue(2), d.uPages);
    EXPECT_EQ(docs.dGetValue(3), d.dPrice);
    EXPECT_EQ(docs.oGetValue(4), d.oDraft);
    EXPECT_EQ(docs.sGetValueW(5), d.sNote);
    docs.MoveNext();
  }
  EXPECT_TRUE(docs.oEOF());
  std::vector<DWORD> pages;
  db.FillDWordVector(L"SELECT ID_Page, ID_Doc, Nr FROM Page ORDER BY ID_Page", pages, 3);
  const DWORD p = firstPage, d = firstDoc;
  EXPECT_EQ(pages, (std::vector<DWORD>{p, d, 0, p + 1, d + 1, 0, p + 2, d + 2, 0, p + 3, d, 2}));
}
