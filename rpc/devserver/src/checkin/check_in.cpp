// The check-in transaction: one upload path per record, the comparison with
// the version before, the parse of the uploaded document (the graphics it
// declares as unparsed entities), placeholders, and the commit of files,
// versions, metadata, references and the check-out release, or the discard
// of everything. A temporary check-in keeps the check-out and leaves a
// temporary version (checkin/temp_versions.h).
#include "checkin/check_in_names.h"
#include "checkin/temp_versions.h"
#include "files/store_layout.h"
#include "paths/server_paths.h"
#include "rpcmain/callbacks.h"
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "xml/doctype.h"
#include "xml/document.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <map>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kParseFailed = 7;
constexpr std::int32_t kGraphicNew = 0, kGraphicKnown = 1, kGraphicDeactivated = 2;
constexpr std::int32_t kLogError = 3;
constexpr std::int32_t kTemporaryCheckIn = 2;  // record flag: keep the check-out, store a temporary version

struct SCheckInRecord {
  bool bDocument = true;
  std::string sName;
  std::int32_t iExistingId = 0;
  std::int32_t iNumber = -1;
  std::int32_t iLanguage = 0;
  std::int32_t iProjectId = 0;
  std::int32_t iUserId = 0;
  std::int32_t iTextLanguage = 0;  // of the session, for the texts of a refusal
  bool bTemporary = false;
  std::vector<std::pair<std::int32_t, std::string>> vMetadata;
  std::filesystem::path upload;  // empty for a placeholder
};

struct SCheckInState : SContextState {
  SCheckInState() : SContextState(EContextKind::eCheckIn) {}
  std::filesystem::path folder;  // the uploads, below DIR/Temp/CheckIn
  std::wstring sServerFolder;
  std::vector<SCheckInRecord> records;
  std::vector<std::string> vGraphics;  // the names the parsed document declares
};

void Discard(SCheckInState& state) {
  std::error_code ignored;
  std::filesystem::remove_all(state.folder, ignored);
  state.records.clear();
}

bool oAllowedName(const SCheckInFile* file, wchar_t** error) {
  const std::wstring name = rpcmain::sTextOf(file->mpwLocalFileName);
  if (oIsStorableName(name)) return true;
  SetError(error, sInLanguage(file->mSession.miLanguage, L"The file name \"", L"Der Dateiname \"") + sShownName(name) +
                      sInLanguage(file->mSession.miLanguage, L"\" is not allowed.", L"\" ist nicht zul\u00e4ssig."));
  return false;
}

// A refused record's existing file: the caller's session does not hold its check-out.
std::wstring sNotYourCheckOut(const SCheckInRecord& record) {
  return sInLanguage(record.iTextLanguage, L"The file \"", L"Die Datei \"") + sShownName(sMultiByteToWString(record.sName)) +
         sInLanguage(record.iTextLanguage, L"\" is not checked out by you; it was not checked in.",
                     L"\" ist nicht von Ihnen ausgecheckt; sie wurde nicht eingecheckt.");
}

// The row of the languages table for the client's language number 1 to 6
// (by the first two letters of its code); a number that is a row id already
// stays; 0 for none or an unknown one.
std::int32_t iLanguageRow(CServerDatabase& database, std::int32_t language) {
  if (language == 0) return 0;
  CStatement rows(database, "SELECT id, substr(code, 1, 2) FROM languages ORDER BY id");
  while (rows.oStep())
    if (rows.iColumn(0) == language || iGetLangID(rows.sColumn(1).c_str()) == language)
      return static_cast<std::int32_t>(rows.iColumn(0));
  return 0;
}

