// In-process reviews: the review entries of files (each a form "IPR.xml"
// stored as an attachment of its file row), saving and deleting forms, the
// review imports, and which TOCs reference a file (procedure 101).
#include "server/handler.h"
#include "store/texts.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "junctor/names.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The review class of a type code: 1 request, 2 interim, 4 final response.
int iReviewClass(const std::string& type) {
  if (type == "q" || type == "1" || type == "3" || type == "5") return 1;
  if (type == "i" || type == "9") return 2;
  if (type == "r" || type == "2" || type == "4" || type == "8") return 4;
  // An unknown or empty type has class 0, so its entries are listed only when the filter is 0.
  return 0;
}

// The first match of the pattern's group in the form's text; a development
// server's reading of the fields the lists show, not an XML parser.
std::string sFormField(const std::string& xml, const char* pattern) {
  // The pattern needs one capture group. No match gives an empty string, so a field the form lacks
  // is not told apart from an empty one.
  std::smatch match;
  return std::regex_search(xml, match, std::regex(pattern)) ? match[1].str() : std::string();
}

// What the lists show of a form, as raw text: entities such as &amp; are not decoded.
struct SFormFields {
  std::string code, type, title, from, to, content;
};

SFormFields FormFields(const std::string& xml) {
  SFormFields fields;
  // [^>]* keeps each search inside the iprcode tag while letting its attributes stand in any
  // order.
  const std::string modelic = sFormField(xml, "<iprcode[^>]*modelic=\"([^\"]*)\"");
  const std::string year = sFormField(xml, "<iprcode[^>]*year=\"([^\"]*)\"");
  const std::string seqnum = sFormField(xml, "<iprcode[^>]*seqnum=\"([^\"]*)\"");
  // The hyphens are added even when parts are missing: "ZS", "2025" and "0007" give
  // "ZS-2025-0007", while a form without iprcode gives "--".
  fields.code = modelic + "-" + year + "-" + seqnum;
  fields.type = sFormField(xml, "<iprtype[^>]*type=\"([^\"]*)\"");
  // The title must be the first element in para0 and hold plain text; with inline markup in it the
  // pattern does not match there.
  fields.title = sFormField(xml, "<para0>\\s*<title>([^<]*)</title>");
  fields.from = sFormField(xml, "<iprfrm>([^<]*)</iprfrm>");
  fields.to = sFormField(xml, "<iprto>([^<]*)</iprto>");
  // [\s\S] also crosses line breaks, which a dot would not. The lazy search takes the nearest para
  // of plain text, so one with inline elements is passed over for a later one.
  fields.content = sFormField(xml, "<para0>[\\s\\S]*?<para>([^<]*)</para>");
  return fields;
}

