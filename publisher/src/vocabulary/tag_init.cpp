// The initialisers of both generations: copy the raw tables into the members.
#include "pressel/tag.h"
#include "vocabulary/tables.h"

namespace {

// Fills the containers of the tag classes from the constant tables. The templates at the top do
// the copying, and each Init method binds one table to one member; InitAll runs them in the order
// they need. Positional tables go into arrays of the same length N, so a size mismatch does not
// compile. Word lists go into sets and maps, where position has no meaning.
template <std::size_t N>
void CopyTable(std::array<std::wstring, N>& target, const std::array<const wchar_t*, N>& source) {
  // Assigning from a pointer reads up to the terminator, so no slot may be null.
  for (std::size_t i = 0; i < N; ++i) target[i] = source[i];
}

template <std::size_t N>
void InsertBrex(std::set<std::wstring>& paths, std::set<std::wstring>& prefixes,
                const std::array<pressel_vocabulary::SBrexPair, N>& pairs) {
  for (const auto& pair : pairs) {
    paths.insert(pair.pcPath);
    prefixes.insert(pair.pcPrefix);
  }
}

template <std::size_t N>
void InsertXrefTexts(std::map<eXREFType, std::wstring>& target,
                     const std::array<pressel_vocabulary::SXrefText, N>& texts) {
  // emplace keeps the row that came first if a type is repeated.
  for (const auto& entry : texts) target.emplace(static_cast<eXREFType>(entry.iType), entry.pcText);
}

template <std::size_t N>
void InsertXrefKeys(std::map<std::wstring, eXREFType>& target,
                    const std::array<pressel_vocabulary::SXrefKey, N>& keys) {
  // A key already in the map keeps its type, so what was inserted earlier wins.
  for (const auto& key : keys) target.emplace(key.pcText, static_cast<eXREFType>(key.iType));
}

// The id is both the index of the name and the value stored: 47 files step1 for issue 2 and
// proceduralStep for issue 4, so either name leads to the same eName. There is no bounds check on
// the id.
template <std::size_t N>
void InsertCascNames(std::map<std::wstring, CTag::eName>& target, const std::array<std::wstring, CTag::eNameCount>& names,
                     const std::array<unsigned, N>& ids) {
  for (unsigned id : ids) target.emplace(names[id], static_cast<CTag::eName>(id));
}

}  // namespace

// Running it again changes nothing, because the arrays get the same texts and the sets and maps
// ignore what they already hold.
void CTag::InitAll() {
  InitNames();
  InitRelPaths();
  InitPaths();
  InitSuppls();
  InitCfgs();
  InitBrexAttribs();
  InitXREFTypes();
  InitTagElems();
  // Must come after InitNames, whose names become the keys; with names still empty, all ids would
  // fall on one key and only the first would stay.
  InitCascNames();
}

void CTag::InitCfgs() { CopyTable(mvsCfgs, pressel_vocabulary::kCfgs); }

void CTag2::InitNames() { CopyTable(mvsNames, pressel_vocabulary::kNamesIssue2); }
void CTag2::InitRelPaths() { CopyTable(mvsRelPaths, pressel_vocabulary::kRelPathsIssue2); }
void CTag2::InitPaths() { CopyTable(mvsPaths, pressel_vocabulary::kPathsIssue2); }
void CTag2::InitSuppls() { CopyTable(mvsSuppls, pressel_vocabulary::kSuppls); }
void CTag2::InitBrexAttribs() {
  InsertBrex(mvsBrexRangeAttribs, mvsBrexValPrefixes, pressel_vocabulary::kBrexPairsIssue2);
}
void CTag2::InitTagElems() {
  for (const wchar_t* name : pressel_vocabulary::kTagElemsIssue2) mvsTagElems.insert(name);
}
void CTag2::InitXREFTypes() {
  // Has to come first, since the loop below reads the map it fills.
  InsertXrefTexts(mmXREFTypeText, pressel_vocabulary::kXrefTextsIssue2);
  // Every forward text is a key of its own kind; the paragraph and step
  // elements follow.
  for (const auto& [type, text] : mmXREFTypeText) mmXREFTypeByText.emplace(text, type);
  InsertXrefKeys(mmXREFTypeByText, pressel_vocabulary::kXrefKeysIssue2);
}
void CTag2::InitCascNames() { InsertCascNames(mmCascNameByText, mvsNames, pressel_vocabulary::kCascNamesIssue2); }

void CTag4::InitNames() { CopyTable(mvsNames, pressel_vocabulary::kNamesIssue4); }
void CTag4::InitRelPaths() { CopyTable(mvsRelPaths, pressel_vocabulary::kRelPathsIssue4); }
void CTag4::InitPaths() { CopyTable(mvsPaths, pressel_vocabulary::kPathsIssue4); }
void CTag4::InitSuppls() { CopyTable(mvsSuppls, pressel_vocabulary::kSuppls); }
void CTag4::InitBrexAttribs() {
  InsertBrex(mvsBrexRangeAttribs, mvsBrexValPrefixes, pressel_vocabulary::kBrexPairsIssue4);
}
void CTag4::InitTagElems() {
  for (const wchar_t* name : pressel_vocabulary::kTagElemsIssue4) mvsTagElems.insert(name);
}
void CTag4::InitXREFTypes() {
  InsertXrefTexts(mmXREFTypeText, pressel_vocabulary::kXrefTextsIssue4);
  InsertXrefKeys(mmXREFTypeByText, pressel_vocabulary::kXrefKeysIssue4);
}
void CTag4::InitCascNames() { InsertCascNames(mmCascNameByText, mvsNames, pressel_vocabulary::kCascNamesIssue4); }
