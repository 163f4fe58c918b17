// The section records Config, Path, Main, Images, Database and Output.
#include <algorithm>
#include <charconv>
#include <mutex>

#include "fundel/convert.h"
#include "fundel/machine.h"
#include "fundel/paths.h"
#include "fundel/shell.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/pub_text.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "settings_xml.h"

namespace {
DWORD uSectionProcessors() {
  DWORD count = uGetNumberOfProcessors();
  return count == 0 ? 1 : count;
}

// UsedCores at most the number of processors (unsigned comparison).
DWORD uLimitCores(DWORD cores) { return cores >= uSectionProcessors() ? uSectionProcessors() : cores; }

std::vector<std::wstring> vsSplitTrimmed(const std::wstring& text) {
  std::vector<std::wstring> parts;
  SplitString(parts, text, L',');
  for (std::wstring& part : parts) TrimBlanks(part);
  return parts;
}
}  // namespace

// ----- Config

void CIniConfig::Init() {
  moDebug = false;
  moLogTime = true;
  moDelInput = false;
  moCreatePDF = false;
  moOptimizeSVG = true;
  moCreatePackages = false;
  moCreateElectric = false;
  moRefPursuit = true;
  moSavePub = false;
  muUsedCores = uSectionProcessors();
  mdFactorServlet = 0.025;
  muFeatFlags = 0;
}

void CIniConfig::Fill(const CXmlNode& section) {
  if (!section) return;
  pressel::ReadIniFlag(section, L"Debug", moDebug);
  pressel::ReadIniFlag(section, L"LogTime", moLogTime);
  pressel::ReadIniFlag(section, L"DelInput", moDelInput);
  pressel::ReadIniFlag(section, L"CreatePDF", moCreatePDF);
  pressel::ReadIniFlag(section, L"OptimizeSVG", moOptimizeSVG);
  pressel::ReadIniFlag(section, L"CreatePackets|CreatePackages", moCreatePackages);
  pressel::ReadIniFlag(section, L"CreateElectric|CreateWiring", moCreateElectric);
  pressel::ReadIniFlag(section, L"RefPursuit", moRefPursuit);
  pressel::ReadIniFlag(section, L"SavePub", moSavePub);
  std::wstring text;
  if (pressel::oSettingText(section, L"UsedCores", text)) muUsedCores = pressel::uScanDecimal(text);
  muUsedCores = uLimitCores(muUsedCores);
  if (pressel::oSettingText(section, L"FactorServlet", text) && !text.empty() && oIsDouble(text, false)) {
    std::string narrow = sToString(text);
    double value = 0;
    if (std::from_chars(narrow.data(), narrow.data() + narrow.size(), value).ec == std::errc()) mdFactorServlet = value;
  }
}

// ----- Path

CIniPath::CIniPath(const CIniPath& other)
    : msBaseIn(other.msBaseIn),
      msBaseOut(other.msBaseOut),
      msInModul(other.msInModul),
      mvsInFiles(other.mvsInFiles),
      msInGraphic(other.msInGraphic),
      msINIPath(other.msINIPath) {
  std::shared_lock<std::shared_mutex> reading(*other.mpCacheLock);
  mCache = other.mCache;
}

CIniPath::CIniPath(CIniPath&& other) noexcept
    : msBaseIn(std::move(other.msBaseIn)),
      msBaseOut(std::move(other.msBaseOut)),
      msInModul(std::move(other.msInModul)),
      mvsInFiles(std::move(other.mvsInFiles)),
      msInGraphic(std::move(other.msInGraphic)),
      msINIPath(std::move(other.msINIPath)),
      mCache(std::move(other.mCache)) {
  other.Clear();
}

CIniPath& CIniPath::operator=(const CIniPath& other) {
  if (this == &other) return *this;
  CIniPath copy(other);
  return *this = std::move(copy);
}

CIniPath& CIniPath::operator=(CIniPath&& other) noexcept {
  if (this == &other) return *this;
  msBaseIn = std::move(other.msBaseIn);
  msBaseOut = std::move(other.msBaseOut);
  msInModul = std::move(other.msInModul);
  mvsInFiles = std::move(other.mvsInFiles);
  msInGraphic = std::move(other.msInGraphic);
  msINIPath = std::move(other.msINIPath);
  {
    std::unique_lock<std::shared_mutex> writing(*mpCacheLock);
    mCache = std::move(other.mCache);
  }
  other.Clear();
  return *this;
}

void CIniPath::Init() {
  Clear();
  msInModul = L"Input";
  msInGraphic = L"Input";
}