// The form's text as stored: UTF-8, the declaration saying so.
std::string sStoredForm(const wchar_t* xml) {
  std::string text = sUtf8(xml);
  // The text is UTF-8 by now, so a declaration still saying encoding="UTF-16" would mislead a
  // parser. A form without a declaration gets none.
  return std::regex_replace(text, std::regex("^<\\?xml[^>]*\\?>"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

// Turns an OLE date into its UTC day with month and day padded, for example "2025-03-04".
std::string sDate(double oleDate) {
  char text[32];
  std::snprintf(text, sizeof text, "%u-%02u-%02u", uGetDatePartUTC(oleDate, eDatePartYear), uGetDatePartUTC(oleDate, eDatePartMonth),
                uGetDatePartUTC(oleDate, eDatePartDay));
  return text;
}

}  // namespace

// Works in three nested steps: requested row ids, all issues of each one's document in its
// language, and the review entries of each issue. The filter is a class from iReviewClass, with 0
// for no filter.
bool CDevServerHandler::oHandle(rows::ZERAN_GetIprfList, SessionRef session, const SIntList* fileIds,
                                std::int32_t filter, SIprfList** forms, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::vector<SIprf> found;
    // A null list gives an empty answer. Ids are not merged: asking for the rows of issue 1 and
    // issue 2 of one document lists both issues twice.
    for (std::int32_t i = 0; fileIds != nullptr && i < fileIds->miCount; ++i) {
      // Every issue of the file in its language, oldest first, with its entries.
      CStatement versions(mDatabase,
                          "SELECT v.id, v.file_id, v.name, v.issue, v.created, COALESCE(l.code, ''),"
                          " v.issue = (SELECT max(n.issue) FROM files n WHERE n.file_id = v.file_id AND n.kind = v.kind"
                          "  AND COALESCE(n.language_id, 0) = COALESCE(v.language_id, 0))"
                          " FROM files f JOIN files v ON v.file_id = f.file_id AND v.kind = f.kind"
                          "  AND COALESCE(v.language_id, 0) = COALESCE(f.language_id, 0) AND v.project_id = f.project_id"
                          " LEFT JOIN languages l ON l.id = v.language_id"
                          " WHERE f.id = ? AND f.project_id = ? ORDER BY v.issue, v.id");
      // A row id outside the session's project matches nothing and is skipped without an error.
      // The COALESCE in the joins lets files without a language find each other, since NULL never
      // equals NULL in SQL.
      versions.Bind(fileIds->pItems()[i], session->miProjectId);
      while (versions.oStep()) {
        const auto rowId = static_cast<std::int32_t>(versions.iColumn(0));
        const std::wstring code = sMultiByteToWString(versions.sColumn(5).substr(0, 2));
        char issue[16];
        // Issue 2 becomes "002-00"; the part after the hyphen is fixed.
        std::snprintf(issue, sizeof issue, "%03lld-00", static_cast<long long>(versions.iColumn(3)));
        // Adds the version's columns to an entry. It reads the current row of versions, so it has
        // to be called before the next oStep on that statement.
        auto record = [&](SIprf entry) {
          entry.miNumber3 = rowId;
          entry.miNumber4 = static_cast<std::int32_t>(versions.iColumn(1));
          entry.mpwText8 = pWire(versions.sColumn(2));
          entry.mpwText9 = pWire(issue);
          entry.mpwText10 = pWire(sDate(versions.dColumn(4)));
          entry.miValue1 = static_cast<std::int32_t>(versions.iColumn(3));
          // Only the first two letters of the language code are looked up. No language, or a
          // negative result, ends as 0.
          entry.miValue2 = code.empty() ? 0 : std::max(0, iGetLangID(code.c_str()));
          // Set for the highest issue, as worked out by column 6 of the query.
          entry.miValue3 = versions.iColumn(6) != 0 ? 1 : 0;
          found.push_back(entry);
        };
        CStatement entries(mDatabase,
                           "SELECT id, form_number, created, code, type, title, from_department, to_department, state,"
                           " content, attachment_id FROM iprfs WHERE file_id = ? ORDER BY id");
        entries.Bind(rowId);
        bool any = false;
        while (entries.oStep()) {
          // Compared for equality, not as bits: a filter of 3 matches neither class 1 nor class 2.
          // Skipped entries leave any false, so under a filter an issue without a match is left
          // out altogether.
          if (filter != 0 && iReviewClass(entries.sColumn(4)) != filter) continue;
          any = true;
          SIprf entry{};
          entry.miNumber1 = static_cast<std::int32_t>(entries.iColumn(0));
          entry.miNumber2 = static_cast<std::int32_t>(entries.iColumn(1));
          entry.mdTime = entries.dColumn(2);
          wchar_t** texts[] = {&entry.mpwText1, &entry.mpwText2, &entry.mpwText3, &entry.mpwText4,
                               &entry.mpwText5, &entry.mpwText6, &entry.mpwText7};
          // Columns 3 to 9 (code, type, title, both departments, state, content) fill the seven
          // texts in order, so a change to the SELECT's column order has to be matched here.
          for (int t = 0; t < 7; ++t) *texts[t] = pWire(entries.sColumn(3 + t));
          entry.miValue4 = static_cast<std::int32_t>(entries.iColumn(10));
          record(entry);
        }
        // The whole history lists the versions without a review too.
        if (!any && filter == 0) record(SIprf{});
      }
    }
    *forms = pNewList<SIprf>(found.size());
    // The list was made with exactly found.size() items. It is handed out only here, so a refused
    // call leaves *forms as it was.
    std::copy(found.begin(), found.end(), (*forms)->pItems());
    return true;
  });
}

