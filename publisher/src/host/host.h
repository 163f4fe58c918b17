// Functions that the engine exports to host programs. They need no run object.
// publish.xml is read from the current folder; a CVXExceptionW inside is
// written as Error 39035 "DLLPubInterface::<function>: <text>" when the hub
// has a listener, and the function gives its failure value.
#pragma once

#include <string>
#include <vector>

#include "pressel/autovector.h"
#include "pressel/run.h"

// One publication of the database.
struct SPubCode {
  SPubCode(const std::wstring& pubId, const std::wstring& instPath, const std::wstring& title)
      : sPubID(pubId), sInstPath(instPath), sTitle(title) {}
  SPubCode(const SPubCode&) = default;
  SPubCode(SPubCode&&) = default;
  SPubCode& operator=(const SPubCode&) = default;
  SPubCode& operator=(SPubCode&&) = default;
  ~SPubCode() = default;

  std::wstring sPubID;     // ID_Pub as decimal text
  std::wstring sInstPath;  // PubInstPath
  std::wstring sTitle;     // PubTitle
  bool oFlag = false;      // free for the host
};

// The database settings of publish.xml (current folder, else the program's
// folder): exactly one of the three outputs is set, Db2 before SQL Server
// before the desktop database file (below the folder of publish.xml). The
// optional outputs get the DTD catalogue and "server:port" of the viewer
// ("localhost" for this machine). False, with a console line, when the file
// is missing or does not parse, or when no database is configured.
bool oGetDBMainConn(std::wstring& mdbFile, std::wstring& db2Conn, std::wstring& sqlConn,
                    std::wstring* dtdCatalog = nullptr, std::wstring* webServer = nullptr);
// The leading number of "Output/WebPort"; 0 on failure.
DWORD uGetWebServerPort();
// The customer profiles of a run ("AUTO", "NONE" and the eleven profiles) and
// the output folder ("Output/OutPath", else the local folder of the share
// "Output/NetShare"; empty when neither gives one).
void GetDefinesForGUI(std::vector<std::wstring>& profiles, std::wstring& outFolder);
// Empties the job's working folder "__Work" and deletes its "Log_*.xml"
// files (Error 36799 and false when that fails), then tells whether the job
// folder holds a usable PubInfo.xml; for a part job also PubInfo_Parts.xml,
// whose number of "Part" elements goes to partCount.
bool oCheckPubInfo(const std::wstring& jobFolder, DWORD& partCount);
// Appends the publications of the database whose latest version is neither
// a draft nor deleted (id above 1, life cycles other than 10, 50 and 1010),
// ordered by installation path. False, with nothing added, when the database
// cannot be opened or read.
bool oFillPubWithDB(autovector<SPubCode*>& list, const std::wstring& mdbFile, const std::wstring& db2Conn,
                    const std::wstring& sqlConn);
// The product name that a run of the job reports.
std::wstring sGetPublisherName(const SPublish& job);