void CIniPath::Clear() {
  msINIPath.clear();
  msBaseIn.clear();
  msBaseOut.clear();
  msInModul.clear();
  msInGraphic.clear();
  mvsInFiles.clear();
  std::unique_lock<std::shared_mutex> writing(*mpCacheLock);
  mCache.clear();
}

const std::wstring& CIniPath::rsAddBasePath(const std::wstring& path, ePubPath kind) {
  {
    std::shared_lock<std::shared_mutex> reading(*mpCacheLock);
    auto it = mCache.find(path);
    if (it != mCache.end()) return it->second;
  }
  std::wstring result;
  if (!path.empty() && path[0] == L'/') {
    result = path;
  } else {
    const std::wstring* base = nullptr;
    if (kind == ePubPathIn) base = &msBaseIn;
    if (kind == ePubPathOut) base = &msBaseOut;
    if (kind == ePubPathIni) base = &msINIPath;
    result = (base != nullptr ? *base : std::wstring()) + L"/" + path;
  }
  result = sNormalizeFilePath(result);
  std::unique_lock<std::shared_mutex> writing(*mpCacheLock);
  return mCache.emplace(path, std::move(result)).first->second;  // an entry stored meanwhile wins
}

std::wstring CIniPath::sGetRePub(const CPubMainBase* run) const {
  if (run == nullptr) return std::wstring();
  if (run->oIsUTest()) return sNormalizeFilePath(run->rsGetPathOut() + L"/../../__RePub");
  if (run->oIsEnvironKORLA()) return sNormalizeFilePath(msBaseIn + L"/../../RePub");
  if (run->oIsSavePubGUIPossible()) return sNormalizeFilePath(run->rsGetPathOut() + L"/../RePub");
  return std::wstring();
}

// ----- Main

void CIniMain::Init() {
  Clear();
  msExternIni = L"PubInfo.xml";
  msRSAPublicKey = L"RSAPublicKey.bin";
  mvsCSSListPDF = vsSplitTrimmed(sToLower(std::wstring(L"IVZ.css,Content.css,Print.css")));
}

void CIniMain::Clear() {
  msExternIni.clear();
  msTStyle.clear();
  msDTDCatalog.clear();
  msDTDCatalogSchema.clear();
  msDTDCatalogSGML.clear();
  msRSAPublicKey.clear();
  msCSSPath.clear();
  mvsCSSListPDF.clear();
}

void CIniMain::SetDTDs() {
  msDTDCatalogSGML = sGetCatalogPath(msDTDCatalog);
  msDTDCatalogSchema = msDTDCatalog + L"/S1000D-Schema";
}

void CIniMain::Fill(const CXmlNode& section) {
  if (!section) return;
  pressel::oSettingText(section, L"RSAPublicKey", msRSAPublicKey);
  pressel::oSettingText(section, L"CSSPath", msCSSPath);
  if (pressel::oSettingText(section, L"TransStyleSheet", msTStyle) && !msTStyle.empty() &&
      msTStyle.find_first_of(L"/\\") == std::wstring::npos)
    msTStyle = msCSSPath + L"/" + msTStyle;
  if (pressel::oSettingText(section, L"DTDCatalogue", msDTDCatalog) && !msDTDCatalog.empty() &&
      (msDTDCatalog.back() == L'\\' || msDTDCatalog.back() == L'/'))
    msDTDCatalog.pop_back();
  SetDTDs();
}

// ----- Images

void CIniImages::Init() {
  Clear();
  mvsFigTypes = {L"cgm", L"gif", L"jpeg", L"jpg", L"j2k", L"jp2", L"png",
                 L"tif", L"tiff", L"svg", L"swf", L"flv", L"pdf", L"x3d"};
  mvsSymTypes.assign(mvsFigTypes.begin(), mvsFigTypes.begin() + 12);
  muSymScale = 100;
}

void CIniImages::Clear() {
  mvsFigTypes.clear();
  mvsSymTypes.clear();
}

void CIniImages::Fill(const CXmlNode& section) {
  std::wstring text;
  if (section && pressel::oSettingText(section, L"SymScale", text)) muSymScale = pressel::uScanDecimal(text);
}

bool CIniImages::oHasFigType(const std::wstring& extension) const {
  return std::find(mvsFigTypes.begin(), mvsFigTypes.end(), sToLower(extension)) != mvsFigTypes.end();
}

bool CIniImages::oHasSymType(const std::wstring& extension) const {
  return std::find(mvsSymTypes.begin(), mvsSymTypes.end(), sToLower(extension)) != mvsSymTypes.end();
}

