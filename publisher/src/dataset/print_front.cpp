// The front matter the run makes for the print edition, on the pages of the
// print index: the title page from the publication module before the table
// of contents, and the list of effective data modules of the whole
// publication after it, each module with its first page in a column of its
// own.
#include <set>

#include "dataset/data_set.h"
#include "dataset/print_index.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/messages.h"
#include "input/file_head.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/creation.h"
#include "pressel/toc_entry_toc.h"

namespace pressel_print_front {
// Message text is escaped like data text, so a translated word that holds a markup character
// cannot break the page.
std::string sWord(eLanguage language, DWORD id) {
  std::string out;
  pressel_print_index::AppendEscaped(out, sGetErrorTextW(language, MsgId{id}));
  return out;
}

std::string sEscaped(const std::wstring& text) {
  std::string out;
  pressel_print_index::AppendEscaped(out, text);
  return out;
}

// Empty text gives no line at all, so a missing value leaves no blank gap on the title page. The
// text is inserted as it stands, and callers must have escaped it.
std::string sLine(const char* style, const std::string& text) {
  return text.empty() ? std::string() : "<div style='text-align:center;" + std::string(style) + "'>" + text + "</div>\r\n";
}

// The code as the pages print it: DMC-..., or DME-producer-code-... with an extension.
std::wstring sPrintedCode(const CFileHead& head) {
  // With the extension "ABC" and the code "X-1" the result is "DME-ABC-X-1"; without an extension
  // it is "DMC-X-1".
  const std::wstring extension = head.sGetDme();
  return (extension.empty() ? L"DMC-" : L"DME-" + extension + L"-") + head.rsGetDMC();
}

// The text is taken as finished markup, which lets the list pass a div or a filelink; plain text
// must be escaped by the caller. Empty text is replaced so that the cell is never written without
// content.
std::string sCell(const std::string& text, bool head) {
  const char* tag = head ? "th" : "td";
  return std::string("<") + tag + " style='border:0.5pt solid #000000;padding:2pt;font-size:8pt" +
         (head ? ";font-weight:bold;background-color:#E0E0E0'>" : "'>") + (text.empty() ? " " : text) + "</" + tag + ">";
}
}  // namespace pressel_print_front

namespace pressel_print_front {
// The logo the title-page module of the publication names (its symbol
// graphic), as the page's image source; empty without one.
std::string sLogo(const CIvzLines& entries, const CPubDataSet& dataSet) {
  // The entries are searched in index order and the first usable graphic wins. A missing, defect
  // or unknown graphic does not end the search: the next entity is tried, then the next module.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CMod* module = entries[i].mpCMod;
    if (module == nullptr) continue;
    const std::wstring& dmc = module->rsGetDMC();
    std::size_t field = 0;
    // Moves field to the sixth dash, after which the three characters to compare begin. In
    // "XX-A-00-00-00-00A-001A-A" the sixth dash stands before "001A", so this module matches.
    for (int dash = 0; dash < 6 && field != std::wstring::npos; ++dash) field = dmc.find(L'-', field + 1);
    // The test for npos must come first: npos + 1 wraps to 0, and a code with fewer than six
    // dashes would be compared from its beginning.
    if (field == std::wstring::npos || dmc.compare(field + 1, 3, L"001") != 0) continue;
    for (const auto& [name, entity] : module->rvsGetEntities()) {
      if (entity == nullptr || (entity->uGetUsage() & 1u) == 0) continue;
      const CGraph* graphic = dataSet.pCFindGraphic(entity->rsGetFile());
      if (graphic == nullptr || !graphic->oExists() || graphic->oIsDefect()) continue;
      // A parsable graphic is shown by its SVG file, another one by the file the entity names. The
      // path is escaped here because the caller puts it into an attribute unchanged.
      return sEscaped(graphic->oIsParsable() ? graphic->rsGetSVGFile() : entity->rsGetFile());
    }
  }
  return std::string();
}
}  // namespace pressel_print_front