// Adds the record; the server path of its upload, or empty for a placeholder.
std::wstring sAddRecord(SCheckInState& state, const SCheckInFile& file, std::int32_t language, bool placeholder) {
  SCheckInRecord record;
  record.bDocument = file.mbDocuments;
  record.sName = sUtf8(file.mpwLocalFileName);
  record.iExistingId = file.miTempVersion;
  record.iNumber = file.miNumber;
  record.iLanguage = language;
  record.iProjectId = file.mSession.miProjectId;
  record.iUserId = file.mSession.miUserId;
  record.iTextLanguage = file.mSession.miLanguage;
  // Only the transaction's main file is temporary; the graphics that come
  // with it carry the flag along and are checked in as usual.
  record.bTemporary = state.records.empty() && (file.miFlags & kTemporaryCheckIn) != 0;
  for (std::int32_t i = 0; file.mpIdNames != nullptr && i < file.mpIdNames->miCount; ++i)
    record.vMetadata.emplace_back(file.mpIdNames->pItems()[i].miId, sUtf8(file.mpIdNames->pItems()[i].mpwName));
  const std::wstring index = std::to_wstring(state.records.size());
  if (!placeholder) record.upload = state.folder / (sEncodeUTF8(index) + ".bin");
  state.records.push_back(std::move(record));
  return placeholder ? std::wstring() : state.sServerFolder + L"\\" + index + L".bin";
}

bool oHoldsCheckOut(CServerDatabase& database, std::int64_t fileId, int kind, std::int32_t userId) {
  return CStatement(database, "SELECT 1 FROM files WHERE file_id = ? AND kind = ? AND checked_out_by = ?")
      .Bind(fileId, kind, userId)
      .oStep();
}

using Moves = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;

