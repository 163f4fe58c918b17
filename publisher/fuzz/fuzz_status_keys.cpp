// Fuzz target over the status, QA and key readers: the first byte picks the
// element generation (even: issue 4, odd: issue 2), the rest is the module.
#include <cstdint>
#include <map>
#include <string>

#include "fundel/s1000d_codes.h"
#include "helpers/dm_key.h"
#include "pressel/id_status.h"
#include "pressel/messages.h"
#include "../tests/helpers/key_test_heads.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/node.h"

namespace fuzz_status_keys {
class CSilentListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
  void EndBlock() override {}
};
}  // namespace fuzz_status_keys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Allocated once and never deleted, so the pointer held by the hub stays valid even while static
  // objects are destroyed at exit.
  static fuzz_status_keys::CSilentListener* listener = [] {
    auto* l = new fuzz_status_keys::CSilentListener;
    rCGetMsgInst().AddListener(l);
    return l;
  }();
  (void)listener;
  if (size == 0) return 0;
  // The low bit sets both the issue number given to the head and the element names searched for
  // below, so the two agree. Byte 0 gives issue 4 with dmAddress, byte 1 gives issue 2 with
  // dmaddres.
  const bool issue4 = (data[0] & 1) == 0;
  const std::wstring text = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  CXmlDocument doc = CXmlDocument::create();
  if (!doc.loadXML(text) || !doc.documentElement()) return 0;
  const CXmlNode root = doc.documentElement();
  const key_test_heads::CKeyHead head(L"D1", L"P", L"C", L"001", L"de", issue4 ? 4 : 2);
  // Neither search result is tested, so the readers below also run for modules that lack these
  // elements.
  const CXmlNode address = root.selectSingleNode(issue4 ? L"//dmAddress" : L"//dmaddres");
  const CXmlNode status = root.selectSingleNode(issue4 ? L"//dmStatus" : L"//status");
  CDMStatus dm;
  const SBrexLookup lookup;
  dm.oResolveBrexDmRef(address, status, L"D1", &head, &lookup);
  // The repeat with the same arguments runs the resolver on a status object that has already been
  // through it once.
  dm.oResolveBrexDmRef(address, status, L"D1", &head, &lookup);
  CPMStatus pm;
  pm.ParseIssueInfo(address, status, L"D1", &head);
  pm.oParseLanguageText(address, &head);
  for (const CXmlNode& qa : root.selectNodes(issue4 ? L"//qualityAssurance" : L"//qa")) (void)uParseQAFlags(qa, &head);
  std::map<std::wstring, CFileHead*> registry;
  // The registry holds non-const head pointers, hence the cast. It is rebuilt for each input and
  // owns nothing; the head is declared earlier and so outlives it.
  InsertByDMKey(registry, const_cast<key_test_heads::CKeyHead*>(&head));
  for (const CXmlNode& ref : root.selectNodes(issue4 ? L"//dmRef" : L"//refdm")) {
    std::wstring dmc;
    GetDMCFromNode(ref, dmc);
    // Both strings are filled while the key is made, and then build a second lookup key by hand:
    // with issue 002 and in-work 01 it is P-C_D1_002_01. The registry is thus searched by the
    // reference's own key and by one that carries the registered head's codes.
    std::wstring issNo, inWork;
    const std::wstring key = sMakeDMKeyOfRef(dmc, ref, &head, &issNo, &inWork);
    SDMKeyFallbacks fallbacks;
    GetDMKeyFallbacks(key, fallbacks);
    (void)pCFindByDMKey(registry, key);
    (void)pCFindByDMKey(registry, L"P-C_D1_" + issNo + L"_" + inWork);
  }
  return 0;
}
