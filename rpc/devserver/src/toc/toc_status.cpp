// The release status of a table of contents: a value with the top bit set
// takes the bits below it away (0x80000004 ends the review), another value
// sets its bits. The label texts are not kept here. Only users with the
// workflow flag change a status.
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

bool CDevServerHandler::oHandle(rows::ZERAN_SetTocStatus, SessionRef session, std::int32_t tocId, std::int32_t status,
                                const wchar_t* comment, const wchar_t*, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasReviewRight(session, error)) return false;
    const auto bits = static_cast<std::uint32_t>(status);
    const bool remove = (bits & 0x80000000u) != 0;
    const std::int64_t value = bits & 0x7FFFFFFFu;
    CStatement(mDatabase, remove ? "UPDATE tocs SET status = status & ~? WHERE id = ?"
                                 : "UPDATE tocs SET status = status | ? WHERE id = ?")
        .Bind(value, tocId)
        .Run();
    if (mDatabase.iChanges() == 0) {
      SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist.", L"Das TOC existiert nicht."));
      return false;
    }
    // The comment stands at the TOC's latest version.
    CStatement(mDatabase,
               "UPDATE toc_versions SET status_text = ? WHERE id = (SELECT max(id) FROM toc_versions WHERE toc_id = ?)")
        .Bind(sUtf8(comment), tocId)
        .Run();
    return true;
  });
}

}  // namespace devserver
