// The job file PubInfo.xml and the publisher configuration publish.xml.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/toc/pub_info.h"

#include <thread>

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/machine.h"
#include "pressel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/operations/tool_functions.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace {

constexpr std::int32_t kDtdKindXml = 2;
// Upper limit for the name oPreparePublisherConfig writes into WebServer: 15 characters pass, 16
// make it return false.
constexpr std::size_t kMaxComputerName = 15;

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// A null result marks a kind that has no job file. sPubInfoText turns it into an empty text, and
// oWritePubInfo then returns false without writing.
const char* TypeWord(int kind) {
  switch (kind) {
    case kRunRelease: return "new";
    case kRunDeleteAll: return "deleteALL";
    case kRunCheck: return "check";
    case kRunPreviewHtml: return "previewHTML";
    default: return nullptr;
  }
}

// The value goes in as it stands, without XML escaping, so a caller must pass text that holds no
// markup characters.
void Element(std::string& text, const char* name, const std::string& value) {
  text += '\t';
  text += '<';
  text += name;
  text += '>';
  text += value;
  text += "</";
  text += name;
  text += ">\n";
}

std::wstring sPubInfoPath(const std::wstring& folder) { return folder + L"/PubInfo.xml"; }

// Loads the file; a parse error raises the publishing library's exception.
CXmlDocument LoadOrThrow(const std::wstring& path) {
  CXmlDocument doc = CXmlDocument::create();
  if (!doc.load(path)) CMessage::XMLThrowParserErrorW(doc);
  return doc;
}

// The fallback is shown when the error carries no text of its own.
void ShowXmlError(const CXmlError& error, const wchar_t* fallback) {
  oErrorMsg(fundel_msg::kGeneralError, error.rsGetText().empty() ? std::wstring(fallback) : error.rsGetText());
}

// The HTTP port of the viewer; 50260 "WebPort" when it is missing.
bool oViewerPort(std::string& port) {
  std::wstring text;
  if (!oGetPortHTTP(text) || text.empty()) {
    oErrorMsg(quillon_msg::kErrorGettingLeafscopeConfiguration, std::wstring(L"WebPort"));
    return false;
  }
  port = sEncodeUTF8(text);
  return true;
}

// A missing child is not created. The false result lets the callers give up before they save, so
// the file on disk keeps its old content.
bool oSetChildText(const CXmlNode& parent, const wchar_t* name, const std::wstring& text) {
  CXmlNode child = parent.selectSingleNode(name);
  if (!child) return false;
  child.SetText(text);
  return true;
}

}  // namespace

// Sets these three options and leaves the others at the defaults of SPubInfoOptions.
SPubInfoOptions PubInfoFixedOptions(bool createSvg) {
  SPubInfoOptions options;
  options.mbCreateElectric = 1;
  options.mbCreateSVG = createSvg ? 1 : 0;
  options.mbDebug = 1;
  return options;
}

// Builds the whole job file as text. The kind decides the elements: a delete job carries just
// CreatePackets, the others carry the folders, the TOC entries and the options. An unknown kind
// gives an empty string.
std::string sPubInfoText(int kind, bool refPursuit, const SPubInfoOptions& options) {
  const char* type = TypeWord(kind);
  if (!type) return {};
  std::string text = "<?xml version='1.0'?>\n<publish mode=\"ZERAN\" debug=\"";
  text += YesNo(options.mbDebug);
  text += "\" type=\"";
  text += type;
  text += "\">\n";
  if (kind == kRunDeleteAll) {
    Element(text, "CreatePackets", "no");
  } else {
    Element(text, "pubFolderDoc", "Input");
    Element(text, "pubFolderImg", "Input");
    Element(text, "pubFolderToc", kJobTocFolder);
    if (kind == kRunPreviewHtml) {
      // A preview job gets a style sheet instead of the mainToc element, so oSetPubInfoMainToc
      // returns false for such a file.
      Element(text, "TOCStructFlag", "NONE");
      Element(text, "TransStyleSheet", "__VXStyles\\xslt\\$$lang$$-prvwHTML-inc.xsl");
    } else {
      Element(text, "TOCStructFlag", "TOC");
      // Written empty as a placeholder: oSetPubInfoMainToc fills this element later and fails if
      // it is absent.
      Element(text, "mainToc", "");
    }
    Element(text, "CreatePDF", YesNo(options.mbCreatePDF));
    Element(text, "CreateSVG", YesNo(options.mbCreateSVG));
    Element(text, "CreateElectric", YesNo(options.mbCreateElectric));
    Element(text, "RefPursuit", YesNo(refPursuit));
    Element(text, "CreatePackets", YesNo(options.mbCreatePackets));
    Element(text, "SavePub", "no");
    Element(text, "SymScale", std::to_string(options.muSymScale));
    // The element is left out when the chosen number equals what the machine reports. With 8
    // hardware threads, 8 writes nothing and 4 writes UsedCores 4. The standard lets
    // hardware_concurrency return 0 when the number is unknown; a nonzero choice is then written.
    if (options.muUsedCores != std::thread::hardware_concurrency())
      Element(text, "UsedCores", std::to_string(options.muUsedCores));
  }
  text += "</publish>\n";
  return text;
}

