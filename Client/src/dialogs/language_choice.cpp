// The language dialogs' list of the server's languages.
#include "quillon/dialogs/language_choice.h"

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/project_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free_value.h"

namespace quillon {

// Empties the target first, so a failed call leaves no old entries behind. A successful call
// without a list gives true and no languages.
bool oFetchLanguages(std::vector<SLanguageEntry>& languages) {
  languages.clear();
  SLanguageList* list = nullptr;
  const bool ok = oRpcGetLanguages(rSession(), false, list);
  if (ok && list != nullptr)
    for (std::int32_t i = 0; i < list->miCount; ++i)
      languages.push_back({list->pItems()[i].miId, rpcmain::sTextOf(list->pItems()[i].mpwText1),
                           rpcmain::sTextOf(list->pItems()[i].mpwText2)});
  RpcFreeValue(list);
  return ok;
}

// Builds the rows, with the neutral one first if offered. Its index of -1 marks it as having no
// entry in mvLanguages. With the neutral row and the second language as preset, miPreselected
// becomes 2.
CLanguageChoice::CLanguageChoice(bool offerNeutral, std::vector<SLanguageEntry> languages, std::int32_t preset)
    : mvLanguages(std::move(languages)) {
  if (offerNeutral) {
    mvRows.push_back({sToolText(kMsgNeutral), 0, -1});
    if (preset == 0) miPreselected = 0;
  }
  // Only the languages that have a flag get a row.
  for (std::size_t i = 0; i < mvLanguages.size() && i + 1 < 7; ++i) {
    // If the neutral row is offered, it keeps a preset of 0 even when a language has the ID 0.
    if (mvLanguages[i].miId == preset && !(offerNeutral && preset == 0)) miPreselected = static_cast<int>(mvRows.size());
    mvRows.push_back({mvLanguages[i].msName, static_cast<int>(i + 1), static_cast<int>(i)});
  }
}

// A row outside the list returns false and leaves the three results untouched.
bool CLanguageChoice::oChoose(int row, std::int32_t& id, std::wstring& name, std::wstring& code) const {
  if (row < 0 || static_cast<std::size_t>(row) >= mvRows.size()) return false;
  const SLanguageChoiceRow& chosen = mvRows[static_cast<std::size_t>(row)];
  if (chosen.miIndex < 0) {
    id = 0, name = chosen.msName, code = gppcLangShortW[0];
    return true;
  }
  // Goes through miIndex because an offered neutral row shifts the row numbers by one against
  // mvLanguages.
  const SLanguageEntry& language = mvLanguages[static_cast<std::size_t>(chosen.miIndex)];
  id = language.miId, name = language.msName, code = language.msCode;
  return true;
}

}  // namespace quillon
