// The notes of files exported (procedure 59): one XML file below
// DIR/Temp/NoteExport/ with a note element per file that has a note, its
// server path returned; an empty path when none of the files has one.
#include "server/handler.h"
#include "store/texts.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "fundel/special_chars.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_NoteExport, SessionRef session, bool documents, const SIntList* ids,
                                std::int32_t, wchar_t** path, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    std::ostringstream notes;
    int count = 0;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      CStatement find(mDatabase,
                      "SELECT f.name, n.text, n.created FROM notes n JOIN files f ON f.id = n.file_id"
                      " WHERE f.file_id = " ZERAN_FILE_OF_ID " AND f.project_id = ? AND f.kind = ? ORDER BY n.created DESC LIMIT 1");
      if (!find.Bind(ids->pItems()[i], ids->pItems()[i], session->miProjectId, documents ? 0 : 1).oStep()) continue;
      notes << "  <note file=\"" << sReplaceCharForXML(find.sColumn(0), true, false) << "\" time=\""
            << find.dColumn(2) << "\">" << sReplaceCharForXML(find.sColumn(1), true, false) << "</note>\n";
      ++count;
    }
    if (count == 0) {
      *path = rpcmain::pCopyText(L"");
      return true;
    }
    const STempStore store = NewTempStore("NoteExport", ".xml");
    std::ofstream out(store.local, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notes>\n" << notes.str() << "</notes>\n";
    if (!out.good()) {
      SetError(error, L"The notes file could not be written.");
      return false;
    }
    *path = rpcmain::pCopyText(store.sServerPath);
    return true;
  });
}

}  // namespace devserver
