// The language file, the built-in base document and the text lookup.
#include <QAbstractButton>
#include <QFile>
#include <QIcon>
#include <QString>

#include "messages/message_ids.h"
#include "wizard/wizard.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "description/description.h"
#include "description/language.h"
#include "messages/messages.h"
#include "vars/vars.h"
#include "xml/document.h"

namespace {
constexpr std::size_t guTextLimit = 2047;
constexpr const char* gpcLanguageXml = "res/Language.xml";

struct SLanguageDocuments {
  CXmlDocument language;
  CXmlDocument base;
};

SLanguageDocuments& rDocuments() {
  static SLanguageDocuments documents;
  return documents;
}

// The attribute of the language on the key's element: the language file
// first, then the base document; false when the element found lacks it.
bool oLookUp(const std::string& key, const std::string& language, std::string& text) {
  const std::wstring name = sToWString(key);
  if (!oIsXmlName(name, false)) return false;
  CXmlNode element;
  for (const CXmlDocument* document : {&rDocuments().language, &rDocuments().base}) {
    CXmlNode root = *document ? document->documentElement() : CXmlNode();
    if (root && (element = root.selectSingleNode(name))) break;
  }
  if (!element) return false;
  CXmlNode attribute = element.attributes().getNamedItem(sToWString(language));
  if (!attribute) return false;
  text = sToString(attribute.sNodeValue());
  FindRepl(text, "\\n", "\n");
  FindRepl(text, "\\r", "\r");
  return true;
}
}  // namespace

void LoadBaseLanguageText(std::wstring& text) {
  QFile file(QStringLiteral(":/setup/language_base.xml"));
  text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).toStdWString() : std::wstring();
}

bool oLoadLanguageFiles() {
  if (!oFileExist(gpcLanguageXml)) return ReportError(msg::uFileMissing, gpcLanguageXml);
  FreeLanguageFiles();
  SLanguageDocuments& documents = rDocuments();
  if (!oLoadXmlFile(documents.language, gpcLanguageXml)) return oLoadXml(documents.language, "Language.xml");
  std::wstring baseText;
  LoadBaseLanguageText(baseText);
  documents.base = CXmlDocument::create();
  documents.base.SetValidateOnParse(false);
  if (!documents.base.loadXML(baseText)) return oLoadXml(documents.base, "Language_Base.xml");
  CXmlNode root = documents.language.documentElement();
  CXmlNode params = root ? root.selectSingleNode(L"Params") : CXmlNode();
  CSetupVarStore* store = pGetSetupVars();
  if (!params || !store) return true;
  for (CXmlNode child = params.firstChild(); child; child = child.nextSibling()) {
    CXmlNode first = child.eType() == eXmlElement ? child.firstChild() : CXmlNode();
    if (first && first.eType() == eXmlText)
      store->SetVar(sToString(child.sBaseName()), sToString(first.sNodeValue()), false, false);
  }
  return true;
}

void FreeLanguageFiles() { rDocuments() = SLanguageDocuments{}; }

const char* pcGetText(const char* key) {
  thread_local std::string buffer;
  std::string text;
  if (!oLookUp(key ? key : "", sGetSetupVar("Language"), text) && !oLookUp(key ? key : "", "xx", text)) text.clear();
  buffer = text.substr(0, guTextLimit);
  return buffer.c_str();
}

const char* pcGetText(const std::string& key) { return pcGetText(key.c_str()); }

const char* pcGetPageText(const char* key) {
  std::string name = std::string(pcGetCurrentPage()) + (key ? key : "");
  return pcGetText(name.substr(0, 127));
}

void SetButtonIcon(QAbstractButton& button, const QIcon& icon) {
  const QSize size(16, 16);
  QIcon image;
  image.addPixmap(icon.pixmap(size), QIcon::Normal);
  image.addPixmap(icon.pixmap(size, QIcon::Disabled), QIcon::Disabled);
  button.setIcon(image);
  button.setIconSize(size);
}

unsigned uIconBitmapId(const std::string& iconName) {
  static const std::pair<const char*, unsigned> ids[] = {
      {"fa-database", 165}, {"fa-databases", 166}, {"fa-folder-open", 167}, {"fa-server", 168}, {"fa-key", 169}};
  for (const auto& [name, id] : ids)
    if (iconName == name) return id;
  return 173;
}

std::string sLastOf(const std::vector<std::string>& list) { return list.empty() ? std::string() : list.back(); }
