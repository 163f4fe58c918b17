// The queries of a parsed file: information, hotspots, layers, listings,
// element statistics and illustration codes.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "elements/structures.h"
#include "metafold/file.h"

namespace metafold_queries {

// Answers questions about a parsed file from its hotspot list, element list and global parameters.
// The queries with an output argument add to what the caller passes in and do not clear it, so a
// second call with the same container builds on the first. Wide results are made by widening each
// byte. SortHotspots changes the order that the later hotspot queries follow.
std::wstring wsLatin1(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  // The unsigned cast keeps bytes above 127 positive: 0xE9 becomes 0x00E9 even where char is
  // signed.
  for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

bool oDigit(char c) { return c >= '0' && c <= '9'; }

// Leading numbers numerically, then byte order.
bool oNameBefore(const CStrctBegAppStr* a, const CStrctBegAppStr* b) {
  const std::string& x = a->rsGetHSName();
  const std::string& y = b->rsGetHSName();
  // Both names must begin with a digit to be compared by number: "2" comes before "10", which byte
  // order would reverse. Equal numbers, such as "007" and "7", fall through to byte order, as do
  // numbers so large that strtoll clamps both to the same limit.
  if (!x.empty() && !y.empty() && oDigit(x[0]) && oDigit(y[0])) {
    const long long nx = std::strtoll(x.c_str(), nullptr, 10);
    const long long ny = std::strtoll(y.c_str(), nullptr, 10);
    if (nx != ny) return nx < ny;
  }
  return x < y;
}

}  // namespace metafold_queries

void CFileCGM::GetCgmInfo(CCgmInfo& info) const {
  info.dMetricScale = dMetricScale;
  info.dVdcX1 = ptExtent1.x;
  info.dVdcY1 = ptExtent1.y;
  info.dVdcX2 = ptExtent2.x;
  info.dVdcY2 = ptExtent2.y;
  info.vHSInfo.reserve(info.vHSInfo.size() + vHotspots.size());
  for (const CStrctBegAppStr* hotspot : vHotspots) {
    // The unique_ptr holds the record until the vector has taken the pointer; only then is it
    // released to info, which deletes it later.
    auto record = std::make_unique<SCgmHSInfo>(hotspot);
    info.vHSInfo.push_back(record.get());
    record.release();
  }
}

void CFileCGM::GetHotspotIdNames(std::map<std::string, std::string>& names) const {
  // If two hotspots share an identifier, the later one in the list sets the name.
  for (const CStrctBegAppStr* hotspot : vHotspots) names.insert_or_assign(hotspot->rsGetIdent(), hotspot->rsGetHSName());
}

void CFileCGM::GetHotspotIdNames(std::map<std::wstring, std::wstring>& names) const {
  using metafold_queries::wsLatin1;
  for (const CStrctBegAppStr* hotspot : vHotspots)
    names.insert_or_assign(wsLatin1(hotspot->rsGetIdent()), wsLatin1(hotspot->rsGetHSName()));
}

void CFileCGM::GetHotspotNames(std::set<std::string>& names) const {
  for (const CStrctBegAppStr* hotspot : vHotspots) names.insert(hotspot->rsGetHSName());
}

void CFileCGM::GetHotspotNames(std::set<std::wstring>& names) const {
  for (const CStrctBegAppStr* hotspot : vHotspots) names.insert(metafold_queries::wsLatin1(hotspot->rsGetHSName()));
}

// Without unique the names keep the hotspot order, repeats included. With it they pass through a
// set and come out in byte order without repeats, though names already in the caller's vector are
// not compared.
void CFileCGM::GetHotspotNames(std::vector<std::string>& names, bool unique) const {
  if (!unique) {
    for (const CStrctBegAppStr* hotspot : vHotspots) names.push_back(hotspot->rsGetHSName());
    return;
  }
  std::set<std::string> set;
  GetHotspotNames(set);
  names.insert(names.end(), set.begin(), set.end());
}

void CFileCGM::GetRegionList(std::vector<std::vector<SPoint>>& regions) const {
  for (const CStrctBegAppStr* hotspot : vHotspots) regions.push_back(hotspot->rvGetRegion());
}

void CFileCGM::GetRegionTypeList(std::vector<int>& types) const {
  for (const CStrctBegAppStr* hotspot : vHotspots) types.push_back(hotspot->iGetRegionType());
}

void CFileCGM::GetStructure(CStructCGM::eOutput flags, std::string& text) const {
  // Only a binary file has a start address to pass on; otherwise null is given.
  const char* start = oBinary ? pcStart : nullptr;
  for (const CStructCGM* element : lstElements) CStructCGM::OutStruct(element, flags, start, text);
}

void CFileCGM::CountStructures(DWORD (&counters)[guCGMElemCount], std::vector<std::string>& unknownFiles) const {
  bool unknown = false;
  for (const CStructCGM* element : lstElements) {
    const eCGMElem type = element->eGetType();
    // The type is used as an array index, so both ends of the range are checked first.
    if (type >= 0 && static_cast<DWORD>(type) < guCGMElemCount)
      ++counters[type];
    else
      unknown = true;
  }
  // The file name is added once, however many unknown elements there were.
  if (unknown) unknownFiles.push_back(sFileName);
}

void CFileCGM::ListHotspots(CStructCGM::eListHS flags, CStructCGM::eCompareType compare, std::string& text) const {
  const bool withId = (flags & CStructCGM::eListHSWithId) != 0;
  const bool all = (flags & CStructCGM::eListHSAll) != 0;
  if (withId) text += "ApsID\t";
  text += "ApsName\tHotspotText\n";
  for (const CStrctBegAppStr* hotspot : vHotspots) {
    // Without the flag for all, only hotspots for which oCompareNameText holds are listed.
    if (!all && !hotspot->oCompareNameText(compare)) continue;
    if (withId) text += hotspot->rsGetIdent() + "\t";
    text += hotspot->rsGetHSName() + "\t";
    text += hotspot->rsGetHSText().empty() ? std::string("<empty>") : hotspot->rsGetHSText();
    text += "\n";
  }
}

// std::sort does not keep the order of equal names.
void CFileCGM::SortHotspots() { std::sort(vHotspots.begin(), vHotspots.end(), metafold_queries::oNameBefore); }

std::vector<std::string> CFileCGM::vGetIcnList() const {
  return std::vector<std::string>(globalParams.setIcns.begin(), globalParams.setIcns.end());
}

// The name is put into upper case, trimmed of blanks and tabs and freed of one leading "ICN-"
// before the lookup, so " icn-ab1 " is looked up as "AB1".
bool CFileCGM::oHasEmbeddedICN(const std::string& name) const {
  std::string code = name;
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto first = code.find_first_not_of(" \t");
  // A name of blanks alone needs its own branch, since substr would throw for npos.
  if (first == std::string::npos) {
    code.clear();
  } else {
    code = code.substr(first, code.find_last_not_of(" \t") - first + 1);
  }
  if (code.size() >= 4 && code.compare(0, 4, "ICN-") == 0) code.erase(0, 4);
  return globalParams.setIcns.count(code) != 0;
}
