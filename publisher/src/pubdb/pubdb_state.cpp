// The publication's state read at set-up: schema version, publication,
// versions and their latest markers, server name and environment, model.
#include <cstdlib>
#include <cwctype>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/versions.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_bound.h"
#include "pubdb/pubdb_schema.h"
#include "toc/toc_file.h"
#include "viewer/viewer.h"

namespace pressel_pubdb_state {
// Loads what a publishing run must know about the database before it writes to it. ReadPubState
// finds the publication by its installation path, has ReadLatestVersions pick the previous version
// and a possible draft beside it, then settles server name, server environment and model. Each
// step relies on members set by the one before: muPubID steers the version queries, and
// ChooseModel looks at the previous version to decide which model source wins. Contradictory
// version rows end in a Critical message.
bool oSameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// An internal-log line and the Error message, then Critical 36388.
void Inconsistent(DWORD pubId, DWORD id, const std::wstring& p1, const std::wstring& p2 = {},
                  const std::wstring& p3 = {}, const std::wstring& p4 = {}) {
  CPubMainBase::gmVXInternalLog.WritePubLine(sGetStrW(pubId), sGetErrorTextW(eGetPubDllLanguage(), MsgId{id}, p1.c_str(), p2.c_str(),
                                                                             p3.c_str(), p4.c_str()));
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_ERROR, MsgId{id}, p1, p2, p3, p4);
  hub.Write(MSG_CRITICAL, pressel_msg::kDatabaseInconsistentContactAdministrator);
}

// The index in kNames is the result, so its order must follow the server environment constants.
// The comparison is exact: "test" gives 3, while "Test" is logged and gives SERVERENV_NONE.
DWORD uServerEnvOf(const std::wstring& text) {
  static const wchar_t* const kNames[] = {L"", L"prod", L"stage", L"test", L"dev"};
  for (DWORD i = 0; i < 5; ++i)
    if (text == kNames[i]) return i;
  CPubMainBase::gmVXInternalLog.WritePubLine(L"ServerEnv", L"unknown server environment '" + text + L"': none");
  return SERVERENV_NONE;
}
}  // namespace pressel_pubdb_state

// Expects muPubID to be set. One latest version is the normal case; two are accepted when exactly
// one is a draft, and none when the publication has a single version with LifeCycID 50. Other
// combinations are reported as inconsistent with the IDs found.
void CDBPublish::ReadLatestVersions() {
  using namespace pressel_pubdb_state;
  const std::wstring id = sGetStrW(muPubID);
  const std::wstring select =
      L"SELECT ID_PubVersion, Version, LifeCycID, PacketSizeFull, PacketSizeDelta, PVDate, PVMainActID, "
      L"PVIssnoInwork, RelDate, Mandator, PubTitle, PrintCode, TechRegCode, PVRelID, ModelID FROM PubVersion "
      L"WHERE PubID = " + id;
  std::vector<std::unique_ptr<SPubVersionRec>> rows;
  for (CRecSet rs(*mpCCore, select + L" AND Latest = 1"); !rs.oEOF(); rs.MoveNext()) {
    rows.push_back(std::make_unique<SPubVersionRec>());
    ReadPubVersionRec(*rows.back(), rs);
  }
  auto text = [](DWORD n) { return sGetStrW(n); };
  if (rows.size() == 1) {
    mpCPrevVersion = std::move(rows[0]);
  } else if (rows.size() == 2) {
    // LifeCycID 10 marks the draft. With rows of LifeCycID 10 and 50, the one with 50 becomes the
    // previous version and the draft becomes the other one, whatever order the query returned them
    // in.
    const bool draftA = rows[0]->muLifeCycID == 10, draftB = rows[1]->muLifeCycID == 10;
    if (draftA == draftB)
      Inconsistent(muPubID, 36387, text(rows[0]->muPubVersionID), text(rows[0]->muLifeCycID),
                   text(rows[1]->muPubVersionID), text(rows[1]->muLifeCycID));
    mpCPrevVersion = std::move(rows[draftA ? 1 : 0]);
    mpCOtherVersion = std::move(rows[draftA ? 0 : 1]);
    // This is a plain address of the record held by mpCOtherVersion, so that record must stay in
    // place as long as the previous version is used.
    mpCPrevVersion->mpCOther = mpCOtherVersion.get();
  } else if (rows.size() > 2) {
    Inconsistent(muPubID, 36386, text(rows[0]->muPubVersionID), text(rows[1]->muPubVersionID),
                 text(rows[2]->muPubVersionID));
  } else {
    // No row is marked as latest, so all versions of the publication are read again without that
    // condition.
    for (CRecSet rs(*mpCCore, select); !rs.oEOF(); rs.MoveNext()) {
      rows.push_back(std::make_unique<SPubVersionRec>());
      ReadPubVersionRec(*rows.back(), rs);
    }
    if (rows.empty()) Inconsistent(muPubID, 36428, std::wstring());
    if (rows.size() == 1 && rows[0]->muLifeCycID == 50)
      mpCPrevVersion = std::move(rows[0]);
    else
      Inconsistent(muPubID, 36427, text(rows[0]->muPubVersionID), text(rows[0]->muLifeCycID));
  }
}

