/*
 * Collects the allowed values below an XML node as pairs of lower and upper text, matching child
 * names against those CTag gives for the file head and correcting each text for the database.
 */
#include "tags/tag_range.h"

#include "database/database.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_tag_range {
std::wstring sCorrected(std::wstring text) {
  CorrectTextForDB(text);
  return text;
}
}  // namespace pressel_tag_range

// Entries already in values stay, which lets CTagIdentno gather several serial elements of one
// part in the same list.
void ReadSingleRangeValues(const CPubMainBase* run, const CFileHead* head, const CXmlNode& node,
                           std::vector<SRange>& values) {
  using pressel_tag_range::sCorrected;
  if (!node) return;
  const std::wstring& single = CTag::rsGet(CTag::eName(277), head);
  const std::wstring& range = CTag::rsGet(CTag::eName(276), head);
  const std::wstring& from = CTag::rsGet(CTag::eName(270), head);
  const std::wstring& to = CTag::rsGet(CTag::eName(269), head);
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    const std::wstring name = child.sBaseName();
    if (name == single) {
      const std::wstring text = sCorrected(child.sText());
      if (!text.empty()) values.push_back({text, text});
      if (run != nullptr && run->oIsMandantPLV() && CTag::uGetSchemaMajor(head) == 2)
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kVersrankSingleNotAllowedMandator, run->rsGetMandator());
    } else if (name == range && child.eType() == eXmlElement) {
      SRange pair{sCorrected(child.sGetAttribute(from)), sCorrected(child.sGetAttribute(to))};
      // A range open on one side is kept with an empty text for the missing bound: a "from" of 10
      // without a "to" gives {"10", ""}.
      if (!pair.msFrom.empty() || !pair.msTo.empty()) values.push_back(std::move(pair));
    }
  }
}
