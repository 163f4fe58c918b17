/*
 * Defines CMod's shared tables, the key order of its id map and small getters over its file head,
 * entities and status. Getters that return a reference fall back to the shared gsPubEmpty, since a
 * local string would be gone on return.
 */
#include "module/mod.h"

#include "input/file_head.h"
#include "messages/helpers.h"
#include "pressel/creation.h"

const std::map<eTagType, std::wstring> CMod::gmIPCItemNames = {
    {eTagSpare, L"SPARE"}, {eTagSupply, L"SUPPLY"}, {eTagSupequi, L"SUPEQUI"}, {eTagLRU, L"LRU"},
    {eTagSRU, L"SRU"},     {eTagEquip, L"EQUIP"},   {eTagRTX, L"RTX"},         {eTagModel, L"MODEL"},
};
const std::map<std::wstring, DWORD> CMod::gmApplicModelKinds = {
    {L"ALL", 1}, {L"VERSION", 2}, {L"ALL1", 16}, {L"INLINE1", 32}, {L"ALL2", 256}, {L"INLINE2", 512},
};
CThreadPoolBase* CMod::gmpCPool = nullptr;

// Only A-Z are folded, so accented letters that differ in case stay different keys. "ID2" sorts
// after "id10", because the first differing unit decides and 2 is above 1.
bool SLessNoCaseC::operator()(const std::wstring& a, const std::wstring& b) const {
  auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<std::uint16_t>(fold(a[i]));
    const auto cb = static_cast<std::uint16_t>(fold(b[i]));
    if (ca != cb) return ca < cb;
  }
  // With an equal common part the shorter key comes first: "fig" before "FIG1".
  return a.size() < b.size();
}

void CMod::WriteExtended(CXmlDocument, CXmlNode) {}

const std::wstring& CMod::rsGetDMC() const {
  return mpCFileHead != nullptr && mpCFileHead->oHasDMC() ? mpCFileHead->rsGetDMC() : gsPubEmpty;
}

const std::wstring& CMod::rsGetModelic() const {
  return mpCFileHead != nullptr && mpCFileHead->oHasDMC() ? mpCFileHead->rsGetModelic() : gsPubEmpty;
}

const std::wstring& CMod::rsGetEntiFile(const std::wstring& name) const {
  auto it = mmapEntities.find(name);
  return it != mmapEntities.end() ? it->second->rsGetFile() : gsPubEmpty;
}

DWORD CMod::uGetQALvl() const { return uCalcQALvl(mCStatus.uGetQA()); }
