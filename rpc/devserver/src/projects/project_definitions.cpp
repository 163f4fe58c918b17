// The definitions of a project that the project administration edits:
// metadata definitions and export naming rules (per documents or graphics)
// and master/slave rules. Each procedure stores what it is given first
// (which needs the administration of the project), then lists.
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr wchar_t kNameSeparator = L'\x1f';

std::string sJoinNames(const SStringList* names) {
  std::wstring joined;
  for (std::int32_t i = 0; names != nullptr && i < names->miCount; ++i) {
    if (i > 0) joined += kNameSeparator;
    joined += rpcmain::sTextOf(names->pItems()[i]);
  }
  return sEncodeUTF8(joined);
}

SStringList* pSplitNames(const std::string& utf8) {
  std::vector<std::wstring> names;
  std::wstring rest = sMultiByteToWString(utf8);
  for (std::size_t at = rest.find(kNameSeparator); at != std::wstring::npos; at = rest.find(kNameSeparator)) {
    names.push_back(rest.substr(0, at));
    rest.erase(0, at + 1);
  }
  names.push_back(rest);
  SStringList* list = pNewList<wchar_t*>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) list->pItems()[i] = rpcmain::pCopyText(names[i]);
  return list;
}

std::string sFirstName(const SStringList* names) {
  return names != nullptr && names->miCount > 0 ? sUtf8(names->pItems()[0]) : std::string();
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_MetaDefList, SessionRef session, bool documents,
                                const SMetaDefList* change, SMetaDefList** definitions, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    const int kind = documents ? 1 : 0;
    if (change != nullptr && change->miCount > 0) {
      if (!oAdministersProject(session, project, error)) return false;
      for (std::int32_t i = 0; i < change->miCount; ++i) {
        const SMetaDef& definition = change->pItems()[i];
        if (definition.mbFlag1) {
          CStatement(mDatabase, "DELETE FROM meta_fields WHERE id = ? AND project_id = ? AND documents = ?")
              .Bind(definition.miId, project, kind)
              .Run();
        } else if (definition.miId == 0) {
          CStatement(mDatabase, "INSERT INTO meta_fields (project_id, documents, name, rule, neutral, names)"
                                " VALUES (?, ?, ?, ?, ?, ?)")
              .Bind(project, kind, sFirstName(definition.mpValues), sUtf8(definition.mpwName),
                    definition.mbFlag2 ? 1 : 0, sJoinNames(definition.mpValues))
              .Run();
        } else {
          CStatement(mDatabase, "UPDATE meta_fields SET name = ?, rule = ?, neutral = ?, names = ?"
                                " WHERE id = ? AND project_id = ? AND documents = ?")
              .Bind(sFirstName(definition.mpValues), sUtf8(definition.mpwName), definition.mbFlag2 ? 1 : 0,
                    sJoinNames(definition.mpValues), definition.miId, project, kind)
              .Run();
        }
      }
    }
    CStatement rows(mDatabase, "SELECT id, rule, neutral, CASE names WHEN '' THEN name ELSE names END"
                               " FROM meta_fields WHERE project_id = ? AND documents = ? ORDER BY id");
    rows.Bind(project, kind);
    std::vector<SMetaDef> found;
    while (rows.oStep())
      found.push_back(SMetaDef{static_cast<std::int32_t>(rows.iColumn(0)), pWire(rows.sColumn(1)), false,
                               rows.iColumn(2) != 0, pSplitNames(rows.sColumn(3))});
    *definitions = pNewList<SMetaDef>(found.size());
    std::copy(found.begin(), found.end(), (*definitions)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_MasterSlaveRules, SessionRef session, const SMasterSlaveRuleList* change,
                                SMasterSlaveRuleList** rules, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    if (change != nullptr && change->miCount > 0) {
      if (!oAdministersProject(session, project, error)) return false;
      for (std::int32_t i = 0; i < change->miCount; ++i) {
        const SMasterSlaveRule& rule = change->pItems()[i];
        if (rule.miId == 0) {
          CStatement(mDatabase, "INSERT INTO master_slave_rules (project_id, master, slave, documents, generated, dpi)"
                                " VALUES (?, ?, ?, ?, ?, ?)")
              .Bind(project, sUtf8(rule.mpwText1), sUtf8(rule.mpwText2), rule.mbFlag1 ? 1 : 0, rule.mbFlag2 ? 1 : 0,
                    rule.miNumber)
              .Run();
        } else if (rule.mpwText1 == nullptr && rule.mpwText2 == nullptr) {
          CStatement(mDatabase, "DELETE FROM master_slave_rules WHERE id = ? AND project_id = ?")
              .Bind(rule.miId, project)
              .Run();
        } else {
          CStatement(mDatabase, "UPDATE master_slave_rules SET master = ?, slave = ?, documents = ?, generated = ?,"
                                " dpi = ? WHERE id = ? AND project_id = ?")
              .Bind(sUtf8(rule.mpwText1), sUtf8(rule.mpwText2), rule.mbFlag1 ? 1 : 0, rule.mbFlag2 ? 1 : 0,
                    rule.miNumber, rule.miId, project)
              .Run();
        }
      }
    }
    CStatement rows(mDatabase, "SELECT id, master, slave, documents, generated, dpi FROM master_slave_rules"
                               " WHERE project_id = ? ORDER BY id");
    rows.Bind(project);
    std::vector<SMasterSlaveRule> found;
    while (rows.oStep())
      found.push_back(SMasterSlaveRule{static_cast<std::int32_t>(rows.iColumn(0)), pWire(rows.sColumn(1)),
                                       pWire(rows.sColumn(2)), rows.iColumn(3) != 0, rows.iColumn(4) != 0,
                                       static_cast<std::int32_t>(rows.iColumn(5))});
    *rules = pNewList<SMasterSlaveRule>(found.size());
    std::copy(found.begin(), found.end(), (*rules)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_ExportDefList, SessionRef session, bool documents,
                                const SExportDefList* change, SExportDefList** definitions, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    const int kind = documents ? 1 : 0;
    // A list replaces the kind's rule (an empty one clears it).
    if (change != nullptr) {
      if (!oAdministersProject(session, project, error)) return false;
      CStatement(mDatabase, "DELETE FROM export_definitions WHERE project_id = ? AND documents = ?")
          .Bind(project, kind)
          .Run();
      for (std::int32_t i = 0; i < change->miCount; ++i) {
        const SExportDef& element = change->pItems()[i];
        CStatement(mDatabase, "INSERT OR REPLACE INTO export_definitions (project_id, documents, position, kind, value,"
                              " text) VALUES (?, ?, ?, ?, ?, ?)")
            .Bind(project, kind, element.miNumber3, element.miNumber1, element.miNumber2, sUtf8(element.mpwText))
            .Run();
      }
    }
    CStatement rows(mDatabase, "SELECT kind, value, position, text FROM export_definitions"
                               " WHERE project_id = ? AND documents = ? ORDER BY position");
    rows.Bind(project, kind);
    std::vector<SExportDef> found;
    while (rows.oStep()) {
      const auto elementKind = static_cast<std::int32_t>(rows.iColumn(0));
      found.push_back(SExportDef{elementKind, static_cast<std::int32_t>(rows.iColumn(1)),
                                 static_cast<std::int32_t>(rows.iColumn(2)),
                                 elementKind == 0 ? pWire(rows.sColumn(3)) : nullptr});
    }
    *definitions = pNewList<SExportDef>(found.size());
    std::copy(found.begin(), found.end(), (*definitions)->pItems());
    return true;
  });
}

}  // namespace devserver