// The kind selects the action: 1 deletes the entry whose id is number, 2 stores a new form, 3
// replaces the form found by formNumber. The time counts for kind 2 alone, where 0 means now.
bool CDevServerHandler::oHandle(rows::ZERAN_SaveIprf, SessionRef session, std::int32_t kind, std::int32_t number,
                                std::int32_t formNumber, std::int32_t fileId, const wchar_t* xml, double time,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // Comes before the file lookup, so a session refused here gets the same answer whether or not
    // the file exists. The check for the file's own kind has to wait until its row is read.
    if (!oHasAnyFileLevel(session, 5, error)) return false;
    CStatement file(mDatabase, "SELECT kind FROM files WHERE id = ? AND project_id = ?");
    if (!file.Bind(fileId, session->miProjectId).oStep()) {
      SetError(error, L"The file " + std::to_wstring(fileId) + L" is not in the project.");
      return false;
    }
    // Review forms are written by whoever may read the file.
    if (!oHasLevel(session, eFileLevel(file.iColumn(0) == 0), 5, error)) return false;
    if (kind == 1) {
      // The attachment goes first because its id is read from the review entry; after deleting the
      // entry the subselect would find nothing. Both statements also test the file id, so an entry
      // of another file stays, and deleting a number that does not exist still returns true.
      CStatement(mDatabase, "DELETE FROM attachments WHERE id = (SELECT attachment_id FROM iprfs WHERE id = ? AND file_id = ?)")
          .Bind(number, fileId)
          .Run();
      CStatement(mDatabase, "DELETE FROM iprfs WHERE id = ? AND file_id = ?").Bind(number, fileId).Run();
      return true;
    }
    // Tested before the form is read; a deletion has already returned, so it never looks at xml.
    if (kind != 2 && kind != 3) {
      SetError(error, L"Unknown kind " + std::to_wstring(kind) + L".");
      return false;
    }
    const std::string text = sStoredForm(xml);
    const SFormFields fields = FormFields(text);
    std::int64_t entryId = 0, attachmentId = 0;
    if (kind == 3) {
      CStatement entry(mDatabase, "SELECT id, attachment_id FROM iprfs WHERE form_number = ? AND file_id = ?");
      if (!entry.Bind(formNumber, fileId).oStep()) {
        SetError(error, L"The review form " + std::to_wstring(formNumber) + L" is not stored.");
        return false;
      }
      entryId = entry.iColumn(0);
      attachmentId = entry.iColumn(1);
      // Code, type, state and creation time keep their first values even if the new form says
      // otherwise. The attachment id stays too, so the path below is built from the same id.
      CStatement(mDatabase, "UPDATE iprfs SET title = ?, from_department = ?, to_department = ?, content = ? WHERE id = ?")
          .Bind(fields.title, fields.from, fields.to, fields.content, entryId)
          .Run();
    } else {
      // The attachment row comes first since the entry stores its id, which must be read before
      // the next insert replaces it as the last one.
      CStatement(mDatabase, "INSERT INTO attachments (file_id, name, user_id, created) VALUES (?, 'IPR.xml', ?, ?)")
          .Bind(fileId, session->miUserId, dGetNowUTC())
          .Run();
      attachmentId = mDatabase.iLastInsertId();
      CStatement(mDatabase,
                 "INSERT INTO iprfs (file_id, created, code, type, title, from_department, to_department, state,"
                 " content, attachment_id) VALUES (?, ?, ?, ?, ?, ?, ?, 'open', ?, ?)")
          .Bind(fileId, time != 0 ? time : dGetNowUTC(), fields.code, fields.type, fields.title, fields.from,
                fields.to, fields.content, attachmentId)
          .Run();
      entryId = mDatabase.iLastInsertId();
      // A new entry's form number is its own id; a later save with kind 3 finds the entry by this
      // number.
      CStatement(mDatabase, "UPDATE iprfs SET form_number = id WHERE id = ?").Bind(entryId).Run();
    }
    std::wstring store = sGetProjPath(std::wstring(L"IPR.xml"), static_cast<DWORD>(session->miProjectId), L"Attach",
                                      static_cast<DWORD>(attachmentId));
    // Stores the path before its backslashes are turned for the local file system. The size counts
    // UTF-8 bytes, not characters.
    CStatement(mDatabase, "UPDATE attachments SET store_path = ?, size = ? WHERE id = ?")
        .Bind(sEncodeUTF8(store), static_cast<std::int64_t>(text.size()), attachmentId)
        .Run();
    for (wchar_t& c : store)
      if (c == L'\\') c = L'/';
    const std::filesystem::path local = mDataDir / "Files" / sEncodeUTF8(store);
    std::filesystem::create_directories(local.parent_path());
    // Written after every statement, so a call refused above leaves the disk untouched; binary
    // mode keeps the length equal to the stored size.
    std::ofstream(local, std::ios::binary) << text;
    return true;
  });
}

