// Link targets: a file by id and language (the links of web pages and the
// document list) and a referenced data module of a preview view.
#include "fundel/messages.h"
#include "server/handler.h"
#include "store/texts.h"

#include <cctype>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The rights value of a target the user cannot open.
constexpr std::int32_t kNoRights = 6;

// The newest version of the file rows that the statement found (file id,
// folder, project, name, deactivated, project name) into the target;
// file id 0 when there is none, -1 when it is deactivated.
void ReadTarget(CStatement& found, SLinkTarget& target) {
  target = SLinkTarget{};
  if (!found.oStep()) return;
  target.miFileId = found.iColumn(4) != 0 ? -1 : static_cast<std::int32_t>(found.iColumn(0));
  target.miFolderId = static_cast<std::int32_t>(found.iColumn(1));
  target.miProjectId = static_cast<std::int32_t>(found.iColumn(2));
  target.mpwFileName = pWire(found.sColumn(3));
  target.mpwProjectName = pWire(found.sColumn(5));
}

constexpr const char* kTargetColumns =
    "SELECT f.file_id, coalesce(f.folder_id, 0), f.project_id, f.name, f.deactivated, p.name"
    " FROM files f JOIN projects p ON p.id = f.project_id";

// The pattern (escape character "\\") of the file names of a data module
// code, given with or without its "DMC-": "DMC-" + the code in capitals + "_".
std::string sNamePattern(const wchar_t* text) {
  std::string code = sUtf8(text);
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (code.starts_with("DMC-")) code.erase(0, 4);
  std::string pattern = "DMC-";
  for (char c : code) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "\\_%";
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_ResolveLink, SessionRef session, const SFileLangKey* key,
                                SLinkTarget* target, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Language 0 is language-neutral and takes any row; the others are the
    // first part of the language's code ("en" of "en-US").
    const char* language = key->miLanguage > 0 && key->miLanguage < 7 ? gppcLangShortA[key->miLanguage] : "";
    CStatement find(mDatabase, (std::string(kTargetColumns) +
                                " LEFT JOIN languages l ON l.id = f.language_id"
                                " WHERE f.file_id = ? AND f.kind = ? AND (? = '' OR lower(l.code) LIKE ? || '-%')"
                                " ORDER BY f.issue DESC LIMIT 1").c_str());
    find.Bind(key->miFileId, key->mbDocuments ? 0 : 1, std::string(language), std::string(language));
    ReadTarget(find, *target);
    if (target->miFileId > 0)
      target->miStatus = iLevelIn(session->miUserId, target->miProjectId, eFileLevel(key->mbDocuments));
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_ResolvePreviewLink, SessionRef session, std::int32_t viewId,
                                const wchar_t* dmc, const wchar_t* refDm, SLinkTarget* target, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // A view shows one stored data module (its row id); a view of another
    // module, or of none, is obsolete.
    CStatement view(mDatabase,
                    "SELECT project_id FROM files WHERE id = ? AND kind = 0 AND upper(name) LIKE ? ESCAPE '\\'");
    if (!view.Bind(viewId, sNamePattern(dmc)).oStep()) {
      *target = SLinkTarget{-2, 0, 0, 0, nullptr, nullptr};
      return true;
    }
    const auto project = static_cast<std::int32_t>(view.iColumn(0));
    CStatement find(mDatabase, (std::string(kTargetColumns) +
                                " WHERE f.project_id = ? AND f.kind = 0 AND upper(f.name) LIKE ? ESCAPE '\\'"
                                " ORDER BY f.issue DESC LIMIT 1").c_str());
    find.Bind(project, sNamePattern(refDm));
    ReadTarget(find, *target);
    if (target->miFileId > 0) target->miStatus = iLevelIn(session->miUserId, project, ERightsLevel::eDocuments);
    return true;
  });
}

}  // namespace devserver
