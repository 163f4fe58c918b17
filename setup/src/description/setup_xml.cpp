// Loading the installer's XML files, reporting their parse errors, and the
// default parameters of the set-up description.
#include <strings.h>

#include <array>

#include "messages/message_ids.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "description/description.h"
#include "messages/messages.h"
#include "run/run.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
#include "win/utf8.h"

namespace {

constexpr std::array<const char*, 24> gaPlainDefaults = {
    "Language", "Languages", "InstType", "IpAddress", "IpAddress2", "Port", "Port2", "MaxPath",
    "FileHost", "CDSetup", "SelectDBType", "MSSQLInstanceName", "ForbiddenServerName", "HostName",
    "HttpPort", "HttpsPort", "DbServer", "DbName", "DbPort", "DbUser", "DbPassword", "DbPassword2",
    "Proxy", "BrowserPriority"};

bool oIsPlainDefault(const std::string& name) {
  for (const char* allowed : gaPlainDefaults)
    if (name == allowed) return true;
  return false;
}

bool oEndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// The text of the element's first child when that is a text node.
bool oFirstChildText(const CXmlNode& element, std::string& text) {
  CXmlNode child = element.firstChild();
  if (!child || child.eType() != eXmlText) return false;
  text = sUtf16ToUtf8(child.sNodeValue());  // UTF-8, as the commands' paths
  return true;
}

// InstPath or DataPath: an absolute path as written, else below its folder.
void SetPathDefault(CSetupVarStore& store, const std::string& name, const std::string& text, bool readOnly) {
  const bool absolute = !text.empty() && (text[0] == '/' || text[0] == '\\');
  const std::string base = name == "InstPath" ? sGetProgramFilesDir() : sGetCommonAppDataDir();
  store.SetVar(name, absolute ? sNormalizeFilePath(text) : sAddBaseToPath(base, sNormalizeFilePath(text)), readOnly,
               false);
  store.SetVar(name + "Ext", name == "InstPath" ? text : std::string(), readOnly, false);
}
}  // namespace

bool oIsPlainDefaultName(const std::string& name) { return oIsPlainDefault(name); }

std::string sNodeText(const CXmlNode& node) { return node ? sToString(node.sText()) : std::string(); }

std::string sNodeTextUtf8(const CXmlNode& node) { return node ? sUtf16ToUtf8(node.sText()) : std::string(); }

bool oLoadXmlFile(CXmlDocument& document, const std::string& path) {
  document = CXmlDocument::create();
  document.SetAsync(false);
  document.SetValidateOnParse(false);
  document.SetProhibitDTD(true);
  document.SetResolveExternals(false);
  return document.load(sUtf8ToUtf16(path));  // a UTF-8 path as the file system has it
}

bool oLoadXml(const CXmlDocument& document, const std::string& fileName) {
  if (oEndsWithNoCase(fileName, "InstLog.xml")) return oOfferForcedUninstall();
  SXmlParseError error = document ? document.parseError() : SXmlParseError{};
  std::string details = sTrimBlanks(sToString(error.sReason), true);
  const std::string source = sToString(error.sSrcText);
  if (!source.empty()) details += "\n[Source] " + source;
  return ReportError(msg::uXmlParseError, fileName, std::to_string(error.iLine), details);
}

bool oReadSetupDefaults() {
  if (!oFileExist(gpcSetupXml)) return ReportError(msg::uFileMissing, gpcSetupXml);
  CXmlDocument document;
  if (!oLoadXmlFile(document, gpcSetupXml)) return oLoadXml(document, gpcSetupXml);
  CSetupVarStore* store = pGetSetupVars();
  if (!store) store = &CreateSetupVarStore();
  CXmlNode defaults = document.asNode().selectSingleNode(L"Setup/Default");
  for (CXmlNode child = defaults ? defaults.firstChild() : CXmlNode(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    const std::string name = sToString(child.sBaseName());
    const bool readOnly = child.sGetAttribute(L"ReadOnly") == L"yes";
    const bool update = child.sGetAttribute(L"Update") == L"yes";
    std::string text;
    if (oIsPlainDefault(name)) {
      oFirstChildText(child, text);
      ExpandEnvRef(text);
      store->SetVar(name, text, readOnly, update);
    } else if (name == "InstPath" || name == "DataPath") {
      if (oFirstChildText(child, text)) SetPathDefault(*store, name, text, readOnly);
    } else {
      MessageBoxExW(sMultiByteToWString("Illegal default parameter found: \"" + name + "\"").c_str(), L"Veltrona\u00ae Setup",
                    MB_ICONERROR, uGetSetupBoxLanguage());
      return false;
    }
  }
  CXmlNode mandatory = document.asNode().selectSingleNode(L"Setup/Silent/MandatoryParameters");
  if (mandatory) store->SetVar("MandatoryParams", sNodeText(mandatory), false, false);
  return true;
}