// Deletes the given import when importId is not 0, then in either case returns the imports that
// remain in the project.
bool CDevServerHandler::oHandle(rows::ZERAN_IprfImportList, SessionRef session, std::int32_t importId,
                                SIprfImportList** imports, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The review right is needed for deleting only; listing takes a logged-on session.
    if (importId != 0 && !oHasReviewRight(session, error)) return false;
    if (importId != 0) {
      // The reviews go before their import, because the subselect needs the import's row to
      // confirm that it belongs to the session's project.
      CStatement(mDatabase, "DELETE FROM iprfs WHERE import_id IN (SELECT id FROM iprf_imports WHERE id = ? AND project_id = ?)")
          .Bind(importId, session->miProjectId)
          .Run();
      CStatement(mDatabase, "DELETE FROM iprf_imports WHERE id = ? AND project_id = ?")
          .Bind(importId, session->miProjectId)
          .Run();
    }
    CStatement select(mDatabase,
                      "SELECT i.id, i.created, i.code, COALESCE(NULLIF(u.full_name, ''), u.login, ''),"
                      " (SELECT count(*) FROM iprfs r WHERE r.import_id = i.id)"
                      " FROM iprf_imports i LEFT JOIN users u ON u.id = i.user_id WHERE i.project_id = ? ORDER BY i.id");
    // The user's name falls back to the login when the full name is empty, and to an empty text
    // when the user's row is gone; the LEFT JOIN keeps such imports in the list.
    select.Bind(session->miProjectId);
    std::vector<SIprfImport> found;
    while (select.oStep())
      found.push_back(SIprfImport{static_cast<std::int32_t>(select.iColumn(0)), select.dColumn(1),
                                  pWire(select.sColumn(2)), pWire(select.sColumn(3)),
                                  static_cast<std::int32_t>(select.iColumn(4))});
    *imports = pNewList<SIprfImport>(found.size());
    std::copy(found.begin(), found.end(), (*imports)->pItems());
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_GetTocsOfFile, SessionRef session, std::int32_t fileId,
                                STocOfFileList** tocs, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // Every version of a TOC of the project that holds the file's document.
    CStatement select(mDatabase,
                      "SELECT t.id, t.name, v.id, v.created, COALESCE(NULLIF(u.full_name, ''), u.login, ''),"
                      " t.status, v.id = (SELECT max(id) FROM toc_versions WHERE toc_id = t.id),"
                      " (SELECT count(*) FROM toc_versions o WHERE o.toc_id = t.id AND o.id <= v.id)"
                      " FROM tocs t JOIN toc_versions v ON v.toc_id = t.id LEFT JOIN users u ON u.id = v.user_id"
                      " WHERE t.project_id = ? AND EXISTS (SELECT 1 FROM toc_items i JOIN files f ON f.file_id = i.file_id"
                      "  WHERE i.toc_version_id = v.id AND f.id = ?) ORDER BY t.name, v.id");
    // fileId is a row id, while TOC items are matched by document number. The row of issue 2
    // therefore also finds TOCs that were filled when issue 1 was current.
    select.Bind(session->miProjectId, fileId);
    std::vector<STocOfFile> found;
    while (select.oStep()) {
      STocOfFile toc{};
      toc.mpwText = pWire(select.sColumn(1));
      toc.mItem.miNumber1 = static_cast<std::int32_t>(select.iColumn(0));
      // The version's position within its TOC, not its id: with version ids 4, 9 and 12, version 9
      // gets 2. The id itself goes to miNumber3.
      toc.mItem.miNumber2 = static_cast<std::int32_t>(select.iColumn(7));
      toc.mItem.mdTime = select.dColumn(3);
      toc.mItem.mpwText1 = pWire(select.sColumn(4));
      toc.mItem.miNumber3 = static_cast<std::int32_t>(select.iColumn(2));
      toc.mItem.mpwText2 = pWire("");
      // Keeps the low five bits of the status: 40 would be sent as 8.
      toc.mItem.miNumber4 = static_cast<std::int32_t>(select.iColumn(5)) & 31;
      // True for the TOC's newest version, the one with the highest id.
      toc.mItem.mbFlag = select.iColumn(6) != 0;
      found.push_back(toc);
    }
    *tocs = pNewList<STocOfFile>(found.size());
    std::copy(found.begin(), found.end(), (*tocs)->pItems());
    return true;
  });
}

}  // namespace devserver