// ----- Database

void CIniDatabase::Init() {
  Clear();
  SetMultiLIns(500000);
  muCompactFreePercent = kDefaultCompactFreePercent;
}

void CIniDatabase::Clear() {
  msMDBTmpl.clear();
  msDB2Conn.clear();
  msSQLConn.clear();
}

void CIniDatabase::SetMultiLIns(DWORD rows) {
  if (rows >= 1 && rows <= 9999) rows = 10000;
  muMultiLIns = rows > 2097152u ? 2097152u : rows;
}

void CIniDatabase::Fill(const CXmlNode& section) {
  if (!section) return;
  pressel::oSettingText(section, L"MDBConnection", msMDBTmpl);
  pressel::oSettingText(section, L"DB2Connection", msDB2Conn);
  pressel::oSettingText(section, L"SQLConnection", msSQLConn);
  std::wstring text;
  if (pressel::oSettingText(section, L"MultiLineInsert", text)) SetMultiLIns(pressel::uScanDecimal(text));
  if (pressel::oSettingText(section, L"CompactFreePercent", text)) muCompactFreePercent = pressel::uScanDecimal(text);
  if (!msMDBTmpl.empty()) {
    mpcDbType = L"SQLite";  // the Access setting names a SQLite file here
    moDbFileBased = true;
    moCanMultiLineInsert = false;
    msConnection = msMDBTmpl;
  } else if (!msSQLConn.empty()) {
    mpcDbType = L"Microsoft SQL Server";
    moDbFileBased = false;
    moCanMultiLineInsert = true;
    msConnection = msSQLConn;
  } else if (!msDB2Conn.empty()) {
    mpcDbType = L"IBM Db2";
    moDbFileBased = false;
    moCanMultiLineInsert = true;
    msConnection = msDB2Conn;
  } else {
    mpcDbType = L"[Unknown]";
  }
}

std::wstring CIniDatabase::sGetDbServerPortName() const {
  std::wstring text = msConnection.substr(0, msConnection.find(L'|'));
  std::vector<std::wstring> pieces;
  SplitString(pieces, text, L';');
  std::wstring server, instance, port, database;
  for (const std::wstring& piece : pieces) {
    std::size_t equals = piece.find(L'=');
    if (piece.empty() || equals == std::wstring::npos) continue;
    std::wstring key = sToUpper(piece.substr(0, equals));
    std::wstring value = piece.substr(equals + 1);
    if (key == L"HOSTNAME" || key == L"SERVER") {
      std::size_t slash = value.find(L'\\');
      server = slash == std::wstring::npos ? value : value.substr(0, slash);
      instance = slash == std::wstring::npos ? std::wstring() : value.substr(slash + 1);
    } else if (key == L"PORT") {
      port = value;
    } else if (key == L"DATABASE") {
      database = value;
    }
  }
  std::wstring result = server.empty() ? L"[unknown]" : server;
  if (!port.empty()) result += L" / Port " + port;
  if (!instance.empty()) result += L" / Instance \"" + instance + L"\"";
  if (!database.empty()) result += L" / DbName \"" + database + L"\"";
  return result;
}

// ----- Output

const std::wstring CIniOutput::LOCALHOST = L"localhost";

void CIniOutput::Init() {
  Clear();
  moLocalhost = false;
}

void CIniOutput::Clear() {
  msWebServer.clear();
  msWebPort.clear();
  msNetShare.clear();
  msOutPath.clear();
  msWebAppURL.clear();
  msNetSharePath.clear();
}

void CIniOutput::Fill(const CXmlNode& section) {
  if (!section) return;
  pressel::oSettingText(section, L"WebServer", msWebServer);
  if (msWebServer.find(L'%') != std::wstring::npos) resolveEnvVars(msWebServer);
  pressel::oSettingText(section, L"WebPort", msWebPort);
  pressel::oSettingText(section, L"NetShare", msNetShare);
  pressel::oSettingText(section, L"OutPath", msOutPath);
  if (msOutPath.empty() && !msNetShare.empty()) {
    std::wstring folder = sResolveNetShareAlias(msNetShare);
    if (!folder.empty() && folder[0] == L'/') msOutPath = folder;
  }
  updateVars();
}

void CIniOutput::updateVars() {
  moLocalhost = oIsLocalhost(msWebServer);
  const std::wstring& host = moLocalhost ? LOCALHOST : msWebServer;
  msWebAppURL = L"http://" + host + L":" + msWebPort + L"/lumo";
  msNetSharePath = L"\\\\" + host + L"\\" + msNetShare;
}
