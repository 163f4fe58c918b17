// The factories of repository references and items.
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_data_set.h"
#include "tags/tag_techrep.h"
#include "xml/node.h"

namespace pressel_tag_techrep_factory {
// A module without a file head is still reported, with an empty file name and an empty type.
void WriteUnsupported(const CMod& module) {
  const CFileHead* head = module.pGetFileHead();
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported, head != nullptr ? head->rsGetFile() : std::wstring(),
                       head != nullptr ? head->rsGetModType() : std::wstring());
}
}  // namespace pressel_tag_techrep_factory

// Picks the class from the entry number of the element's name. The entries handled are the ones
// eKindOf in tag_xml_text.cpp counts as repository references, so the two lists must change
// together. An entry outside them is reported and gives null.
CTagTRRef* CMod::pCreateTRRef(const CXmlNode& node, CTag::eName entry) {
  CTagIdentno* identno = nullptr;
  switch (static_cast<unsigned>(entry)) {
    case 131: return new CTagAccpnl(this, node);
    case 133: return new CTagEin(this, node);
    case 136: return new CTagCb(this, node);
    case 138: return new CTagConsupply(this, node);
    case 141: return new CTagCon(this, node);
    case 143: return new CTagMfc(this, node);
    case 145:
    case 146:
    case 147:
      identno = new CTagIdentno(this, node, false, true);
      // The constructor is not told the entry, so the type is set before the object is handed out:
      // 146 gives 54 + (146 - 145) = 55.
      identno->SetType(static_cast<eTagType>(54 + (static_cast<unsigned>(entry) - 145)));
      return identno;
    case 150: return new CTagTool(this, node);
    case 153: return new CTagZone(this, node);
    default:
      pressel_tag_techrep_factory::WriteUnsupported(*this);
      return nullptr;
  }
}

CTagTechRep* CModTechRep::pCreateTRItem(const CXmlNode& spec, CTag::eName kind) {
  const unsigned entry = static_cast<unsigned>(kind);
  // Runs parallel to the item kinds 81 to 89, so the order counts: kind 84 reads index 3, entry
  // 105. The range check must precede the lookup, since a kind below 81 would wrap the unsigned
  // index.
  static const unsigned kIdentEntries[] = {91, 95, 101, 105, 108, 114, 116, 120, 125};
  if (entry < 81 || entry > 89) {
    pressel_tag_techrep_factory::WriteUnsupported(*this);
    return nullptr;
  }
  const std::wstring& path = CTag::rsGet(CTag::eName(kIdentEntries[entry - 81]), pGetFileHead());
  // With no path for the entry, the item is still built, from a null node.
  const CXmlNode ident = path.empty() ? CXmlNode() : spec.selectSingleNode(path);
  std::unique_ptr<CTagTechRep> item;
  switch (entry) {
    case 81: item = std::make_unique<CTagTRAccpnl>(this, ident); break;
    case 82: item = std::make_unique<CTagTREin>(this, ident); break;
    case 83: item = std::make_unique<CTagTRCb>(this, ident); break;
    case 84: item = std::make_unique<CTagTRConsupply>(this, ident); break;
    case 85: item = std::make_unique<CTagTRCon>(this, ident); break;
    case 86: item = std::make_unique<CTagTROrganization>(this, ident); break;
    case 87: item = std::make_unique<CTagTRPart>(this, ident); break;
    case 88: item = std::make_unique<CTagTRTool>(this, ident); break;
    default: item = std::make_unique<CTagTRZone>(this, ident); break;
  }
  // Registration has to follow construction, which computes the key. The module receives the item
  // itself; the data set, when the run has one, receives the kind and this module.
  AddTR(item->msId, item.get());
  if (ITagDataSet* dataSet = pCTagDataSetOf(pGetRun())) dataSet->AddTR(entry, item->msId, this);
  return item.release();
}
