// The export names of files and the files related by the master/slave
// rules: the prefix and suffix of each file from the project's export
// definitions, and the file of the same base name with another extension.
#include "exports/export_rules.h"
#include "server/handler.h"
#include "store/texts.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string sLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The last dot counts: "Pump.tar.GZ" gives "gz". A name without a dot and one that ends in a dot
// both give "".
std::string sExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : sLower(name.substr(dot + 1));
}

// Counterpart of sExtensionOf that keeps the letter case: "Pump.tar.GZ" gives "Pump.tar", and a
// name without a dot comes back whole.
std::string sStemOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Brings an extension from a rule into the form sExtensionOf returns, so that the two compare with
// ==: ".DOC" and "doc" both become "doc". One leading dot is dropped at most.
std::string sBare(const std::string& extension) {
  return sLower(!extension.empty() && extension[0] == '.' ? extension.substr(1) : extension);
}

// What the name parts and the related-file lookup need from one row of files; language 0 stands
// for a row without language.
struct SFileRow {
  std::string name;
  std::int32_t issue = 0;
  std::int32_t language = 0;
};

// Takes the highest issue that is not deactivated, across all languages of the file. On false the
// row is left as it was, so callers skip the file.
bool oReadFileRow(CServerDatabase& database, std::int32_t projectId, int kind, std::int32_t fileId, SFileRow& row) {
  CStatement found(database,
                   "SELECT name, issue, COALESCE(language_id, 0) FROM files WHERE project_id = ? AND kind = ?"
                   " AND file_id = ? AND deactivated = 0 ORDER BY issue DESC LIMIT 1");
  if (!found.Bind(projectId, kind, fileId).oStep()) return false;
  row = SFileRow{found.sColumn(0), static_cast<std::int32_t>(found.iColumn(1)),
                 static_cast<std::int32_t>(found.iColumn(2))};
  return true;
}

// The text of one export definition for a file.
std::string sDefinitionPart(CServerDatabase& database, std::int32_t kind, std::int32_t value, const std::string& text,
                            std::int32_t fileId, const SFileRow& row) {
  // Kind 0 is fixed text, kind 1 comes from the file's row and kind 2 is a meta value whose field
  // id is the definition's value. Other kinds, and lookups without a row, add an empty part
  // instead of failing.
  switch (kind) {
    case 0: return text;
    case 1: {
      // Within kind 1 the value 2 picks the issue, so issue 12 gives "12"; every other value gives
      // the language code.
      if (value == 2) return std::to_string(row.issue);
      CStatement code(database, "SELECT code FROM languages WHERE id = ?");
      return code.Bind(row.language).oStep() ? code.sColumn(0) : std::string();
    }
    case 2: {
      CStatement meta(database, "SELECT value FROM meta_values WHERE field_id = ? AND file_id = ?");
      return meta.Bind(value, fileId).oStep() ? meta.sColumn(0) : std::string();
    }
    default: return {};
  }
}

}  // namespace

