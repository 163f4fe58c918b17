/*
 * Builds the text keys of data modules and the rules by which a search loosens them. GetDMKeys
 * files a head under its own fields and under "*" in their place, so that a search needs nothing
 * but exact map lookups. After a miss, GetDMKeyFallbacks splits the key asked for into looser
 * ones, which the header's pFindByDMKey tries in turn, and CheckFallback reports where the module
 * found differs. The tab-joined keys and the check of the model code stand apart from the
 * registries.
 */
#include "helpers/dm_key.h"

#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "xml/node.h"

namespace pressel_dm_key {
// Stored in the keys as a plain character, not matched as a pattern: a key with "*" is found only
// because GetDMKeys registered that very text.
const std::wstring gsKeyAny = L"*";

// Returns a reference to its argument, so the argument must outlive the use of the result.
const std::wstring& rsFieldOr(const std::wstring& text) { return text.empty() ? gsKeyAny : text; }

// Joins the fields unchecked: a field that itself holds "_" gives a key of more than four fields,
// for which GetDMKeyFallbacks finds no fallbacks.
std::wstring sKey(const std::wstring& dme, const std::wstring& dmc, const std::wstring& issNo,
                  const std::wstring& lang) {
  std::wstring key;
  key.reserve(dme.size() + dmc.size() + issNo.size() + lang.size() + 3);
  key += dme;
  key += L'_';
  key += dmc;
  key += L'_';
  key += issNo;
  key += L'_';
  key += lang;
  return key;
}

// Decimal value of the leading digits; none count as 0.
unsigned long uIssNoValue(const std::wstring& issNo) {
  unsigned long value = 0;
  for (wchar_t c : issNo) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + static_cast<unsigned long>(c - L'0');
    // Issue numbers above 4294967295 all count as that value, so two of them tie in
    // oIsPreferredDMKeyHead.
    if (value > 0xFFFFFFFFul) return 0xFFFFFFFFul;
  }
  return value;
}

std::wstring sBeforeHyphen(const std::wstring& field) { return field.substr(0, field.find(L'-')); }

void WriteDuplicate(const CFileHead& head) { rCGetMsgInst().Write(MSG_WARN, pressel_msg::kDMCFoundMoreThanOnce, sMakeDMKey(head)); }

void CheckFallback(eFallback kind, const std::wstring& key, const SDMKeyFallbacks& fallbacks,
                   const CFileHead& found) {
  // Each kind checks the field that its fallback key left open. A field the found module leaves
  // empty never counts as divergent. The issue number compared is the one cut at its hyphen: a key
  // with "001-02" accepts a module of issue "001" without a message.
  switch (kind) {
    case eFbSameIssNo:
      if (!found.rsGetLangLang().empty() && found.rsGetLangLang() != fallbacks.sLang)
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kReferenceDataModuleDoesNot, key, sMakeDMKey(found));
      break;
    case eFbSameDme:
    case eFbAny:
      if (!found.rsGetIssNo().empty() && found.rsGetIssNo() != fallbacks.sIssNo)
        rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kReferenceDataModuleDoesNotExistDivergent, key, sMakeDMKey(found));
      break;
    case eFbAnyDmeIssNo:
      if (!found.rsGetDmeCode().empty() && found.sGetDme() != fallbacks.sDme)
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kReferenceDataModuleDoesNotExist, key, sMakeDMKey(found));
      break;
  }
}
}  // namespace pressel_dm_key

std::wstring sMakeDMKey(const std::wstring& dmeProd, const std::wstring& dmeCode, const std::wstring& dmc,
                        const std::wstring& issNo, const std::wstring& lang) {
  using namespace pressel_dm_key;
  if (dmc.empty()) return std::wstring();
  // The producer decides alone: a code without producer is dropped and the field becomes "*".
  return sKey(dmeProd.empty() ? gsKeyAny : dmeProd + L"-" + dmeCode, dmc, rsFieldOr(issNo), rsFieldOr(lang));
}

