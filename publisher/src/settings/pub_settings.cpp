// CPubSettings: construction, reading publish.xml and its migration.
#include <sys/stat.h>

#include <cstdio>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/versions.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "settings_xml.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"

CPubSettings::CPubSettings() { Init(); }

CPubSettings::~CPubSettings() { Clear(); }

void CPubSettings::Init() {
  mConfig.Init();
  mPath.Init();
  mMain.Init();
  mImages.Init();
  mTOC.Init();
  mDatabase.Init();
  mOutput.Init();
}

void CPubSettings::Clear() {
  mPath.Clear();
  mMain.Clear();
  mImages.Clear();
  mTOC.Clear();
  mDatabase.Clear();
  mOutput.Clear();
}

void SavePubDocument(const CXmlDocument& doc, const std::wstring& path) {
  std::wstring folder;
  SplitPath(path, &folder);
  std::wstring temp = sGetTempFilename(folder.c_str(), L"pub", L"tmp");
  if (temp.empty()) throw CVXExceptionW(fundel_msg::kFileCannotSaved, path);
  std::string target = sUtf16ToUtf8(path);
  std::string staged = sUtf16ToUtf8(temp);
  try {
    doc.save(temp);
  } catch (...) {
    std::remove(staged.c_str());
    throw;
  }
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) chmod(staged.c_str(), info.st_mode & 07777);
  if (std::rename(staged.c_str(), target.c_str()) != 0) {
    std::remove(staged.c_str());
    throw CVXExceptionW(fundel_msg::kFileCannotSaved, path);
  }
}

namespace {
CXmlNode pFirstChildElement(const CXmlNode& parent, const wchar_t* name) {
  for (CXmlNode child = parent ? parent.firstChild() : CXmlNode(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sNodeName() == name) return child;
  return CXmlNode();
}

void AddSettingElement(CXmlDocument& doc, const CXmlNode& root, const wchar_t* section, const wchar_t* key,
                       const wchar_t* text) {
  CXmlNode parent = pFirstChildElement(root, section);
  if (!parent || pFirstChildElement(parent, key)) return;
  CXmlNode element = doc.createElement(key);
  element.SetText(text);
  parent.appendChild(element);
}

void RemoveSettingElement(const CXmlNode& root, const wchar_t* section, const wchar_t* key) {
  CXmlNode parent = pFirstChildElement(root, section);
  if (!parent) return;
  CXmlNode element = pFirstChildElement(parent, key);
  if (element) parent.removeChild(element);
}

void RemoveSettingSection(CXmlNode& root, const wchar_t* section) {
  CXmlNode element = pFirstChildElement(root, section);
  if (element) root.removeChild(element);
}
}  // namespace

bool CPubSettings::oReorg(CXmlDocument& doc, CXmlNode& root) {
  const std::string read = sToString(pressel::sSettingAttr(root, L"version"));
  std::string version = read;
  if (version.empty() || iVersionCompare(version, std::string("5.0")) < 0) {
    rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kConfigurationFileNotCompatibleVersion);
    return false;
  }
  auto raise = [&](const char* to) {
    root.SetAttribute(L"version", sToWString(to));
    version = to;
  };
  if (version == "5.0") {
    AddSettingElement(doc, root, L"TOC", L"Mandators", L"PLV_3.3.1,PLV_3.4");
    raise("6.2");
  }
  if (version == "6.2") {
    RemoveSettingElement(root, L"Database", L"Isam");
    raise("6.2.1");
  }
  if (version == "6.2.1") {
    RemoveSettingElement(root, L"Main", L"DocTypeMap");
    RemoveSettingElement(root, L"Main", L"DocTypeMapSGML");
    raise("6.3");
  }
  if (version == "6.3") {
    RemoveSettingSection(root, L"Path");
    RemoveSettingElement(root, L"Main", L"DTDType");
    RemoveSettingElement(root, L"TOC", L"TOCFile");
    bool korla = mpRun != nullptr && mpRun->oIsEnvironKORLA();
    AddSettingElement(doc, root, L"Config", L"SavePub", korla ? L"yes" : L"no");
    raise("7.0");
  }
  if (version == "7.0") {
    RemoveSettingElement(root, L"Main", L"External");
    raise("7.1");
  }
  if (version == "7.1") {
    RemoveSettingSection(root, L"TOC");
    RemoveSettingElement(root, L"Main", L"CSSListPDF");
    raise("7.2");
  }
  if (version == "7.2") {
    RemoveSettingElement(root, L"Config", L"CreateSVG");
    RemoveSettingElement(root, L"Config", L"CreateSVG");
    AddSettingElement(doc, root, L"Config", L"OptimizeSVG", L"yes");
    raise("8.1");
  }
  return version != read;
}

void CPubSettings::ReadIni(const std::wstring& path) {
  CMessage& hub = rCGetMsgInst();
  if (!oFileExist(path)) hub.Write(MSG_CRITICAL, fundel_msg::kFileNotFound, path);
  Init();
  std::wstring folder;
  SplitPath(path, &folder);
  mPath.SetINIPath(folder);
  CXmlDocument doc = pressel::LoadSettingDocument(path);
  CXmlNode root = doc.documentElement();
  if (!root || root.sBaseName() != L"Quirevo") hub.Write(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes, std::wstring(L"Quirevo"));
  try {
    if (oReorg(doc, root)) SavePubDocument(doc, path);
  } catch (const CXmlError& error) {
    if (error.rsGetText().empty())
      hub.Write(MSG_CRITICAL, pressel_msg::kSettingsReorgFailed);
    else
      hub.Write(MSG_CRITICAL, pressel_msg::kFunctionFailure, L"PubSettings::ReadIni-reorg", error.rsGetText());
  }
  mConfig.Fill(pFirstChildElement(root, L"Config"));
  mMain.Fill(pFirstChildElement(root, L"Main"));
  mImages.Fill(pFirstChildElement(root, L"Images"));
  mDatabase.Fill(pFirstChildElement(root, L"Database"));
  mOutput.Fill(pFirstChildElement(root, L"Output"));
}

void CPubSettings::ReorgIni(const std::wstring& source, const std::wstring& target) {
  CMessage& hub = rCGetMsgInst();
  if (!oFileExist(source)) hub.Write(MSG_CRITICAL, fundel_msg::kFileNotFound, source);
  CXmlDocument doc = pressel::LoadSettingDocument(source);
  CXmlNode root = doc.documentElement();
  if (!root || root.sBaseName() != L"Quirevo") hub.Write(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes, std::wstring(L"Quirevo"));
  try {
    if (oReorg(doc, root)) SavePubDocument(doc, target);
  } catch (const CXmlError&) {  // a failed migration leaves the target as it was
  }
}
