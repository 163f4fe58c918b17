// The publication form of 73: the files of one run of an instruction are
// written into the file store below DIR/Temp/Publish/<run>/, and the reply
// names the result file, the transfer files and review forms (pairs of a
// target name and a server path) and references the documents (the TOC's
// attached documents or the marked files) with their graphics. A viewer
// publication of a TOC gets the TOC as its main TocStruct file, named after
// the TOC's code when its variables give one (the publisher checks the name
// against the code); the other kinds get a list of the documents.
//
// For tests the settings "publication_transfers" (names separated by "|")
// add transfer files, and "publication_result" = "none" answers an empty
// result path.
#include "publish/publication_rows.h"
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"
#include "toc/toc_struct_file.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kViewer = 9;
constexpr std::int32_t kDocumentsFlag = 2, kReviewFlag = 4;

bool oIsCheckRun(const STocCollectRequest& request) {
  return request.miInstructionId == 0 && request.miRunFlags >= 0x10 && request.miRunFlags <= 0xF3;
}

std::vector<std::string> vSplitBars(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == '|') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

SStringList* pTextList(const std::vector<std::wstring>& texts) {
  SStringList* list = pNewList<wchar_t*>(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) list->pItems()[i] = rpcmain::pCopyText(texts[i]);
  return list;
}

// A file name made of the text: letters, digits, "-", "_", "." kept.
std::string sFileNameOf(const std::string& text) {
  std::string name;
  for (char c : text) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  return name.empty() ? "publication" : name;
}

}  // namespace

bool CDevServerHandler::oPreparePublication(SessionRef session, const STocCollectRequest& request, wchar_t** path,
                                            SStringList** transfers, SStringList** reviews, SFileRefList** documentRefs,
                                            SFileRefList** graphicRefs, SIdIntListList** idLists, wchar_t** error) {
  std::int32_t kind = kViewer;
  std::string title;
  std::string tocFile;  // a viewer publication's main TOC
  std::vector<int> ids;
  bool documents = true;
  std::string transferSetting, resultSetting;
  const bool read = oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::string instruction;
    if (!oIsCheckRun(request) && !oReadPublication(mDatabase, session->miProjectId, request.miInstructionId, kind, instruction)) {
      SetError(error, sInLanguage(session->miLanguage, L"The publication instruction does not exist.",
                                  L"Die Publikationsanweisung existiert nicht."));
      return false;
    }
    if (request.miTocId != 0) {
      const std::int64_t version = iTocVersion(mDatabase, session->miProjectId, request.miTocId);
      if (version == 0) {
        SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist.", L"Das TOC existiert nicht."));
        return false;
      }
      CStatement head(mDatabase, "SELECT name FROM tocs WHERE id = ?");
      head.Bind(request.miTocId).oStep();
      title = head.sColumn(0);
      if (kind == kViewer) {
        const std::int32_t languageRow = iLanguageRow(request.miDocLanguage);
        std::ostringstream toc;
        WriteTocStruct(toc, mDatabase, request.miTocId, version, languageRow);
        tocFile = toc.str();
        const std::string code = sTocCode(mDatabase, request.miTocId, languageRow);
        if (!code.empty()) title = code;
      }
      CStatement attached(mDatabase,
                          "SELECT file_id FROM toc_items WHERE toc_version_id = ? AND file_id != 0 GROUP BY file_id"
                          " ORDER BY min(position), min(id)");
      attached.Bind(version);
      while (attached.oStep()) ids.push_back(static_cast<int>(attached.iColumn(0)));
    } else {
      title = "FileList";
      documents = (request.miRunFlags & kDocumentsFlag) != 0;
      for (std::int32_t i = 0; request.mpFileIds != nullptr && i < request.mpFileIds->miCount; ++i)
        ids.push_back(request.mpFileIds->pItems()[i]);
    }
    transferSetting = mDatabase.sSetting("publication_transfers", "");
    resultSetting = mDatabase.sSetting("publication_result", "");
    return true;
  });
  if (!read) return false;
  SIntList* idList = pNewList<std::int32_t>(ids.size());
  std::copy(ids.begin(), ids.end(), idList->pItems());
  const bool referenced =
      oHandle(rows::ZERAN_GetExportRefs{}, session, documents, 0, idList, documentRefs, graphicRefs, idLists, error);
  RpcFreeValue(idList);
  if (!referenced) return false;

  const STempStore store = NewTempStore("Publish");
  const std::filesystem::path folder = store.local;
  const std::wstring serverFolder = store.sServerPath + L"\\";
  const auto writeFile = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return serverFolder + sMultiByteToWString(name);
  };
  std::vector<std::wstring> transferTexts, reviewTexts;
  const std::string main = sFileNameOf(title) + ".xml";
  std::string content = tocFile;
  if (content.empty()) {
    content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<publication kind=\"" + std::to_string(kind) + "\">\n";
    for (std::int32_t i = 0; *documentRefs != nullptr && i < (*documentRefs)->miCount; ++i)
      content += "  <document>" + sUtf8((*documentRefs)->pItems()[i].mpwName) + "</document>\n";
    content += "</publication>\n";
  }
  const std::wstring mainPath = writeFile(main, content);
  transferTexts.push_back(sMultiByteToWString(kind == kViewer ? "TOC\\" + main : main));
  transferTexts.push_back(mainPath);
  int extra = 0;
  for (const std::string& name : vSplitBars(transferSetting)) {
    transferTexts.push_back(sMultiByteToWString(name));
    transferTexts.push_back(writeFile("transfer_" + std::to_string(++extra) + ".dat", name + "\n"));
  }
  if ((request.miRunFlags & kReviewFlag) != 0)
    for (std::int32_t i = 0; *documentRefs != nullptr && i < (*documentRefs)->miCount; ++i) {
      const std::string form = "IPR_" + std::to_string((*documentRefs)->pItems()[i].miFileId) + ".xml";
      reviewTexts.push_back(sMultiByteToWString(form));
      reviewTexts.push_back(writeFile(form, "<iprForm/>\n"));
    }
  *transfers = pTextList(transferTexts);
  *reviews = pTextList(reviewTexts);
  *path = rpcmain::pCopyText(resultSetting == "none" ? std::wstring() : mainPath);
  return true;
}

}  // namespace devserver
