// Functions for host programs: publish.xml readers and the job check.
#include <cstdio>

#include "fundel/console.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/shell.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "win/utf8.h"
#include "host/host_report.h"
#include "library/pub_text.h"
#include "pressel/creation.h"
#include "host/host.h"
#include "pressel/messages.h"
#include "pressel/settings.h"
#include "settings/settings_xml.h"

namespace {
// The path is formed anew at each call, so it follows a change of the current folder.
std::wstring sHostSettingsFile() { return pressel::sJoinPath(sGetCurrentDirW(), L"publish.xml"); }

// The success flag of the lookup is dropped; callers test the text for emptiness instead.
std::wstring sHostText(const CXmlNode& root, const wchar_t* xpath) {
  std::wstring text;
  pressel::oSettingText(root, xpath, text);
  return text;
}

// The path is the single argument, so the format must hold exactly one "%s".
void HostPrintParseError(const char* format, const std::wstring& path) {
  std::printf(format, sUtf16ToUtf8(path).c_str());
  std::fflush(stdout);
}
}  // namespace

bool oGetDBMainConn(std::wstring& mdbFile, std::wstring& db2Conn, std::wstring& sqlConn, std::wstring* dtdCatalog,
                    std::wstring* webServer) {
  try {
    std::wstring path = sHostSettingsFile();
    if (!oFileExist(path)) {
      const std::wstring second = pressel::sJoinPath(sGetExePathW(), L"publish.xml");
      if (!oFileExist(second)) {
        SetConsoleColorError();
        std::printf("ERROR: Configuration Error\nCould not find Publish.xml\nLookup Path 1: %s\nLookup Path 2: %s\n\n",
                    sUtf16ToUtf8(path).c_str(), sUtf16ToUtf8(second).c_str());
        std::fflush(stdout);
        SetConsoleColorNormal();
        return false;
      }
      // From here on path names the file really found, and the folder of the database file is
      // derived from it.
      path = second;
    }
    CXmlDocument doc = pressel::host::LoadHostDocument(path);
    if (!doc) {
      HostPrintParseError("ERROR: Could not parse '%s'\n", path);
      return false;
    }
    // "/srv/pub/publish.xml" gives "/srv/pub", the base for a desktop database path.
    const std::size_t slash = path.find_last_of(L"/\\");
    const std::wstring folder = slash == std::wstring::npos ? path : path.substr(0, slash);
    const CXmlNode root = doc.documentElement();
    const std::wstring mdb = sHostText(root, L"Database/MDBConnection");
    const std::wstring db2 = sHostText(root, L"Database/DB2Connection");
    const std::wstring sql = sHostText(root, L"Database/SQLConnection");
    // Cleared after the file has parsed, so the earlier failures leave the caller's values as they
    // were. The chain below then fills one at most: with DB2 and SQL Server both configured, the
    // SQL Server entry is ignored.
    mdbFile.clear();
    db2Conn.clear();
    sqlConn.clear();
    if (!db2.empty())
      db2Conn = db2;
    else if (!sql.empty())
      sqlConn = sql;
    else if (!mdb.empty())
      mdbFile = sAddBaseToPath(folder, mdb);
    else
      throw CVXExceptionW(pressel_msg::kConfigurationErrorCouldNotDetermine, nullptr, nullptr, nullptr, nullptr, eLogError);
    // Reached only with a database configured; otherwise the throw above leaves both optional
    // outputs unchanged.
    if (dtdCatalog != nullptr) *dtdCatalog = sHostText(root, L"Main/DTDCatalogue");
    if (webServer != nullptr) {
      std::wstring server = sHostText(root, L"Output/WebServer");
      // Variables are resolved before the localhost test, which has to see the final server name.
      resolveEnvVars(server);
      if (oIsLocalhost(server)) server = L"localhost";
      *webServer = server + L":" + sHostText(root, L"Output/WebPort");
    }
    return true;
  } catch (const CVXExceptionW& e) {
    // The throw for a file without a database ends here too, as a hub message and false.
    pressel::host::ReportHostError(L"oGetDBMainConn", e);
    return false;
  }
}