// Moves the uploads into place (an empty upload: a placeholder); on a
// failure the moves before it are taken back, the log hears of it and the
// caller gets the refusal.
bool oPlaceUploads(const Moves& moves, const SCheckInRecord& main, const std::function<void(const std::string&)>& log,
                   wchar_t** error) {
  Moves placed;
  for (const auto& [upload, target] : moves) {
    std::error_code failure;
    std::filesystem::create_directories(target.parent_path(), failure);
    if (!failure && upload.empty()) {
      std::ofstream placeholder(target);
      if (!(placeholder << "placeholder")) failure = std::make_error_code(std::errc::io_error);
    } else if (!failure) {
      std::filesystem::rename(upload, target, failure);
    }
    if (!failure) {
      placed.emplace_back(upload, target);
      continue;
    }
    for (const auto& [from, to] : placed) {
      std::error_code ignored;
      if (from.empty()) std::filesystem::remove(to, ignored);
      else std::filesystem::rename(to, from, ignored);
    }
    if (log) log("check-in of \"" + sEncodeUTF8(sShownName(sMultiByteToWString(main.sName))) + "\" rolled back: " +
        target.filename().string().substr(0, 80) + ": " + failure.message());
    SetError(error, sInLanguage(main.iTextLanguage, L"The file \"", L"Die Datei \"") +
                        sShownName(sMultiByteToWString(main.sName)) +
                        sInLanguage(main.iTextLanguage, L"\" could not be stored; nothing was checked in.",
                                    L"\" konnte nicht gespeichert werden; es wurde nichts eingecheckt."));
    return false;
  }
  return true;
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInBegin, SContextHandle* handle, const SCheckInFile* file,
                                std::int32_t language, wchar_t** path, wchar_t** error) {
  if (!oInTransaction(error, [&](CTransaction&) {
        language = iLanguageRow(mDatabase, language);
        // Importing a file and checking one in both need level 4 of its kind.
        return oHasLevel(&file->mSession, eFileLevel(file->mbDocuments), 4, error);
      }))
    return false;
  if (!oAllowedName(file, error)) return false;
  auto state = std::make_shared<SCheckInState>();
  const STempStore store = NewTempStore("CheckIn");
  state->folder = store.local;
  state->sServerFolder = store.sServerPath;
  *path = rpcmain::pCopyText(sAddRecord(*state, *file, language, false));
  *handle = hNewContext(Call(), state, [](std::shared_ptr<void>& open) {
    auto* checkIn = static_cast<SCheckInState*>(std::static_pointer_cast<SContextState>(open).get());
    std::lock_guard lock(checkIn->mMutex);
    Discard(*checkIn);
  });
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInCompare, SContextHandle handle, bool compare, bool* unchanged,
                                wchar_t** error) {
  auto state = pContextOf<SCheckInState>(Call(), handle, EContextKind::eCheckIn);
  std::lock_guard lock(state->mMutex);
  const SCheckInRecord& main = state->records.front();
  std::string previous;
  if (!oInTransaction(error, [&](CTransaction&) {
        CStatement find(mDatabase, "SELECT store_path FROM files WHERE file_id = ? AND kind = ? ORDER BY issue DESC LIMIT 1");
        if (main.iExistingId != 0 && find.Bind(main.iExistingId, main.bDocument ? 0 : 1).oStep()) previous = find.sColumn(0);
        return true;
      }))
    return false;
  std::filesystem::path stored;
  std::wstring refused;
  *unchanged = compare && !previous.empty() &&
               oResolveServerPath(mDataDir, sToWString(previous), EPathBase::eFiles, stored, refused) &&
               oFilesAreEqual(stored.string().c_str(), main.upload.string().c_str());
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInParse, SContextHandle handle, SIdNameList** graphics, bool,
                                SCheckInParseState* parse, wchar_t** error) {
  auto state = pContextOf<SCheckInState>(Call(), handle, EContextKind::eCheckIn);
  std::lock_guard lock(state->mMutex);
  const SCheckInRecord& main = state->records.front();
  // The internal subset is read for its entity declarations; nothing
  // external is fetched and the document is not validated.
  CXmlDocument document = CXmlDocument::create();
  document.SetProhibitDTD(false);
  document.SetValidateOnParse(false);
  if (!document.load(main.upload.wstring())) {
    const SXmlParseError& failure = document.parseError();
    ZERAN_CbLogLevel((L"Line " + std::to_wstring(failure.iLine) + L": " + failure.sReason).c_str(), kLogError);
    if (parse != nullptr) parse->mFirst = SIntFlag{kParseFailed, false};
    return true;
  }
  state->vGraphics.clear();
  if (const CXmlDocType type = CXmlDocType::FromDocument(document))
    for (const SXmlEntityDecl& entity : type.vEntities())
      if (!entity.sNotationName.empty() && !entity.sSystemId.empty()) state->vGraphics.push_back(sEncodeUTF8(entity.sSystemId));
  std::vector<SIdName> found;
  const bool read = oInTransaction(error, [&](CTransaction&) {
    for (const std::string& name : state->vGraphics) {
      CStatement find(mDatabase,
                      "SELECT MAX(deactivated > 0), COUNT(*) FROM files WHERE project_id = ? AND kind = 1 AND name = ? COLLATE NOCASE");
      find.Bind(main.iProjectId, name).oStep();
      const std::int32_t graphicState =
          find.iColumn(1) == 0 ? kGraphicNew : find.iColumn(0) != 0 ? kGraphicDeactivated : kGraphicKnown;
      found.push_back({graphicState, pWire(name)});
    }
    return true;
  });
  if (!read) {
    for (SIdName& item : found) std::free(item.mpwName);
    return false;
  }
  *graphics = pNewList<SIdName>(found.size());
  std::copy(found.begin(), found.end(), (*graphics)->pItems());
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInNext, SContextHandle handle, const SCheckInFile* file,
                                std::int32_t language, wchar_t** path, wchar_t** error) {
  auto state = pContextOf<SCheckInState>(Call(), handle, EContextKind::eCheckIn);
  std::lock_guard lock(state->mMutex);
  if (!oAllowedName(file, error)) return false;
  if (!oInTransaction(error, [&](CTransaction&) {
        language = iLanguageRow(mDatabase, language);
        return oHasLevel(&file->mSession, eFileLevel(file->mbDocuments), 4, error);
      }))
    return false;
  *path = rpcmain::pCopyText(sAddRecord(*state, *file, language, false));
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInDummy, SContextHandle handle, const SCheckInFile* file,
                                std::int32_t language, wchar_t** error) {
  auto state = pContextOf<SCheckInState>(Call(), handle, EContextKind::eCheckIn);
  std::lock_guard lock(state->mMutex);
  if (!oAllowedName(file, error)) return false;
  if (!oInTransaction(error, [&](CTransaction&) {
        language = iLanguageRow(mDatabase, language);
        return oHasLevel(&file->mSession, eFileLevel(file->mbDocuments), 4, error);
      }))
    return false;
  sAddRecord(*state, *file, language, true);
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_CheckInEnd, SContextHandle* handle, bool commit, bool,
                                SCheckInResult* result, wchar_t** error) {
  auto state = pContextOf<SCheckInState>(Call(), *handle, EContextKind::eCheckIn);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::lock_guard lock(state->mMutex);
  *result = SCheckInResult{};
  if (!commit) {
    Discard(*state);
    return true;
  }
  std::vector<std::int32_t> ids, folders;
  std::int64_t mainRow = 0;  // the new version of the main file
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
  const bool stored = oInTransaction(error, [&](CTransaction&) {
    std::map<std::string, std::int32_t> graphicIds;
    auto StoreMetadata = [&](const SCheckInRecord& record, std::int64_t fileId) {
      for (const auto& [field, value] : record.vMetadata)
        CStatement(mDatabase, "INSERT OR REPLACE INTO meta_values (field_id, file_id, value) VALUES (?, ?, ?)")
            .Bind(field, fileId, value)
            .Run();
    };
    for (const SCheckInRecord& record : state->records) {
      const int kind = record.bDocument ? 0 : 1;
      if (record.bTemporary) {
        SNewestVersion file;
        std::wstring refused;
        if (!oMarkTemporaryVersion(mDatabase, record.iExistingId, record.bDocument, record.iUserId,
                                   record.iTextLanguage, file, refused)) {
          SetError(error, refused);
          return false;
        }
        StoreMetadata(record, file.iFileId);
        moves.emplace_back(record.upload, ClientStoragePlace(mDataDir, file.iProjectId, record.bDocument, file.sName,
                                                             record.iExistingId));
        ids.push_back(static_cast<std::int32_t>(file.iFileId));
        continue;
      }
      // The existing id names a file or, as the lists name their rows, one
      // of its versions.
      CStatement same(mDatabase,
                      "SELECT file_id, MAX(issue) FROM files WHERE project_id = ?1 AND kind = ?2 AND"
                      " (file_id = ?3 OR file_id IN (SELECT file_id FROM files WHERE id = ?3 AND kind = ?2)"
                      " OR (?3 = 0 AND name = ?4 COLLATE NOCASE)) GROUP BY file_id ORDER BY file_id = ?3 DESC");
      std::int64_t fileId = 0, issue = 1, folder = 0;
      if (same.Bind(record.iProjectId, kind, record.iExistingId, record.sName).oStep()) {
        fileId = same.iColumn(0);
        issue = same.iColumn(1) + 1;
        if (!oHoldsCheckOut(mDatabase, fileId, kind, record.iUserId)) {
          // The main file is refused; a graphic that comes along stays as
          // stored, and the document references it.
          if (&record == &state->records.front()) {
            SetError(error, sNotYourCheckOut(record));
            return false;
          }
          ids.push_back(static_cast<std::int32_t>(fileId));
          if (!record.bDocument) graphicIds[record.sName] = static_cast<std::int32_t>(fileId);
          continue;
        }
        // A new version stays in the folder of the file.
        CStatement kept(mDatabase, "SELECT coalesce(folder_id, 0) FROM files WHERE file_id = ? AND kind = ?"
                                   " ORDER BY issue DESC LIMIT 1");
        if (kept.Bind(fileId, kind).oStep()) folder = kept.iColumn(0);
      } else {
        // A new file lands in the folder it was checked in for when that is
        // a folder of its project and kind.
        CStatement named(mDatabase, "SELECT id FROM folders WHERE id = ? AND project_id = ? AND graphics = ?");
        if (record.iNumber > 0 && named.Bind(record.iNumber, record.iProjectId, kind).oStep()) folder = named.iColumn(0);
        CStatement top(mDatabase, "SELECT COALESCE(MAX(file_id), ?) + 1 FROM files WHERE kind = ?");
        top.Bind(kind == 0 ? 1000 : 2000, kind).oStep();
        fileId = top.iColumn(0);
      }
      std::error_code unread;  // a missing upload fails at its move
      const std::uintmax_t bytes = record.upload.empty() ? 0 : std::filesystem::file_size(record.upload, unread);
      const std::int64_t size = unread ? 0 : static_cast<std::int64_t>(bytes);
      CStatement(mDatabase, "UPDATE files SET checked_out_by = NULL, checked_out_at = '', temporary_version = 0"
                                 " WHERE file_id = ? AND kind = ?")
          .Bind(fileId, kind)
          .Run();
      CStatement(mDatabase,
                 "INSERT INTO files (file_id, doclist_id, project_id, kind, name, language_id, issue, size, store_path,"
                 " created, modified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)")
          .Bind(fileId, fileId, record.iProjectId, kind, record.sName, nullptr, issue, size, dGetNowUTC(),
                dGetNowUTC())
          .Run();
      const std::int64_t row = mDatabase.iLastInsertId();
      const std::string storePath = sRowStorePath(record.iProjectId, record.bDocument, record.sName, row);
      CStatement(mDatabase, "UPDATE files SET store_path = ? WHERE id = ?").Bind(storePath, row).Run();
      const std::filesystem::path target = StoreFile(mDataDir, storePath);
      if (&record == &state->records.front()) mainRow = row;
      if (folder != 0) CStatement(mDatabase, "UPDATE files SET folder_id = ? WHERE id = ?").Bind(folder, row).Run();
      if (folders.empty()) folders.push_back(static_cast<std::int32_t>(folder));
      if (record.iLanguage != 0)  // language 0: neutral, no language row
        CStatement(mDatabase, "UPDATE files SET language_id = ? WHERE id = ?").Bind(record.iLanguage, row).Run();
      StoreMetadata(record, fileId);
      moves.emplace_back(record.upload, target);
      ids.push_back(static_cast<std::int32_t>(fileId));
      if (!record.bDocument) graphicIds[record.sName] = static_cast<std::int32_t>(fileId);
    }
    // The references of the document to the graphics it declares.
    const SCheckInRecord& main = state->records.front();
    if (main.bDocument && !main.bTemporary)
      for (const std::string& name : state->vGraphics) {
        CStatement find(mDatabase, "SELECT file_id FROM files WHERE project_id = ? AND kind = 1 AND name = ? COLLATE NOCASE");
        const auto known = graphicIds.find(name);
        const std::int64_t target = known != graphicIds.end() ? known->second
                                    : find.Bind(main.iProjectId, name).oStep() ? find.iColumn(0) : 0;
        if (target != 0)
          CStatement(mDatabase, "INSERT INTO file_references (source_file_id, target_file_id, kind, target_text) VALUES (?, ?, 1, ?)")
              .Bind(ids.front(), target, name)
              .Run();
      }
    // The content goes into place before the commit: a move that fails
    // takes the moves before it back, and the rows go with the rollback.
    return oPlaceUploads(moves, state->records.front(), mLog, error);
  });
  Discard(*state);
  if (!stored) return false;
  result->miNumber1 = state->vGraphics.empty() ? 1 : 3;
  result->miNumber2 = static_cast<std::int32_t>(mainRow);  // the id the lists give the new version
  result->miNumber3 = folders.empty() ? 0 : folders.front();  // the folder of the main file
  result->mpIds = pNewList<std::int32_t>(ids.size());
  std::copy(ids.begin(), ids.end(), result->mpIds->pItems());
  return true;
}

}  // namespace devserver