std::wstring sMakeDMKey(const CFileHead& head) {
  if (!head.oHasDMC()) return std::wstring();
  return sMakeDMKey(head.rsGetDmeProd(), head.rsGetDmeCode(), head.rsGetDMC(), head.rsGetIssNo(),
                    head.rsGetLangLang());
}

// The three bits of i choose which fields become "*". The set merges equal keys: a head with issue
// 001 but neither extension nor language gets two, "*_DMC_001_*" and "*_DMC_*_*". The latter is
// made for each head with a DMC, and InsertByDMKey uses it to tell whether the DMC is known.
void GetDMKeys(const CFileHead& head, std::set<std::wstring>& keys) {
  using namespace pressel_dm_key;
  if (!head.oHasDMC() || head.rsGetDMC().empty()) return;
  const std::wstring dme = head.rsGetDmeProd().empty() ? std::wstring() : head.sGetDme();
  for (unsigned i = 0; i < 8; ++i) {
    const std::wstring& e = (i & 1) != 0 ? gsKeyAny : rsFieldOr(dme);
    const std::wstring& n = (i & 2) != 0 ? gsKeyAny : rsFieldOr(head.rsGetIssNo());
    const std::wstring& l = (i & 4) != 0 ? gsKeyAny : rsFieldOr(head.rsGetLangLang());
    keys.insert(sKey(e, head.rsGetDMC(), n, l));
  }
}

// The higher issue number wins, "002" over "001", and an empty one counts as 0. On a tie a head
// without language replaces one with a language, then one without extension replaces one with an
// extension. Equal heads give false, so the one registered first stays.
bool oIsPreferredDMKeyHead(const CFileHead& newHead, const CFileHead& oldHead) {
  using namespace pressel_dm_key;
  const unsigned long newIss = uIssNoValue(newHead.rsGetIssNo());
  const unsigned long oldIss = uIssNoValue(oldHead.rsGetIssNo());
  if (newIss != oldIss) return newIss > oldIss;
  if (newHead.rsGetLangLang().empty() && !oldHead.rsGetLangLang().empty()) return true;
  return newHead.sGetDme().empty() && !oldHead.sGetDme().empty();
}

void GetDMKeyFallbacks(const std::wstring& key, SDMKeyFallbacks& fb) {
  using namespace pressel_dm_key;
  // Cleared before the key is split, since pFindByDMKey takes an empty sAny as the sign that there
  // are no fallbacks.
  fb = SDMKeyFallbacks();
  std::wstring fields[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = key.find(L'_', start);
    // The last field, and no other, must end without a "_"; a key with fewer or more than three of
    // them is given up.
    if ((end == std::wstring::npos) != (i == 3)) return;
    fields[i] = key.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    start = end + 1;
  }
  const std::wstring& ext = fields[0];
  const std::wstring& dmc = fields[1];
  if (dmc.empty()) return;
  // Cuts "001-02" to "001" and "en-US" to "en", so the fallbacks can find modules registered
  // without these additions.
  const std::wstring issNo = sBeforeHyphen(fields[2]);
  const std::wstring lang = sBeforeHyphen(fields[3]);
  fb.sAny = sKey(gsKeyAny, dmc, gsKeyAny, gsKeyAny);
  fb.sSameIssNo = sKey(ext, dmc, issNo, gsKeyAny);
  fb.sSameDme = sKey(ext, dmc, gsKeyAny, gsKeyAny);
  fb.sAnyDmeIssNo = sKey(gsKeyAny, dmc, issNo, gsKeyAny);
  fb.sIssNo = issNo == gsKeyAny ? std::wstring() : issNo;
  fb.sLang = lang == gsKeyAny ? std::wstring() : lang;
  fb.sDme = ext == gsKeyAny ? std::wstring() : ext;
}

// The head must not be null, since rCHeadOf dereferences it.
void InsertByDMKey(std::map<std::wstring, CFileHead*>& registry, CFileHead* head) {
  InsertByDMKey(registry, head, pressel_dm_key::rCHeadOf);
}

CFileHead* pCFindByDMKey(const std::map<std::wstring, CFileHead*>& registry, const std::wstring& key) {
  return pFindByDMKey(registry, key, pressel_dm_key::rCHeadOf);
}