void CDBPublish::ReadPubState(bool companion) {
  using namespace pressel_pubdb_state;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  mpDBMain = mpCCore;
  CDBCoreW& db = *mpCCore;
  // Without a run all flags count as set, so the server environment further down is read from the
  // machine's settings.
  const DWORD flags = run ? run->uGetUnitTestFlags() : CPubMainBase::kAllUnitTestFlags;

  msDBVersion = sGetAppInfo(L"DBVersion");
  const std::wstring library = run ? run->rsGetDLLVersion() : sGetPubDbVersion();
  if (iVersionCompare(library.c_str(), msDBVersion.c_str(), 2) != 0) hub.Write(MSG_ERROR, pressel_msg::kDatabaseVersionDiffersDLLVersion, msDBVersion);

  const std::wstring instPath = run ? run->sGetProjInstPath() : std::wstring();
  {
    // The path is bound as a parameter, so quotes in it cannot break the statement. If several
    // publications share the path, the highest ID is taken.
    CRecSet rs = pressel_pubdb::PubDbRunBoundText(db, L"SELECT MAX(ID_Pub) FROM Pub WHERE PubInstPath = ?", instPath);
    muPubID = rs.oEOF() ? 0 : rs.uGetValue(0);
  }
  // IDs 0 and 1 count as "no publication" here and in the checks below.
  if (muPubID > 1) {
    const std::wstring id = sGetStrW(muPubID);
    muMaxVersion = db.uGetSingleRslt(L"SELECT MAX(Version) FROM PubVersion WHERE PubID = " + id);
    // A highest version of 0 is taken as a publication without versions. Its row is deleted, and
    // muPubID goes back to 0 even if the delete fails, so the run continues as for a publication
    // not yet stored.
    if (muMaxVersion == 0) {
      hub.Write(MSG_ERROR, pressel_msg::kEmptyPublicationCleaned, id);
      try {
        db.Execute(L"DELETE FROM Pub WHERE ID_Pub = " + id);
      } catch (const CVXExceptionW& e) {
        CPubMainBase::gmVXInternalLog.WritePubLine(id, e.sGetMsg(eLangEnglish));
      } catch (const _com_error& e) {
        CPubMainBase::gmVXInternalLog.WritePubLine(id, e.Description());
      }
      muPubID = 0;
    } else {
      // LifeCycID 10 and 1010 are left out. With version 1 at LifeCycID 50 and version 2 at 10,
      // muMaxVersion is 2 and muMaxRelVersion is 1.
      muMaxRelVersion = db.uGetSingleRslt(L"SELECT MAX(Version) FROM PubVersion WHERE PubID = " + id +
                                          L" AND LifeCycID <> 10 AND LifeCycID <> 1010");
      // Must come before the status check below, which reads the main act of mpCPrevVersion.
      ReadLatestVersions();
      if (settings && settings->rCGetIniTOC().oIsTocStructNONE()) {
        const DWORD type = db.uGetSingleRslt(L"SELECT SITypeID FROM StatusInfo WHERE ActID = " +
                                             sGetStrW(mpCPrevVersion->muPVMainActID));
        if (type != 0 && type != 8) {
          CPubMainBase::gmVXInternalLog.WritePubLine(id, sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kPublicationSameTocCodeExisting));
          hub.Write(MSG_CRITICAL, pressel_msg::kPublicationSameTocCodeExisting);
        }
      }
    }
  }

  const std::wstring webServer = settings ? settings->rCGetIniOutput().rsGetWebServer() : std::wstring();
  const std::wstring serverName = sGetAppInfo(L"AppServerName");
  // A stored name has to equal the configured web server apart from case, so "Web1" matches
  // "web1". With no stored name, the configured one is used for the viewer and the message, each
  // under its own flag.
  if (!serverName.empty() && !oSameNoCase(serverName, webServer)) {
    hub.Write(MSG_CRITICAL, pressel_msg::kServerNameSetDatabaseDiffers, serverName, webServer);
  } else if (serverName.empty()) {
    if (flags & CPubMainBase::kUtViewerCalls) pressel::SyncViewerEnviron(run, webServer);
    if (flags & CPubMainBase::kUtMachineLines) hub.Write(MSG_INFO, pressel_msg::kServerNameSetDatabase, webServer);
  }

  // The environment variable takes precedence over the stored ServerEnv setting. With only some
  // flags set, neither is read and the test environment is fixed, so the result does not depend on
  // the machine.
  if (flags == CPubMainBase::kAllUnitTestFlags) {
    const char* variable = std::getenv("ZADAZ_IETD_SERVERENV");
    muServerEnv = uServerEnvOf(variable ? sToWString(variable) : sGetAppConf(L"ServerEnv"));
  } else {
    muServerEnv = SERVERENV_TEST;
  }

  muModelID = 0;
  std::wstring codeModel;
  if (const CTOCFile* toc = run ? run->pCGetToc() : nullptr)
    toc->FillPMCElem(codeModel, msPMIssuer, msPMNumber, msPMVolume);
  std::wstring storedModel;
  if (muPubID > 1) {
    std::vector<std::wstring> models;
    db.FillStringVector(L"SELECT Model.ID_Model, Model.Modelic FROM PubVersion INNER JOIN Model ON "
                        L"PubVersion.ModelID = Model.ID_Model WHERE Latest = 1 AND PubID = " +
                            sGetStrW(muPubID) + L" ORDER BY ID_PubVersion",
                        models, 2);
    // The list is flat with two values per row, so index 1 is the Modelic of the latest version
    // with the lowest ID_PubVersion.
    if (models.size() >= 2) storedModel = models[1];
  }
  if (run && run->oIsCreatePackages()) {
    if (companion) {
      std::vector<std::wstring> titles;
      db.FillStringVector(L"SELECT PubTitle, PrintCode, TechRegCode FROM PubVersion WHERE Latest = 1 AND PubID = " +
                              sGetStrW(muPubID) + L" ORDER BY ID_PubVersion",
                          titles, 3);
      if (titles.size() >= 3) {
        msPubTitle = titles[0];
        msPrintCode = titles[1];
        msTechRegCode = titles[2];
      }
    }
    // The Pub counter is needed only when a new publication is about to be created; the PubVersion
    // counter is read for each package run.
    if (muPubID <= 1 && run->oIsCreaNEW()) muMaxIDPub = db.uGetSingleRslt(L"SELECT Val FROM MaxIDs WHERE TBLNAME = 'Pub'");
    muMaxIDPubVersion = db.uGetSingleRslt(L"SELECT Val FROM MaxIDs WHERE TBLNAME = 'PubVersion'");
  }
  // Has to run before the PDF description, which uses the msModelic and muModelID set here.
  ChooseModel(companion, codeModel, storedModel);
  if (run && run->oIsCreatePDF()) {
    const std::wstring text = db.sGetSingleRslt(L"SELECT " + db.sClobAsVarchar(L"MIDesc") +
                                                L" FROM Model WHERE ID_Model = " + sGetStrW(muModelID));
    msMIDesc = (muModelID != 0 ? msModelic : std::wstring(L"--")) + L": " + text;
  }
}

