// The export form of procedure 73 (instruction 0, run flags 2): the TOC's
// current version is written as a TocStruct file below DIR/Temp/TocExport/
// and its server path returned for the download. Publications through 73
// are prepared in src/publish/prepare_publication.cpp.
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kExportKind = 2;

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
    close(static_cast<std::size_t>(record.iLevel) - 1);
    const std::string indent(static_cast<std::size_t>(record.iLevel) * 2, ' ');
    out << indent << "<Item Type=\"" << (item.iSubTocId != 0 ? 8192 : item.iKind) << "\">";
    out << "<Name>" << sXmlText(item.sTitle) << "</Name>";
    if (item.iFileId != 0) {
      CStatement document(database,
                          "SELECT name FROM files WHERE file_id = ? AND kind = 0 ORDER BY language_id = ? DESC,"
                          " issue DESC LIMIT 1");
      const std::string name = document.Bind(item.iFileId, languageRow).oStep() ? document.sColumn(0) : std::string();
      out << "<Attach>" << sXmlText(name) << "</Attach><DocNumber>" << item.iFileId << "</DocNumber>";
    }
    if (item.iSubTocId != 0) out << "<SubTocId>" << item.iSubTocId << "</SubTocId>";
    out << "\n";
    open.push_back(indent + "</Item>\n");
  }
  close(0);
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_CollectTocFiles, SessionRef session, const STocCollectRequest* request,
                                const SStringList*, const SStringList*, wchar_t** path, SStringList** transfers,
                                SStringList** reviews, SFileRefList** documentRefs, SFileRefList** graphicRefs,
                                SIdIntListList** idLists, wchar_t** error) {
  if (request == nullptr) {
    SetError(error, L"CollectTocFiles: no request");
    return false;
  }
  if (request->miInstructionId != 0 || request->miRunFlags != kExportKind)
    return oPreparePublication(session, *request, path, transfers, reviews, documentRefs, graphicRefs, idLists, error);
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int64_t version = iTocVersion(mDatabase, session->miProjectId, request->miTocId);
    if (version == 0) {
      SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist.", L"Das TOC existiert nicht."));
      return false;
    }
    const STempStore store = NewTempStore("TocExport", ".xml");
    std::ofstream out(store.local, std::ios::binary);
    const std::int32_t languageRow = iLanguageRow(request->miDocLanguage);
    CStatement head(mDatabase, "SELECT name FROM tocs WHERE id = ?");
    head.Bind(request->miTocId).oStep();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TocStruct language=\""
        << (languageRow == 1031 ? "de" : languageRow == 1036 ? "fr" : "en") << "\" name=\"" << sXmlText(head.sColumn(0))
        << "\">\n";
    CStatement variables(mDatabase,
                         "SELECT name, value FROM toc_variables WHERE toc_id = ? AND coalesce(language_id, 0) = ?"
                         " ORDER BY id");
    variables.Bind(request->miTocId, languageRow);
    while (variables.oStep())
      out << "  <TocVar Name=\"" << sXmlText(variables.sColumn(0)) << "\" Value=\"" << sXmlText(variables.sColumn(1))
          << "\"/>\n";
    WriteItems(out, mDatabase, version, languageRow);
    out << "</TocStruct>\n";
    if (!out.good()) {
      SetError(error, L"The TOC file could not be written.");
      return false;
    }
    *path = rpcmain::pCopyText(store.sServerPath);
    return true;
  });
}

}  // namespace devserver
