// The publisher configuration below the cache folder, pointed at the moved
// cache's DTD folder.
#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/tools/options_dir.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace {

constexpr const wchar_t* kNoDescription = L"Error on change of publish.xml!";

std::wstring sPublishXmlPath(const std::wstring& cacheRoot) {
  return cacheRoot + L"/__Publish/__WorkPublish/Publish.xml";
}

}  // namespace

bool oAdaptPublishText(const std::string& xml, const std::wstring& cacheRoot, std::string& adapted) {
  CXmlDocument document = CXmlDocument::create();
  document.SetResolveExternals(false);
  document.SetProhibitDTD(true);
  document.SetPreserveWhiteSpace(true);
  if (!document.loadXMLUtf8(xml)) throw CXmlError(E_FAIL, document.parseError().sReason);
  const CXmlNode root = document.documentElement();
  if (!root || root.sBaseName() != L"Quirevo") return false;
  CXmlNode catalogue;
  for (const CXmlNode& main : root.childNodes())
    if (main.eType() == eXmlElement && main.sBaseName() == L"Main") {
      for (const CXmlNode& child : main.childNodes())
        if (child.eType() == eXmlElement && child.sBaseName() == L"DTDCatalogue") {
          catalogue = child;
          break;
        }
      break;
    }
  if (!catalogue) return false;
  catalogue.SetText(cacheRoot + L"/__Publish/DTDs");
  adapted = document.sXmlUtf8();
  return true;
}

DWORD uAdaptPublishXml(const std::wstring& cacheRoot, std::wstring& description) {
  const std::wstring path = sPublishXmlPath(cacheRoot);
  if (!oFileExist(path)) return 0;
  try {
    std::string adapted;
    if (!oAdaptPublishText(sReadFile(path.c_str()), cacheRoot, adapted)) return 0;
    WriteFile(adapted, path, L"wb");
    return 0;
  } catch (const CXmlError& error) {
    description = error.rsGetText();
  } catch (const CVXExceptionW& error) {
    description = error.sGetMsg(static_cast<DWORD>(eGetUserLanguage()));
  } catch (const std::exception&) {
    description.clear();
  }
  if (description.empty()) description = kNoDescription;
  return fundel_msg::kGeneralError;
}
