/*
 * Writes a TOC version as an XML document and builds the TOC's code from its variables.
 * WriteTocStruct puts out the head and the variables, then WriteItems turns the flat, depth-first
 * records of vTreeRecords into nested elements. Both public functions read the variables of one
 * languages row, so their result depends on the language asked for.
 */
#include "toc/toc_struct_file.h"

#include "toc/toc_store.h"

#include <map>
#include <vector>

namespace devserver {
namespace {

// Works character by character, so the ampersand of a replacement is not escaped again. With the
// double quote covered, the result fits attributes in double quotes as well as element text.
std::string sXmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The variables of the TOC in the languages row, by id.
std::vector<std::pair<std::string, std::string>> vVariables(CServerDatabase& database, std::int32_t tocId,
                                                             std::int32_t languageRow) {
  CStatement variables(database,
                       "SELECT name, value FROM toc_variables WHERE toc_id = ? AND coalesce(language_id, 0) = ?"
                       " ORDER BY id");
  variables.Bind(tocId, languageRow);
  std::vector<std::pair<std::string, std::string>> found;
  while (variables.oStep()) found.emplace_back(variables.sColumn(0), variables.sColumn(1));
  return found;
}

// The items as nested Item elements: a sub-TOC reference (type 8192) is
// named after its TOC, a document comes with the name of its file in the
// language and its number.
void WriteItems(std::ostream& out, CServerDatabase& database, std::int64_t version, std::int32_t languageRow) {
  std::vector<std::string> open;  // the closing lines by level
  auto close = [&](std::size_t level) {
    while (open.size() > level) {
      out << open.back();
      open.pop_back();
    }
  };
  for (const STreeRecord& record : vTreeRecords(database, version)) {
    const SItemRow& item = record.row;
    // Ends all items at this level or deeper before the new one begins. For the levels 1, 2, 1 the
    // third item calls close(0), which writes the end of the second item and then of the first.
    close(static_cast<std::size_t>(record.iLevel) - 1);
    const std::string indent(static_cast<std::size_t>(record.iLevel) * 2, ' ');
    out << indent << "<Item Type=\"" << (item.iSubTocId != 0 ? 8192 : item.iKind) << "\">";
    out << "<Name>" << sXmlText(item.sTitle) << "</Name>";
    if (item.iFileId != 0) {
      // The comparison yields 1 or 0, so the wanted language comes first and the highest issue
      // within it. Without a file in that language another one is taken; without any file Attach
      // stays empty, but the number is still written.
      CStatement document(database,
                          "SELECT name FROM files WHERE file_id = ? AND kind = 0 ORDER BY language_id = ? DESC,"
                          " issue DESC LIMIT 1");
      const std::string name = document.Bind(item.iFileId, languageRow).oStep() ? document.sColumn(0) : std::string();
      out << "<Attach>" << sXmlText(name) << "</Attach><DocNumber>" << item.iFileId << "</DocNumber>";
    }
    if (item.iSubTocId != 0) out << "<SubTocId>" << item.iSubTocId << "</SubTocId>";
    out << "\n";
    // The end is only stored here, because whether children follow shows with the next record.
    open.push_back(indent + "</Item>\n");
  }
  close(0);
}

}  // namespace

void WriteTocStruct(std::ostream& out, CServerDatabase& database, std::int32_t tocId, std::int64_t version,
                    std::int32_t languageRow) {
  CStatement head(database, "SELECT name FROM tocs WHERE id = ?");
  head.Bind(tocId).oStep();
  // Any row other than 1031 and 1036 is written as "en", also 0.
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TocStruct language=\""
      << (languageRow == 1031 ? "de" : languageRow == 1036 ? "fr" : "en") << "\" name=\"" << sXmlText(head.sColumn(0))
      << "\">\n";
  for (const auto& [name, value] : vVariables(database, tocId, languageRow))
    out << "  <TocVar Name=\"" << sXmlText(name) << "\" Value=\"" << sXmlText(value) << "\"/>\n";
  WriteItems(out, database, version, languageRow);
  out << "</TocStruct>\n";
}

std::string sTocCode(CServerDatabase& database, std::int32_t tocId, std::int32_t languageRow) {
  std::map<std::string, std::string> parts;
  // The variables come by id, so of two with the same name the later one wins.
  for (const auto& [name, value] : vVariables(database, tocId, languageRow)) parts[name] = value;
  const std::string modelic = parts["Modelic"], issuer = parts["Issuer"], number = parts["Number"];
  // A missing name yields an empty string from the map, so missing and empty parts alike give no
  // code at all. With "ZS", "K1" and "001" the code is ZS-K1-001.
  if (modelic.empty() || issuer.empty() || number.empty()) return {};
  return modelic + "-" + issuer + "-" + number;
}

}  // namespace devserver