std::string sGetPrintTitlePage(const CTocEntryTOC& root, const CIvzLines& entries, const CPubDataSet& dataSet,
                               eLanguage language) {
  using namespace pressel_print_front;
  std::string out = "<div style='margin-top:120pt'>\r\n";
  const std::string logo = sLogo(entries, dataSet);
  if (!logo.empty()) out += sLine("margin-bottom:20pt", "<img src='" + logo + "' />");
  out += sLine("font-size:24pt;font-weight:bold;margin-bottom:30pt", sEscaped(root.rsGetTitle()));
  out += sLine("font-size:12pt;margin-bottom:8pt", "PMC-" + sEscaped(root.rsGetCode()));
  std::string issue = sWord(language, pressel_msg::kIssue36856) + " " + sEscaped(root.sGetTxtIssNo());
  if (!root.sGetIssDate().empty()) issue += "&#160;&#160;&#160;" + sEscaped(root.sGetIssDate());
  out += sLine("font-size:12pt;margin-bottom:8pt", issue);
  out += sLine("font-size:12pt;margin-bottom:8pt", sEscaped(sGetSecClassText(root.rsGetSecurity(), language)));
  if (!root.rsGetRpc().empty())
    out += sLine("font-size:10pt;margin-top:60pt", sWord(language, pressel_msg::kProducer) + ": " + sEscaped(root.rsGetRpc()));
  // The closing page break puts whatever the caller appends, in WriteIVZ the table of contents, on
  // a new page.
  return out + "</div>\r\n<pagebreak />\r\n";
}

std::string sGetPrintEffectiveList(const CIvzLines& entries, eLanguage language) {
  using namespace pressel_print_front;
  std::string rows;
  // A module can stand in several index lines but gets one row. The insert is the last test of the
  // condition below, so a line skipped for having no link does not use the module up: a later line
  // with a link can still list it. The first line that passes sets the row's position and its page
  // reference.
  std::set<const CMod*> listed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CMod* module = entries[i].mpCMod;
    const CFileHead* head = module != nullptr ? module->pGetFileHead() : nullptr;
    // Modules without print pages (wiring, containers) are not listed.
    if (head == nullptr || module->oIsContainer() || entries[i].moNoLink || !listed.insert(module).second) continue;
    std::string title = sEscaped(module->rsGetTechname());
    if (!module->rsGetInfoname().empty()) title += " &#8211; " + sEscaped(module->rsGetInfoname());
    // Issue "003" with in-work number "01" gives "003-01"; without an in-work number it stays
    // "003".
    const std::wstring issue = head->rsGetIssNo() + (head->rsGetInWork().empty() ? L"" : L"-" + head->rsGetInWork());
    // A date of 0 or the invalid mark leaves the cell empty instead of printing a date made from
    // it.
    const std::string date = module->uGetIssDate() != 0 && module->uGetIssDate() != guIssDateInvalid ? sEscaped(sGetDateUTCW(static_cast<double>(module->uGetIssDate()), 5)) : "";
    // The page number is not known here. The row carries a link to the module's page source with
    // the same pagenum attribute as the index lines, and a single space as its text.
    std::string page = "<div><filelink ref='";
    pressel_print_index::AppendEscaped(page, entries[i].msFile);
    page += "' pagenum='right'>&#160;</filelink></div>";
    rows += "<tr>" + sCell("<div>" + title + "</div>", false) + sCell(sEscaped(sPrintedCode(*head)), false) +
            sCell(sEscaped(issue), false) + sCell(date, false) + sCell(page, false) + "</tr>\r\n";
  }
  // Without a listed module the whole part is left out, heading and page break included.
  if (rows.empty()) return std::string();
  // The five columns match the five cells of each row in number and order: title, code, issue,
  // date, page. A change to one needs the same change in the other.
  return "<pagebreak />\r\n<h1 class='ClsIVZ'>" + sWord(language, pressel_msg::kListEffectiveDataModules) + "</h1>\r\n"
         "<table style='border:1pt solid #000000'><colgroup><col width='5'/><col width='5'/><col width='1'/>"
         "<col width='2'/><col width='1'/></colgroup>\r\n<thead><tr>" +
         sCell(sWord(language, pressel_msg::kTitle), true) + sCell(sWord(language, pressel_msg::kDataModuleCode), true) + sCell(sWord(language, pressel_msg::kIssue36856), true) +
         sCell(sWord(language, pressel_msg::kDate), true) + sCell(sWord(language, pressel_msg::kPage), true) + "</tr></thead>\r\n<tbody>\r\n" +
         rows + "</tbody></table>\r\n";
}
