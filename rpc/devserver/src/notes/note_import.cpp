// The import of a notes file that the client uploaded: begin hands out the
// upload path, end (and finish, with a document language) reads the file and
// reports through the call's callbacks. The notes are counted, not stored:
// their place in the database is not modelled here.
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"
#include "rpcmain/callbacks.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

struct SNoteImportState : SContextState {
  SNoteImportState() : SContextState(EContextKind::eNoteImport) {}
  std::filesystem::path upload;
};

// The elements "note" of the text.
std::size_t uCountNotes(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("<note"); at != std::string::npos; at = text.find("<note", at + 1)) {
    const char next = at + 5 < text.size() ? text[at + 5] : '\0';
    if (next == '>' || next == ' ' || next == '/' || next == '\t' || next == '\r' || next == '\n') ++count;
  }
  return count;
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_NoteImportBegin, SContextHandle* handle, SessionRef session,
                                wchar_t** path, wchar_t** error) {
  if (!oInTransaction(error, [&](CTransaction&) {
        return oHasLevel(session, ERightsLevel::eDocuments, 4, error) &&
               oHasLevel(session, ERightsLevel::eGraphics, 4, error);
      }))
    return false;
  auto state = std::make_shared<SNoteImportState>();
  const STempStore store = NewTempStore("NoteImport", ".bin");
  state->upload = store.local;
  *path = rpcmain::pCopyText(store.sServerPath);
  *handle = hNewContext(Call(), state, [](std::shared_ptr<void>& open) {
    auto* notes = static_cast<SNoteImportState*>(std::static_pointer_cast<SContextState>(open).get());
    std::error_code ignored;
    std::filesystem::remove(notes->upload, ignored);
  });
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_NoteImportEnd, SContextHandle* handle, wchar_t** error) {
  return oHandle(rows::ZERAN_NoteImportFinish{}, handle, 2, error);
}

bool CDevServerHandler::oHandle(rows::ZERAN_NoteImportFinish, SContextHandle* handle, std::int32_t language,
                                wchar_t** error) {
  auto state = pContextOf<SNoteImportState>(Call(), *handle, EContextKind::eNoteImport);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::ifstream in(state->upload, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::error_code ignored;
  std::filesystem::remove(state->upload, ignored);
  ZERAN_CbProgressText(L"Importing notes");
  bool stop = false;
  ZERAN_CbAskProgress(500, &stop);
  const std::size_t notes = uCountNotes(text);
  if (notes == 0) {
    SetError(error, L"The file holds no notes.");
    return false;
  }
  ZERAN_CbLogLine((std::to_wstring(notes) + L" notes imported (document language " + std::to_wstring(language) + L").").c_str());
  ZERAN_CbAskProgress(1000, &stop);
  return true;
}

}  // namespace devserver
