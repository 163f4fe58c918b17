// The statement-script writer of a package's text-table folder.
#include "pubdb/pubdb_scripts.h"

#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "messages/helpers.h"
#include "pressel/messages.h"

namespace pressel_pubdb_scripts {
// Writes SQL statements into UTF-16 script files instead of running them on the text tables. The
// constructor opens the files, SelectScript picks the one that Execute appends to, and Close or
// the destructor closes those still open. The handles in mpFiles are the shared state: a null one
// means that the script is not being written, and Execute then drops the statement silently.
std::string sNarrowPath(const std::wstring& path) { return sToString(path); }

// The statement as UTF-16 little-endian units and a line feed, into the buffer.
void ScriptLine(const std::wstring& sql, std::string& bytes) {
  // Two bytes for each character and two for the line feed, so a statement of 3 characters takes 8
  // bytes.
  bytes.resize((sql.size() + 1) * 2);
  char* out = bytes.data();
  for (wchar_t c : sql) {
    const auto unit = static_cast<unsigned>(c) & 0xFFFFu;
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>(unit >> 8);
  }
  *out++ = '\n';
  *out = '\0';
}
}  // namespace pressel_pubdb_scripts

const wchar_t* CDbPubISAM::pcScriptName(DWORD file) {
  static const wchar_t* const kNames[kScriptFiles] = {L"StmtDirect.sql",  L"PubID.sql",       L"StmtPre.sql",
                                                      L"StmtPost.sql",    L"StmtPostMDB.sql", L"StmtPostDB2.sql",
                                                      L"StmtPostSQL.sql"};
  return file < kScriptFiles ? kNames[file] : L"";
}

CDbPubISAM::CDbPubISAM(const std::wstring& folder, bool directScript) : CDBFileISAMW(folder), msFolder(folder) {
  CreatePathLogged(folder);
  for (DWORD i = 0; i < kScriptFiles; ++i) {
    if (i == StmtDirect && !directScript) continue;
    const std::wstring path = folder + L"/" + pcScriptName(i);
    mpFiles[i] = std::fopen(pressel_pubdb_scripts::sNarrowPath(path).c_str(), "wb");
    if (!mpFiles[i] || std::fwrite("\xFF\xFE", 1, 2, mpFiles[i]) != 2) {
      // A destructor does not run for an object whose constructor throws, so the files opened so
      // far are closed before the message is written.
      CloseScripts(false);
      rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, path);
    }
  }
}

CDbPubISAM::~CDbPubISAM() { CloseScripts(false); }

void CDbPubISAM::Execute(const std::wstring& sql) {
  std::FILE* file = mpFiles[meSelected];
  if (!file) return;
  pressel_pubdb_scripts::ScriptLine(sql, msLine);
  if (std::fwrite(msLine.data(), 1, msLine.size(), file) != msLine.size())
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, msFolder + L"/" + pcScriptName(meSelected));
}

void CDbPubISAM::CloseScripts(bool report) {
  std::wstring failed;
  for (DWORD i = 0; i < kScriptFiles; ++i) {
    if (!mpFiles[i]) continue;
    // Only the first failing path is kept, so the remaining files are still closed before anything
    // is reported. Clearing each handle makes a second call harmless.
    if (std::fclose(mpFiles[i]) != 0 && failed.empty()) failed = msFolder + L"/" + pcScriptName(i);
    mpFiles[i] = nullptr;
  }
  if (report && !failed.empty()) rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, failed);
}

void CDbPubISAM::Close() {
  CloseScripts(true);
  CDBFileISAMW::Close();
}

// The table name is dropped; only the text is collected.
void CDBStatements::Execute(const std::wstring&, const std::wstring& text) { mvsStatements.push_back(text); }

void CDBStatements::Execute(const std::wstring& sql) { mvsStatements.push_back(sql); }
