// The TOC list dialog's lists and the sub-TOC check. A TOC's
// object id (by which sub-TOC entries name it) is its id here.
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// A single bit of the status column, tested with &: a status of 6 (4 + 2) counts as in review, 3
// does not.
constexpr std::int32_t kStatusInReview = 4;

struct SChoice {
  std::int32_t iId;
  std::string sName, sTip;
  std::int32_t iStatus;
};

// The reason why the chosen TOC cannot become a sub-TOC of the edited one;
// empty when it can.
std::wstring sSubTocRefusal(CServerDatabase& database, std::int32_t language, std::int32_t editedTocId,
                            std::int32_t chosenTocId) {
  if (chosenTocId == editedTocId)
    return sInLanguage(language, L"A TOC cannot be a sub-TOC of itself.",
                       L"Ein Inhaltsverzeichnis kann nicht sein eigenes Unterinhaltsverzeichnis sein.");
  // Refuses a reference that would close a loop. If TOC 5 contains TOC 7, then editing 7 and
  // choosing 5 finds 7 in the set of 5 and is refused.
  if (setSubTocsOf(database, chosenTocId).count(editedTocId))
    return sInLanguage(language, L"The chosen TOC already contains the current TOC through its sub-TOCs.",
                       L"Das gew\u00e4hlte Inhaltsverzeichnis enth\u00e4lt das aktuelle bereits \u00fcber seine "
                       L"Unterinhaltsverzeichnisse.");
  return {};
}

}  // namespace

// Modes 0 and 1 list every TOC of the project, while 2 and 3 leave some out. Mode 1 keeps the
// refused TOCs but marks them as not selectable, with the reason as their tip. tocId matters in
// two modes alone: in mode 1 it is the edited TOC, in mode 2 the TOC whose users are sought.
bool CDevServerHandler::oHandle(rows::ZERAN_GetParentTocs, SessionRef session, std::int32_t /*labelId*/,
                                std::int32_t mode, std::int32_t tocId, SParentTocList** tocs, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (mode < 0 || mode > 3) {
      SetError(error, L"Unknown list mode " + std::to_wstring(mode) + L".");
      return false;
    }
    // The rows are read completely before the loop below runs its own queries for each TOC.
    std::vector<SChoice> found;
    CStatement rows(mDatabase, "SELECT id, name, description, status FROM tocs WHERE project_id = ? ORDER BY name, id");
    rows.Bind(session->miProjectId);
    while (rows.oStep())
      found.push_back(SChoice{static_cast<std::int32_t>(rows.iColumn(0)), rows.sColumn(1), rows.sColumn(2),
                              static_cast<std::int32_t>(rows.iColumn(3))});
    std::vector<SParentToc> list;
    for (const SChoice& toc : found) {
      bool selectable = true;
      std::wstring tip = sMultiByteToWString(toc.sTip);
      if (mode == 1) {
        const std::wstring refusal = sSubTocRefusal(mDatabase, session->miLanguage, tocId, toc.iId);
        selectable = refusal.empty();
        if (!selectable) tip = refusal;
      } else if (mode == 2) {
        // Looks at the newest version only, so a TOC that used tocId in an older version but no
        // longer does is left out.
        CStatement direct(mDatabase,
                          "SELECT count(*) FROM toc_items WHERE sub_toc_id = ? AND toc_version_id ="
                          " (SELECT max(id) FROM toc_versions WHERE toc_id = ?)");
        direct.Bind(tocId, toc.iId).oStep();
        if (direct.iColumn(0) == 0) continue;  // only the TOCs that use it themselves
      } else if (mode == 3) {
        if ((toc.iStatus & kStatusInReview) == 0) continue;
      }
      // Without a description or a refusal the tip goes out as null, not as an empty text.
      list.push_back(SParentToc{toc.iId, toc.iId, pWire(toc.sName),
                                tip.empty() ? nullptr : rpcmain::pCopyText(tip), selectable, toc.iStatus});
    }
    SParentTocList* out = pNewList<SParentToc>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) out->pItems()[i] = list[i];
    *tocs = out;
    return true;
  });
}

// The chosen TOC is looked up first, as it may have been deleted since the client got its list.
bool CDevServerHandler::oHandle(rows::ZERAN_CheckSubToc, SessionRef session, std::int32_t editedTocId,
                                std::int32_t chosenTocId, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    if (iTocVersion(mDatabase, session->miProjectId, chosenTocId) == 0) {
      SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist any more in this project.",
                                  L"Das Inhaltsverzeichnis existiert in diesem Projekt nicht mehr."));
      return false;
    }
    // The same rule as list mode 1, evaluated again on the present data. A refusal is reported as
    // the error text together with a false result.
    const std::wstring refusal = sSubTocRefusal(mDatabase, session->miLanguage, editedTocId, chosenTocId);
    if (!refusal.empty()) SetError(error, refusal);
    return refusal.empty();
  });
}

}  // namespace devserver