DWORD uGetWebServerPort() {
  try {
    // Unlike oGetDBMainConn, this looks in the current folder only.
    const std::wstring path = sHostSettingsFile();
    CXmlDocument doc = pressel::host::LoadHostDocument(path);
    if (!doc) {
      HostPrintParseError("ERROR: parsing %s\n", path);
      return 0;
    }
    const std::wstring port = sHostText(doc.documentElement(), L"Output/WebPort");
    DWORD number = 0;
    for (wchar_t c : port) {
      // "8080/x" gives 8080, while an empty text or "x80" gives 0. A result of 0 therefore does
      // not tell a failure from a setting without a leading number.
      if (c < L'0' || c > L'9') break;
      number = number * 10 + static_cast<DWORD>(c - L'0');
    }
    return number;
  } catch (const CVXExceptionW& e) {
    pressel::host::ReportHostError(L"uGetWebServerPort", e);
    return 0;
  }
}

void GetDefinesForGUI(std::vector<std::wstring>& profiles, std::wstring& outFolder) {
  try {
    const std::wstring path = sHostSettingsFile();
    CXmlDocument doc = pressel::host::LoadHostDocument(path);
    // A file that does not load does not end the function: the root stays null and the profiles,
    // which do not come from the file, are still listed.
    if (!doc) HostPrintParseError("ERROR: parsing %s\n", path);
    const CXmlNode root = doc ? doc.documentElement() : CXmlNode();
    CIniTOC::InitMandatorList(profiles, L"PLV_3.4.0,PLV_3.3.1,PLV_3.3.0,PLV_3.2.3,PLV_3.2.2,PLV_3.2.1,PLV_3.2.0,"
                                        L"PLV_3.1.0,PLV_3.0.0,QOR_TANQ,QOR_MUROK");
    outFolder = sHostText(root, L"Output/OutPath");
    if (outFolder.empty()) {
      const std::wstring share = sHostText(root, L"Output/NetShare");
      // A share resolves to a local folder only on this machine: an absolute path.
      const std::wstring local = share.empty() ? std::wstring() : sResolveNetShareAlias(share);
      // A local path such as "/srv/out" is taken; "/" alone is too short. Anything else leaves the
      // folder empty, which tells the host that none was found.
      if (local.size() >= 2 && local[0] == L'/') outFolder = local;
    }
  } catch (const CVXExceptionW& e) {
    pressel::host::ReportHostError(L"GetDefinesForGUI", e);
  }
}

bool oCheckPubInfo(const std::wstring& jobFolder, DWORD& partCount) {
  const std::wstring work = pressel::sJoinPath(jobFolder, L"__Work");
  bool cleared = false;
  try {
    // The log files are deleted only once the working folder has been dealt with. Both steps come
    // before the look at PubInfo.xml, so old results are gone even when the job then proves
    // unusable.
    cleared = DeletePathComplete(work, true) && DeleteFilesFilter(pressel::sJoinPath(jobFolder, L"Log_*.xml"));
  } catch (const std::exception&) {
    // An exception counts as a failed deletion, so both cases share the one message below.
    cleared = false;
  }
  if (!cleared) {
    rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFailedCreateWorkingDirectory);
    return false;
  }
  try {
    const std::wstring info = pressel::sJoinPath(jobFolder, L"PubInfo.xml");
    if (!oFileExist(info)) return false;
    CXmlDocument doc = pressel::host::LoadHostDocument(info);
    if (!doc) return false;
    const CXmlNode root = doc.documentElement();
    // Jobs of other types end here with partCount unchanged, so the caller must set it beforehand.
    if (eGetCreationByName(pressel::sSettingAttr(root, L"type")) != CREA_Part) return true;
    const std::wstring parts = pressel::sJoinPath(jobFolder, L"PubInfo_Parts.xml");
    if (!oFileExist(parts)) return false;
    CXmlDocument partsDoc = pressel::host::LoadHostDocument(parts);
    if (!partsDoc) return false;
    // The relative path counts direct children of the document element, not "Part" elements deeper
    // down.
    partCount = static_cast<DWORD>(partsDoc.documentElement().selectNodes(L"Part").length());
    return true;
  } catch (const CVXExceptionW& e) {
    pressel::host::ReportHostError(L"oCheckPubInfo", e);
    return false;
  }
}