std::wstring sMakeDMKeyOfRef(const std::wstring& dmc, const CXmlNode& ref, const CFileHead* head,
                             std::wstring* issNoOut, std::wstring* inWorkOut) {
  // Names: relative paths 0 issue, 5 language; names 20 issue number,
  // 21 in-work, 23 language, 24 country, 30/31 extension producer and code.
  std::wstring issNo, inWork, lang, dmeProd, dmeCode;
  // Without a reference node the key names the DMC alone, "*_DMC_*_*".
  if (ref) {
    const CXmlNode issue = ref.selectSingleNode(CTag::rsGet(static_cast<CTag::eRelPath>(0), head));
    if (issue) {
      issNo = issue.sGetAttribute(CTag::rsGet(static_cast<CTag::eName>(20), head));
      // Keys are compared as exact text, so issue "1" has to become "001" to meet a module
      // registered with three digits.
      if (!issNo.empty() && issNo.size() != 3) issNo = sFillZero(issNo, 3);
      // The in-work number is handed to the caller but does not enter the key.
      inWork = issue.sGetAttribute(CTag::rsGet(static_cast<CTag::eName>(21), head));
      if (!inWork.empty() && inWork.size() != 2) inWork = sFillZero(inWork, 2);
    }
    const CXmlNode language = ref.selectSingleNode(CTag::rsGet(static_cast<CTag::eRelPath>(5), head));
    if (language) lang = sToLower(language.sGetAttribute(CTag::rsGet(static_cast<CTag::eName>(23), head)));
    auto read = [&](unsigned id) {
      // The extension sits beside the code: below the reference (older
      // generation) or below its identification child (dmRef/dmRefIdent).
      const std::wstring& path = CTag::rsGet(static_cast<CTag::eName>(id), head);
      CXmlNode node = ref.selectSingleNode(path);
      if (!node) node = ref.selectSingleNode(L"*/" + path);
      return node ? sToUpper(node.sText()) : std::wstring();
    };
    dmeProd = read(30);
    dmeCode = read(31);
  }
  // Set in every case, to empty text when the reference gives no number, so no earlier value of
  // the caller remains.
  if (issNoOut != nullptr) *issNoOut = issNo;
  if (inWorkOut != nullptr) *inWorkOut = inWork;
  return sMakeDMKey(dmeProd, dmeCode, dmc, issNo, lang);
}

namespace pressel_dm_key {
bool oInsertJoined(std::set<std::wstring>& keys, std::initializer_list<const std::wstring*> texts) {
  std::wstring key;
  // A flag rather than a test for an empty key, because the first text may be empty: "", "a", "b"
  // must keep its leading tab to differ from "a", "", "b".
  bool first = true;
  for (const std::wstring* text : texts) {
    if (!first) key += L'\t';
    first = false;
    key += *text;
  }
  return keys.insert(std::move(key)).second;
}
}  // namespace pressel_dm_key

bool InsertTabKey(std::set<std::wstring>& keys, const std::wstring& t1, const std::wstring& t2,
                  const std::wstring& t3, const std::wstring& t4, const std::wstring& t5) {
  return pressel_dm_key::oInsertJoined(keys, {&t1, &t2, &t3, &t4, &t5});
}

bool InsertTabKey(std::set<std::wstring>& keys, const std::wstring& t1, const std::wstring& t2,
                  const std::wstring& t3) {
  return pressel_dm_key::oInsertJoined(keys, {&t1, &t2, &t3});
}

bool oIsPubModelic(const std::wstring& modelic, const std::wstring& tocModelic, const std::wstring& writerModelic) {
  if (oCompEqualNoCase(modelic, tocModelic)) return true;
  // An empty writerModelic is not compared, so it cannot match an empty modelic.
  if (!writerModelic.empty() && oCompEqualNoCase(modelic, writerModelic)) return true;
  // Written at each failed call; nothing here remembers codes already reported.
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kModelicDiffersFromModelicPublication, modelic);
  return false;
}
