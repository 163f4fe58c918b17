// The XML module reader: spares, supplies and equipment, CSN references and
// the CSN rows of IPC modules.
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "fundel/convert.h"
#include "dom/dom_reader.h"

namespace {

// One kind of item: the search path for ReadSupplyItems, the bare element name for the parent test
// in ReadCsnRefs, and the number stored in the record. Path and name have to denote the same
// element.
struct SDomSupplyKind {
  const wchar_t* pcPath;
  const wchar_t* pcName;
  DWORD uKind;
};
const SDomSupplyKind kDomSupplyKinds[] = {{L".//spare", L"spare", 1},     {L".//supply", L"supply", 2},
                                          {L".//supequi", L"supequi", 3}, {L".//equip", L"equip", 4},
                                          {L".//lru", L"lru", 5},         {L".//sru", L"sru", 6}};

// Uses the same AppendBlanks widths as the CSN and ISN fields, 13 and 3. They have to be changed
// together, or a reference no longer equals the number it refers to.
SCsnRef ReadCsnRefRecord(const CXmlNode& csnref) {
  SCsnRef ref;
  ref.msRefIpp = sXMLGetAttrib(csnref, "refipp");
  ref.msRefCsn = sXMLGetAttrib(csnref, "refcsn");
  CQuirevoReadBase::AppendBlanks(ref.msRefCsn, 13);
  ref.msRefIsn = sXMLGetAttrib(csnref, "refisn");
  CQuirevoReadBase::AppendBlanks(ref.msRefIsn, 3);
  return ref;
}

// The text at the location relative to the element; empty for an empty location.
std::string sGetFieldValue(const CXmlNode& element, const std::string& location) {
  return location.empty() ? std::string() : sXMLGetNodeText(element, location);
}

}  // namespace

// Goes kind by kind and not in document order. If two items share an id, the one read later wins,
// so a supply would replace a spare.
void CQuirevoReadDOM::ReadSupplyItems(const CXmlNode& content) {
  for (const SDomSupplyKind& kind : kDomSupplyKinds)
    for (const CXmlNode& item : content.selectNodes(kind.pcPath)) ReadSupplyItem(item, kind.uKind);
}

void CQuirevoReadDOM::ReadSupplyItem(const CXmlNode& item, DWORD kind) {
  const std::string id = sXMLGetAttrib(item, "id");
  // The id is the map key, so an item without one can only be counted.
  if (id.empty()) {
    ++muItemsWithoutId;
    return;
  }
  SSplySeqiSpre record;
  record.msName = sXMLGetNodeText(item, "nomen");
  record.msPnr = sXMLGetNodeText(item, "identno/pnr");
  record.msMfc = sXMLGetNodeText(item, "identno/mfc");
  record.msQty = sXMLGetNodeText(item, "qty");
  // This covers the csnref of an item that has an id; ReadCsnRefs handles items without one.
  if (const CXmlNode csnref = item.selectSingleNode(L"csnref")) record.mCsnRef = ReadCsnRefRecord(csnref);
  record.muKind = kind;
  mmSupplyItems[id] = record;
}

// Collects the references that ReadSupplyItem did not store, those below an item without an id,
// under the id of the csnref itself. References with another kind of parent are passed over.
void CQuirevoReadDOM::ReadCsnRefs(const CXmlNode& content) {
  for (const CXmlNode& csnref : content.selectNodes(L".//csnref")) {
    const CXmlNode parent = csnref.parentNode();
    if (!parent || !sXMLGetAttrib(parent, "id").empty()) continue;
    bool supplyParent = false;
    for (const SDomSupplyKind& kind : kDomSupplyKinds) supplyParent = supplyParent || parent.sNodeName() == kind.pcName;
    if (!supplyParent) continue;
    const std::string id = sXMLGetAttrib(csnref, "id");
    // With no id on the parent or on the reference there is no key left, so it is only counted.
    if (id.empty()) {
      ++muCsnRefsWithoutId;
      continue;
    }
    mmCsnRefs[id] = ReadCsnRefRecord(csnref);
  }
}

// Reached only for IPC modules with field definitions, as Parse returns early otherwise.
void CQuirevoReadDOM::ReadIpc(const CXmlNode& content) {
  const CXmlNode ipp = content.selectSingleNode(L"ipc/ipp");
  msIppn = sXMLGetAttrib(ipp, "ippn");
  msFid = sXMLGetAttrib(ipp, "fid");
  msIps = sXMLGetAttrib(ipp, "ips");
  msLge = sXMLGetAttrib(ipp, "lge");
  for (const CXmlNode& csn : content.selectNodes(L".//csn")) ReadCsnRow(csn);
}

// Builds one row: the fields of the CSN itself, then one field map per direct isn child in
// document order. The definitions decide which texts are read and under which index they are
// stored.
void CQuirevoReadDOM::ReadCsnRow(const CXmlNode& csn) {
  // Indexing adds an empty set when "CSN" or "ISN" is not defined; the loops then read no fields.
  const auto& csnDefs = (*mpIpcDefs)["CSN"];
  const auto& isnDefs = (*mpIpcDefs)["ISN"];
  SCsnRow row;
  std::string number = sXMLGetAttrib(csn, "csn");
  CQuirevoReadBase::AppendBlanks(number, 13);
  // Makes the CSN number known as an id beside the element ids that WalkTargets adds later.
  mvsIds.push_back(number);
  for (const auto& [field, def] : csnDefs) {
    // A reference into the map, so the changes below act on the stored value. Two definitions with
    // the same index would share it, and the later one would win.
    std::string& value = row.mmFields[def.miIndex];
    value = sGetFieldValue(csn, def.msLocation);
    // Kinds 3 and 4 keep their blanks and get the CSN width, because trimming would destroy the
    // fixed positions; other kinds are trimmed.
    if (def.miKind == 3 || def.miKind == 4)
      CQuirevoReadBase::AppendBlanks(value, 13);
    else
      TrimBlanks(value);
  }
  for (const CXmlNode& isn : csn.selectNodes(L"./isn")) {
    CsnFieldMap fields;
    ReadIsnFields(isn, isnDefs, fields);
    row.mvIsnFields.push_back(std::move(fields));
  }
  mvCsnRows.push_back(std::move(row));
}

// Stores a value for each definition, an empty location giving empty text, which may then be
// padded. Kinds 3 and 4 use width 3 here, not 13 as in ReadCsnRow.
void CQuirevoReadDOM::ReadIsnFields(const CXmlNode& isn, const std::map<std::string, SIpcFieldDef>& defs,
                                    CsnFieldMap& fields) {
  for (const auto& [field, def] : defs) {
    std::string value = sGetFieldValue(isn, def.msLocation);
    if (def.miKind == 3 || def.miKind == 4) {
      CQuirevoReadBase::AppendBlanks(value, 3);
    } else if (def.miKind == 5 || def.miKind == 6) {
      // For kinds 5 and 6 the location text decides the width: "csnref/@refcsn" gets 13 and
      // "csnref/@refisn" gets 3. With neither word in the location the value is stored as read,
      // without trimming.
      if (def.msLocation.find("refcsn") != std::string::npos)
        CQuirevoReadBase::AppendBlanks(value, 13);
      else if (def.msLocation.find("refisn") != std::string::npos)
        CQuirevoReadBase::AppendBlanks(value, 3);
    } else {
      TrimBlanks(value);
    }
    fields[def.miIndex] = value;
  }
}
