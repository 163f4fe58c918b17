// The publication instructions of a project (105): the list, and one
// request before it: id 0 creates, kind 0 deletes the id, format 0 copies
// the id under a new name into the target project (0: the session's), any
// other record changes the id. The kind, format, flags and the sixteen text
// slots lie in the row's instruction text.
#include "publish/publication_rows.h"
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kDdn = 3;
constexpr std::int64_t kLowestEditingTocLevel = 4;
constexpr std::int32_t kLowestReadingTocLevel = 5;  // publishing

wchar_t* SPublication::* const kSlots[16] = {
    &SPublication::mpwText2,  &SPublication::mpwText3,  &SPublication::mpwText4,  &SPublication::mpwText5,
    &SPublication::mpwText6,  &SPublication::mpwText7,  &SPublication::mpwText8,  &SPublication::mpwText9,
    &SPublication::mpwText10, &SPublication::mpwText11, &SPublication::mpwText12, &SPublication::mpwText13,
    &SPublication::mpwText14, &SPublication::mpwText15, &SPublication::mpwText16, &SPublication::mpwText17};

const std::string kSep = "\x1F";

// format, flags, then per slot "-" for none or "=" and the text.
std::string sEncode(const SPublication& record) {
  std::string text = std::to_string(record.miNumber3) + kSep + std::to_string(record.miNumber5);
  for (auto slot : kSlots) text += kSep + (record.*slot == nullptr ? std::string("-") : "=" + sUtf8(record.*slot));
  return text;
}

std::vector<std::string> vSplit(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '\x1F')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

SPublication Decode(std::int64_t id, std::int64_t kind, const std::string& name, const std::string& instruction) {
  SPublication record{};
  record.miNumber1 = static_cast<std::int32_t>(id);
  record.miNumber2 = static_cast<std::int32_t>(kind);
  record.mpwText1 = pWire(name);
  const std::vector<std::string> parts = vSplit(instruction);
  record.miNumber3 = parts.size() > 0 && !parts[0].empty() ? std::stoi(parts[0]) : 0;
  record.miNumber5 = parts.size() > 1 && !parts[1].empty() ? std::stoi(parts[1]) : 0;
  for (std::size_t i = 0; i < 16; ++i)
    if (parts.size() > i + 2 && !parts[i + 2].empty() && parts[i + 2][0] == '=')
      record.*kSlots[i] = pWire(parts[i + 2].substr(1));
  return record;
}

bool oNameTaken(CServerDatabase& database, std::int64_t project, const std::string& name, std::int64_t ownId) {
  CStatement same(database, "SELECT 1 FROM publications WHERE project_id = ? AND name = ? COLLATE NOCASE AND id != ?");
  return same.Bind(project, name, ownId).oStep();
}

}  // namespace

bool oReadPublication(CServerDatabase& database, std::int32_t projectId, std::int32_t id, std::int32_t& kind,
                      std::string& name) {
  CStatement row(database, "SELECT kind, name FROM publications WHERE id = ? AND project_id = ?");
  if (!row.Bind(id, projectId).oStep()) return false;
  kind = static_cast<std::int32_t>(row.iColumn(0));
  name = row.sColumn(1);
  return true;
}

std::int64_t iInsertPublication(CServerDatabase& database, std::int64_t projectId, const SPublication& record) {
  CStatement(database, "INSERT INTO publications (project_id, name, kind, instruction) VALUES (?, ?, ?, ?)")
      .Bind(projectId, sUtf8(record.mpwText1), record.miNumber2, sEncode(record))
      .Run();
  return database.iLastInsertId();
}

bool CDevServerHandler::oHandle(rows::ZERAN_PublicationList, SessionRef session, const SPublication* change,
                                SPublicationList** list, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    if (change != nullptr && !oHasLevel(session, ERightsLevel::eToc, kLowestReadingTocLevel, error)) return false;
    if (change != nullptr) {
      std::int32_t storedKind = change->miNumber2;
      std::string storedName;
      const bool stored = change->miNumber1 != 0 && oReadPublication(mDatabase, project, change->miNumber1, storedKind, storedName);
      if (change->miNumber1 != 0 && !stored) {
        SetError(error, sInLanguage(session->miLanguage, L"The publication instruction does not exist.",
                                    L"Die Publikationsanweisung existiert nicht."));
        return false;
      }
      // Only the data dispatch notes are changed from the document lists (file mode).
      const std::int32_t tocLevel = iLevelIn(session->miUserId, project, ERightsLevel::eToc);
      if (tocLevel > kLowestEditingTocLevel && storedKind != kDdn) {
        SetError(error, sInLanguage(session->miLanguage, L"You may not change publication instructions.",
                                    L"Sie d\u00fcrfen keine Publikationsanweisungen \u00e4ndern."));
        return false;
      }
      const std::string name = sUtf8(change->mpwText1);
      const std::int64_t target = change->miNumber4 != 0 ? change->miNumber4 : project;
      const bool remove = change->miNumber1 != 0 && change->miNumber2 == 0;
      const bool copy = !remove && change->miNumber1 != 0 && change->miNumber3 == 0;
      if (!remove && (name.empty() || oNameTaken(mDatabase, copy ? target : project, name, copy ? 0 : change->miNumber1))) {
        SetError(error, sInLanguage(session->miLanguage, L"The name is empty or used by another instruction.",
                                    L"Der Name ist leer oder von einer anderen Anweisung belegt."));
        return false;
      }
      if (remove) {
        CStatement(mDatabase, "DELETE FROM publications WHERE id = ?").Bind(change->miNumber1).Run();
      } else if (copy) {
        CStatement(mDatabase,
                   "INSERT INTO publications (project_id, name, kind, instruction)"
                   " SELECT ?, ?, kind, instruction FROM publications WHERE id = ?")
            .Bind(target, name, change->miNumber1)
            .Run();
      } else if (change->miNumber1 == 0) {
        iInsertPublication(mDatabase, project, *change);
      } else {
        CStatement(mDatabase, "UPDATE publications SET name = ?, kind = ?, instruction = ? WHERE id = ?")
            .Bind(name, change->miNumber2, sEncode(*change), change->miNumber1)
            .Run();
      }
    }
    CStatement rows(mDatabase, "SELECT id, kind, name, instruction FROM publications WHERE project_id = ? ORDER BY id");
    rows.Bind(project);
    std::vector<SPublication> found;
    while (rows.oStep()) found.push_back(Decode(rows.iColumn(0), rows.iColumn(1), rows.sColumn(2), rows.sColumn(3)));
    *list = pNewList<SPublication>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) (*list)->pItems()[i] = found[i];
    return true;
  });
}

}  // namespace devserver
