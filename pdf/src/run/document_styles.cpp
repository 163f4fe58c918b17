// The style sheets of a document: the named files once each, then what
// every source links and embeds. Additions hold the document lock.
#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "library/globals.h"
#include "run/run_steps.h"

// The counter belongs to the caller: first is the number of the next file and goes up by one per
// file reported, so a start of 1 with a total of 3 reports 1, 2 and 3. Files that ParseStylesheet
// then skips are counted too.
void CPDFMain::ParseStyles(const std::vector<std::string>& files, IMessageWriter* writer,
                           std::pair<unsigned long, unsigned long>* counter) {
  if (files.empty()) return;
  // Held over the whole list and taken again by ParseStylesheet on the same thread, so the lock
  // must allow nesting.
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  for (const std::string& name : files) {
    if (writer && counter) {
      const std::size_t slash = name.find_last_of("/\\");
      const std::wstring part = sToWString(slash == std::string::npos ? name : name.substr(slash + 1));
      const std::wstring index = std::to_wstring(counter->first++);
      const std::wstring total = std::to_wstring(counter->second);
      writer->Write(MSG_FILE, folivo_msg::kReadingCSSFile, index.c_str(), total.c_str(), part.c_str(), L"");
    }
    ParseStylesheet(msStylePath.empty() ? name : msStylePath + "/" + name);
  }
}

void CPDFMain::ParseStylesheet(const std::string& path) {
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  // A missing file is passed over without being recorded, so a later call looks for it again.
  if (!oFileExist(path) || mParsedStyles.count(path) != 0) return;
  CPDFHelper::logDebug("Parsing CSS Stylesheet File...: \"" + path + "\"", static_cast<std::size_t>(-1),
                       static_cast<std::size_t>(-1));
  mCSS.Parse(sReadFile(path.c_str()), false);
  mParsedStyles.insert(path);
}

void CPDFMain::ParseStyles(const CXmlNode& element) {
  // Linked sheets go in ahead of the embedded one. The embedded text is not recorded in
  // mParsedStyles, so it is parsed at each call.
  AddExternalStylesheets(element.selectNodes(L"head/link[@rel='stylesheet']/@href"), msStylePath);
  const CXmlNode style = element.selectSingleNode(L"head/style");
  if (!style) return;
  const std::string text = sToString(style.sText());
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  mCSS.Parse(text, false);
}

void CPDFMain::AddExternalStylesheets(const CXmlNodeList& list, std::string folder) {
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  if (!folder.empty()) folder += '/';
  for (const CXmlNode& node : list) ParseStylesheet(folder + sToString(node.sNodeValue()));
}