// The configured model wins only while nothing but a lone draft exists, or for a new publication;
// after that the stored model holds. With "A" configured, "B" stored and "C" from the TOC, an
// existing publication with a lone draft gets "A" and one with a released version gets "B".
void CDBPublish::ChooseModel(bool companion, const std::wstring& codeModel, const std::wstring& storedModel) {
  CPubMainBase* run = mpRun;
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  const std::wstring configured = settings ? settings->rCGetIniTOC().rsGetMIRoot() : std::wstring();
  const bool fresh = (run && run->oIsCreaNEW()) || muPubID <= 1 ||
                     (mpCPrevVersion && mpCPrevVersion->muLifeCycID == 10 && !mpCPrevVersion->mpCOther);
  if (fresh)
    msModelic = !configured.empty() ? configured : muPubID > 1 && !storedModel.empty() ? storedModel : codeModel;
  else
    msModelic = !storedModel.empty() ? storedModel : codeModel;
  if (msModelic.empty()) return;
  CRecSet rs = pressel_pubdb::PubDbRunBoundText(*mpCCore, L"SELECT ID_Model FROM Model WHERE Modelic = ? ORDER BY ID_Model DESC",
                                                msModelic);
  // Of several rows with the same Modelic the highest ID wins. If there is none, muModelID is 0
  // but msModelic keeps the name.
  muModelID = rs.oEOF() ? 0 : rs.uGetValue(0);
  if (muModelID != 0 && !companion && run && run->pCGetTocNotConst()) run->pCGetTocNotConst()->SetMIValid(true);
}
