// The PDF's outline from the lines of the print index: the index page, then
// every line with its number and text at its level, pointing at its page
// source; the appendix's lines under a heading of their own.
#include "dataset/data_set.h"
#include "fundel/messages.h"
#include "library/message_ids.h"
#include "xml/document.h"

namespace pressel_pdf_outline {
// The text of a markup line without its tags and entities.
std::wstring sPlainText(const std::wstring& markup) {
  CXmlDocument dom = CXmlDocument::create();
  if (!dom.loadXML(L"<t>" + markup + L"</t>")) return markup;
  return dom.documentElement().sText();
}

std::wstring sTitle(const CIvzLines::SLine& line) {
  std::wstring text = line.moMarkup ? sPlainText(std::wstring(line.msText)) : std::wstring(line.msText);
  if (line.moBullet || line.msNumber.empty()) return text;
  return std::wstring(line.msNumber) + L" " + text;
}
}  // namespace pressel_pdf_outline

void CPubDataSet::MakePdfOutline(const CIvzLines& entries, std::size_t mainCount, eLanguage language) {
  mvPdfOutline.clear();
  mvPdfOutline.push_back({0, sGetErrorTextW(language, pressel_msg::kTableContent), "IVZ.xml"});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CIvzLines::SLine& line = entries[i];
    DWORD level = line.muLevel;
    if (i == mainCount) mvPdfOutline.push_back({0, sGetErrorTextW(language, pressel_msg::kAppendix) + L" A", std::string()});
    if (i >= mainCount) ++level;
    mvPdfOutline.push_back({level, pressel_pdf_outline::sTitle(line), std::string(line.msFile)});
  }
}