// With the rules doc/pdf and .DOC/xml, "a.doc" gives "s:pdf|xml" and "a.pdf" gives "m:doc". The
// entries follow the order of the rule ids, and a rule stored twice is listed twice.
std::string sMasterSlaveRule(CServerDatabase& database, std::int32_t projectId, bool documents,
                             const std::string& fileName) {
  const std::string own = sExtensionOf(fileName);
  // Without this exit a rule with an empty master or slave would match every name that has no
  // extension.
  if (own.empty()) return {};
  std::string slaves, masters;
  CStatement rules(database,
                   "SELECT master, slave FROM master_slave_rules WHERE project_id = ? AND documents = ? ORDER BY id");
  rules.Bind(projectId, documents ? 1 : 0);
  while (rules.oStep()) {
    const std::string master = sBare(rules.sColumn(0)), slave = sBare(rules.sColumn(1));
    if (master == own) slaves += (slaves.empty() ? "" : "|") + slave;
    if (slave == own) masters += (masters.empty() ? "" : "|") + master;
  }
  // An extension that is master in one rule and slave in another is reported as master only.
  if (!slaves.empty()) return "s:" + slaves;
  if (!masters.empty()) return "m:" + masters;
  return {};
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetExportList, SessionRef session, bool documents, const SIntList* ids,
                                std::int32_t bits, SIdTwoTextsList** list, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Documents use bits 1 and 2, graphics 4 and 8, for prefix and suffix. The value 3 thus asks
    // for both parts of documents but for neither part of graphics.
    const bool prefix = (bits & (documents ? 1 : 4)) != 0, suffix = (bits & (documents ? 2 : 8)) != 0;
    struct SDef {
      std::int32_t kind, value, position;
      std::string text;
    };
    // The definitions are the same for every file of the request, so they are read once before the
    // loop over the ids.
    std::vector<SDef> definitions;
    CStatement defs(mDatabase, "SELECT kind, value, position, text FROM export_definitions"
                               " WHERE project_id = ? AND documents = ? ORDER BY position");
    defs.Bind(session->miProjectId, documents ? 1 : 0);
    while (defs.oStep())
      definitions.push_back(SDef{static_cast<std::int32_t>(defs.iColumn(0)), static_cast<std::int32_t>(defs.iColumn(1)),
                                 static_cast<std::int32_t>(defs.iColumn(2)), defs.sColumn(3)});
    std::vector<SIdTwoTexts> records;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      const std::int32_t fileId = ids->pItems()[i];
      SFileRow row;
      // An id without an active file gets no record, so the answer can be shorter than the
      // request; each record carries its file id for matching.
      if (!oReadFileRow(mDatabase, session->miProjectId, documents ? 0 : 1, fileId, row)) continue;
      std::string before, after;
      // Position -1 stands next to the name, -2 before it, and so on; the suffix counts on from 1.
      for (const SDef& def : definitions) {
        const std::string part = sDefinitionPart(mDatabase, def.kind, def.value, def.text, fileId, row);
        if (def.position < 0)
          before = part + before;
        else
          after += part;
      }
      records.push_back(SIdTwoTexts{fileId, pWire(prefix ? before : ""), pWire(suffix ? after : "")});
    }
    *list = pNewList<SIdTwoTexts>(records.size());
    std::copy(records.begin(), records.end(), (*list)->pItems());
    return true;
  });
}

// Each key pairs a file id with an extension. If file 7 is "Pump.doc", the key (7, "PDF") looks
// for "pump.pdf" among files of the same kind in the project.
bool CDevServerHandler::oHandle(rows::ZERAN_GetFileRefsByKeys, SessionRef session, bool documents,
                                const SIdNameList* keys, SFileRefList** refs, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const int kind = documents ? 0 : 1;
    std::vector<SFileRef> found;
    std::vector<std::int32_t> seen;
    for (std::int32_t i = 0; keys != nullptr && i < keys->miCount; ++i) {
      SFileRow row;
      if (!oReadFileRow(mDatabase, session->miProjectId, kind, keys->pItems()[i].miId, row)) continue;
      // The dot is added here, so the key has to bring its extension without one. Both sides of
      // the name comparison are lowered, which makes it independent of letter case.
      const std::string wanted = sLower(sStemOf(row.name) + "." + sUtf8(keys->pItems()[i].mpwName));
      CStatement related(mDatabase,
                         "SELECT store_path, name, size, file_id, issue FROM files WHERE project_id = ? AND kind = ?"
                         " AND lower(name) = ? AND deactivated = 0 ORDER BY issue DESC LIMIT 1");
      if (!related.Bind(session->miProjectId, kind, wanted).oStep()) continue;
      const auto fileId = static_cast<std::int32_t>(related.iColumn(3));
      // Two keys can lead to one file, as "Pump.doc" and "Pump.xml" both do when asked for "pdf";
      // it is returned once, at the place of the first key.
      if (std::find(seen.begin(), seen.end(), fileId) != seen.end()) continue;
      seen.push_back(fileId);
      // The rule is worked out from the related file's own name, not from the key's. The last
      // field, where oReadFileRef puts a language number, stays 0.
      found.push_back(SFileRef{pWire(related.sColumn(0)), pWire(related.sColumn(1)), pWire(""),
                               pWire(sMasterSlaveRule(mDatabase, session->miProjectId, documents, related.sColumn(1))),
                               static_cast<std::int32_t>(related.iColumn(2)), fileId,
                               static_cast<std::int32_t>(related.iColumn(4)), 0});
    }
    *refs = pNewList<SFileRef>(found.size());
    std::copy(found.begin(), found.end(), (*refs)->pItems());
    return true;
  });
}

}  // namespace devserver