bool oWritePubInfo(const std::wstring& folder, int kind, bool refPursuit, const SPubInfoOptions& options) {
  // Tested first, so a project with this flag gets the message and no file is touched.
  if (rOpenProject().miFlags & kDtdKindXml) {
    oErrorMsg(quillon_msg::kProjectsDTDS1000dXMLPublications);
    return false;
  }
  const std::string text = sPubInfoText(kind, refPursuit, options);
  if (text.empty()) return false;
  try {
    WriteFileEncoding(sMultiByteToWString(text), sPubInfoPath(folder).c_str(), eEncodingUTF8, false);
  } catch (const CVXExceptionW& error) {
    oErrorMsg(fundel_msg::kFreeText, error.sGetMsg(static_cast<DWORD>(eGetUserLanguage())));
    return false;
  }
  return true;
}

// Second step after oWritePubInfo: the file must exist already and hold a mainToc element. A
// missing root or element returns false without a message and without saving.
bool oSetPubInfoMainToc(const std::wstring& folder, const std::wstring& mainToc) {
  const std::wstring path = sPubInfoPath(folder);
  // Loading stays outside the try block, so a parse error leaves this function as an exception,
  // while a CXmlError during the edit becomes a message and false.
  CXmlDocument doc = LoadOrThrow(path);
  try {
    CXmlNode root = doc.documentElement();
    if (!root || !oSetChildText(root, L"mainToc", mainToc)) return false;
    doc.save(path);
    return true;
  } catch (const CXmlError& error) {
    ShowXmlError(error, L"Error on PubInfo.xml!");
    return false;
  }
}

std::wstring sPublisherDtdCatalogue() { return rsCacheRoot() + L"/__Publish/DTDs"; }
// Both the preparation and the later check build their paths here, so the two agree on what a
// correct configuration contains.
std::wstring sPublisherDatabase(const std::wstring& installFolder) { return installFolder + L"/Database/ivData.mdb"; }
std::wstring sPublisherOutPath(const std::wstring& installFolder) { return installFolder + L"/PubBase"; }

// Edits the template in place and saves once at the end, so a false return on the way leaves the
// file unchanged. With an empty install folder, MDBConnection, WebPort and OutPath keep their
// values, but the Database and Output sections and the WebPort and OutPath nodes must still be
// there.
bool oPreparePublisherConfig(const std::wstring& templatePath, const std::wstring& installFolder) {
  CXmlDocument doc = LoadOrThrow(templatePath);
  try {
    CXmlNode root = doc.documentElement();
    if (!root || root.sNodeName() != L"Quirevo") return false;
    CXmlNode main = root.selectSingleNode(L"Main");
    if (!main || !oSetChildText(main, L"DTDCatalogue", sPublisherDtdCatalogue())) return false;
    CXmlNode database = root.selectSingleNode(L"Database");
    if (!database) return false;
    const bool installed = !installFolder.empty();
    if (installed && !oSetChildText(database, L"MDBConnection", sPublisherDatabase(installFolder))) return false;
    CXmlNode output = root.selectSingleNode(L"Output");
    if (!output) return false;
    const std::wstring computer = sGetComputerNameW();
    if (computer.size() > kMaxComputerName || !oSetChildText(output, L"WebServer", computer)) return false;
    CXmlNode port = output.selectSingleNode(L"WebPort");
    if (!port) return false;
    if (installed) {
      std::string text;
      // oViewerPort has already shown its message when it fails; the structure tests around it
      // return false silently.
      if (!oViewerPort(text)) return false;
      port.SetText(sMultiByteToWString(text));
    }
    // Tested even without an installation. Because the node is known to exist from here on, the
    // result of the next call can be ignored.
    if (!output.selectSingleNode(L"OutPath")) return false;
    if (installed) oSetChildText(output, L"OutPath", sPublisherOutPath(installFolder));
    doc.save(templatePath);
    return true;
  } catch (const CXmlError& error) {
    ShowXmlError(error, L"Error preparing publish.xml");
    return false;
  }
}

// Brings an existing configuration in line with the installation. The values are compared first
// and the file is saved just when one differs. For the install folder "/opt/v" the expected
// database is "/opt/v/Database/ivData.mdb" and the output path "/opt/v/PubBase".
bool oCheckPublisherConfig(const std::wstring& configPath, const std::wstring& installFolder) {
  CXmlDocument doc = LoadOrThrow(configPath);
  try {
    CXmlNode root = doc.documentElement();
    if (!root || root.sNodeName() != L"Quirevo") return false;
    std::string port;
    if (!oViewerPort(port)) return false;
    const std::pair<const wchar_t*, std::string> values[] = {
        {L"Database/MDBConnection", sEncodeUTF8(sPublisherDatabase(installFolder))},
        {L"Output/WebPort", port},
        {L"Output/OutPath", sEncodeUTF8(sPublisherOutPath(installFolder))},
    };
    // Collects over all the values; one difference is enough to save. If a node is missing, the
    // function returns before the save and earlier changes stay in memory.
    bool changed = false;
    for (const auto& [xpath, text] : values) {
      if (!oSetNodeTextIfChanged(root, xpath, text, changed)) {
        oErrorMsg(quillon_msg::kErrorGettingLeafscopeConfiguration, std::wstring(L"Checking/Changing values"));
        return false;
      }
    }
    if (changed) doc.save(configPath);
    return true;
  } catch (const CXmlError& error) {
    ShowXmlError(error, L"Error checking of publish.xml");
    return false;
  }
}

// Sets changed to true but never back to false, so one variable can serve several calls and must
// start as false. A missing node returns false and leaves changed as it was.
bool oSetNodeTextIfChanged(const CXmlNode& node, const std::wstring& xpath, const std::string& text, bool& changed) {
  CXmlNode target = node.selectSingleNode(xpath);
  if (!target) return false;
  if (sEncodeUTF8(target.sText()) != text) {
    target.SetText(sMultiByteToWString(text));
    changed = true;
  }
  return true;
}
