// The DTDs and schemas: the list with its store record.
#include "server/handler.h"
#include "store/texts.h"

#include <string>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kDtdSchemaBit = 4, kDtdS1000DBit = 0x10000, kDtdReimportedBit = 0x8000;
// Bits the client can't set: they are masked out of its number and taken from the stored row.
constexpr std::int32_t kDtdServerBits = 1 | 2;

SDtdList* pDtdRows(CServerDatabase& database) {
  struct SRow {
    std::int32_t iId, iKind;
    std::string sName, sCatalog, sExtraction;
  };
  // Collected first because the wire list needs its length when it is allocated.
  std::vector<SRow> found;
  CStatement rows(database, "SELECT id, name, catalog, extraction, kind FROM dtds ORDER BY id");
  while (rows.oStep())
    found.push_back({static_cast<std::int32_t>(rows.iColumn(0)), static_cast<std::int32_t>(rows.iColumn(4)),
                     rows.sColumn(1), rows.sColumn(2), rows.sColumn(3)});
  SDtdList* list = pNewList<SDtd>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    list->pItems()[i] = SDtd{found[i].iId, pWire(found[i].sName), pWire(found[i].sCatalog),
                             pWire(found[i].sExtraction), found[i].iKind};
  return list;
}

bool oNameTaken(CServerDatabase& database, const std::string& name, std::int32_t id) {
  // NOCASE makes "Abc" and "ABC" the same name. Leaving out the entry's own id lets a change keep
  // its name or alter only its case.
  CStatement find(database, "SELECT count(*) FROM dtds WHERE name = ? COLLATE NOCASE AND id <> ?");
  find.Bind(name, id);
  return find.oStep() && find.iColumn(0) != 0;
}

}  // namespace

// null: read; id 0: create (name, extraction); id with name: change (the
// bits 1 and 2 stay the server's, SGML for a new DTD that is no schema;
// bit 0x8000 only renews the stamp); id without name: delete, unless a
// project uses it. Storing needs server administration.
bool CDevServerHandler::oHandle(rows::ZERAN_DtdList, SessionRef session, const SDtd* change, SDtdList** dtds,
                                wchar_t** error) {
  // Change and list share one transaction, so the caller gets back the list as its own change left
  // it.
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (change != nullptr) {
      if (!oAdministers(session, error)) return false;
      const std::string name = sUtf8(change->mpwName);
      // The pointer decides, not the text: a null name means delete, while an empty one falls
      // through to the error below.
      if (change->mpwName == nullptr) {
        CStatement used(mDatabase, "SELECT count(*) FROM projects WHERE dtd_id = ?");
        used.Bind(change->miId);
        if (used.oStep() && used.iColumn(0) != 0) {
          SetError(error, L"The DTD is used by a project.");
          return false;
        }
        CStatement(mDatabase, "DELETE FROM dtds WHERE id = ?").Bind(change->miId).Run();
      } else if (name.empty() || oNameTaken(mDatabase, name, change->miId)) {
        SetError(error, L"A DTD needs a name of its own.");
        return false;
      } else if (change->miId == 0) {
        // The name also becomes the folder. Kind starts at 0, and the client's miNumber and
        // mpwText2 are not used until a later change.
        CStatement(mDatabase, "INSERT INTO dtds (name, folder, kind, extraction) VALUES (?, ?, 0, ?)")
            .Bind(name, name, sUtf8(change->mpwText3))
            .Run();
      } else {
        std::int32_t kind = change->miNumber & (kDtdSchemaBit | kDtdS1000DBit);
        CStatement old(mDatabase, "SELECT kind FROM dtds WHERE id = ?");
        old.Bind(change->miId);
        // An UPDATE that matches no row would succeed silently, so an unknown id has to be caught
        // here.
        if (!old.oStep()) {
          SetError(error, L"The DTD does not exist.");
          return false;
        }
        const std::int32_t serverBits = static_cast<std::int32_t>(old.iColumn(0)) & kDtdServerBits;
        // With 0x8003 sent, the mask leaves 0, which is no schema: a stored kind of 2 gives 2
        // again, and a stored 0 gives 1. With the schema bit set, neither bit is added.
        if ((kind & kDtdSchemaBit) == 0) kind |= serverBits != 0 ? serverBits : 1;
        CStatement(mDatabase, "UPDATE dtds SET name = ?, catalog = ?, extraction = ?, kind = ? WHERE id = ?")
            .Bind(name, sUtf8(change->mpwText2), sUtf8(change->mpwText3), kind, change->miId)
            .Run();
        // Tested on the client's number, as the mask above has removed this bit from kind and it
        // is not stored. The stamp becomes the current time in Unix seconds.
        if (change->miNumber & kDtdReimportedBit)
          CStatement(mDatabase, "UPDATE dtds SET stamp = strftime('%s', 'now') WHERE id = ?").Bind(change->miId).Run();
      }
    }
    *dtds = pDtdRows(mDatabase);
    // A plain read and each successful change end here with the full list; a refused change
    // returns earlier and leaves dtds unset.
    return true;
  });
}

}  // namespace devserver
