// The export form of procedure 73 (instruction 0, run flags 2): the TOC's
// current version is written as a TocStruct file below DIR/Temp/TocExport/
// and its server path returned for the download. Publications through 73
// are prepared in src/publish/prepare_publication.cpp.
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"
#include "toc/toc_struct_file.h"

#include <fstream>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kExportKind = 2;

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
    WriteTocStruct(out, mDatabase, request->miTocId, version, iLanguageRow(request->miDocLanguage));
    if (!out.good()) {
      SetError(error, L"The TOC file could not be written.");
      return false;
    }
    *path = rpcmain::pCopyText(store.sServerPath);
    return true;
  });
}

}  // namespace devserver
