// Fuzz target over applicability, parts data and stock numbers: the input is
// loaded as a document (its first byte picks issue 2.3 or 4.1 and the
// mandator NONE, QOR or PLV_3.4.0); its applic elements are built with the
// run's data set, its CSN elements in an IPC module (their items registered),
// its parts-list links and NSN elements as such, and the three reference
// checks run over what was built. Every outcome must be a result or the
// layer's pointer error, never a crash, a leak or another exception.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace pressel_fuzz_tag_parts {

class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

struct SRun {
  // mJob must stay declared before mRun, because members are initialised in declaration order and
  // the run is constructed from the job. The mandator list is cleared first, so it is filled from
  // kMandators alone, the same array from which each input's mandator is picked.
  SRun() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    for (const wchar_t* name : kMandators) toc.AddToMandatorList(name);
  }
  static constexpr const wchar_t* kMandators[] = {L"NONE", L"QOR", L"PLV_3.4.0"};
  SPublish mJob;
  CPubMain mRun;
};

// Looks the element name up through the module's head, so one id can match the spelling of
// whichever issue the input chose.
const std::wstring& rsName(const CMod& module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module.pGetFileHead());
}

void Check(CPubMainBase* run, const CTagNSN& nsn) { nsn.oReportErrFlags(run, L"F", MSG_ERROR); }

}  // namespace pressel_fuzz_tag_parts

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pressel_fuzz_tag_parts;
  static CQuietListener listener;
  static const bool registered = (rCGetMsgInst().AddListener(&listener), true);
  (void)registered;
  static SRun run;
  if (size == 0) return 0;
  const double issue = data[0] % 2 == 0 ? 2.3 : 4.1;
  // The run is static, so the mandator is set anew for each input, before the module is created.
  // Issue and mandator come from separate parts of the byte: 5 is odd, giving 4.1, and 5 / 2 = 2
  // selects PLV_3.4.0; 6 gives 2.3 and, as 3 % 3 = 0, NONE.
  run.mRun.pCGetPubSetsNotConst()->rGetIniTOC().SetMandator(SRun::kMandators[(data[0] / 2) % 3], 0);
  CFileHead head = CFileHead::create(IPC, issue);
  std::unique_ptr<CMod> owner(CMod::pCCreate(&head, nullptr, &run.mRun));
  // The run and data set are shared, but the module belongs to this input. The tags below are
  // built with the concrete IPC type, so an input whose module is not one ends here.
  auto* module = dynamic_cast<CModIPC*>(owner.get());
  if (module == nullptr) return 0;
  CXmlDocument document = CXmlDocument::create();
  if (!document.loadXML(sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))) return 0;
  const CXmlNode root = document.documentElement();
  if (!root) return 0;
  CPubDataSet& dataSet = *run.mRun.pCGetDataSet();
  // These containers are declared after the module and the document, so at return the tags are
  // destroyed before the objects they were built from.
  std::vector<std::unique_ptr<CTagApplic>> applics;
  std::vector<std::unique_ptr<CTagCSN>> csns;
  std::vector<std::unique_ptr<CTagIPCLink>> links;
  std::vector<std::unique_ptr<CTagNSN>> nsns;
  std::vector<std::unique_ptr<CTagCSNRef>> refs;
  std::unique_ptr<CTagIPP> ipp;
  // Counts every element visited, matched or not, and its parity sets the constructor flags. An
  // applic element that is the root has number 0 and gets false; as the second element it has
  // number 1 and gets true.
  DWORD number = 0;
  for (const CXmlNode& node : root.selectNodes(L"descendant-or-self::*")) {
    const std::wstring name = node.sBaseName();
    if (name == rsName(*module, 266)) applics.push_back(std::make_unique<CTagApplic>(module, node, number % 2 == 1, false));
    else if (name == rsName(*module, 244) && !ipp) ipp = std::make_unique<CTagIPP>(module, node);
    else if (name == rsName(*module, 247)) csns.push_back(std::make_unique<CTagCSN>(module, node));
    else if (name == rsName(*module, 256)) links.push_back(std::make_unique<CTagRTX>(module, node));
    else if (name == rsName(*module, 241)) links.push_back(std::make_unique<CTagLRU>(module, node));
    else if (name == rsName(*module, 232)) links.push_back(std::make_unique<CTagSpare>(module, node, number));
    else if (name == rsName(*module, 258)) nsns.push_back(std::make_unique<CTagNSN>(module, node, number % 2 == 0));
    else if (name == rsName(*module, 190)) refs.push_back(std::make_unique<CTagCSNRef>(module, node, false));
    ++number;
  }
  // Linking waits for a second pass because the parts-list element may follow a CSN element in the
  // document. Without one, the CSN keeps no parent from here and is registered with an empty IPPN.
  for (auto& csn : csns) {
    if (ipp) csn->SetParent(ipp.get());
    dataSet.AddCSNIPP(csn->msCSN, ipp ? ipp->msIPPN : std::wstring(), module);
    for (const auto& item : csn->mvpISNs) {
      dataSet.AddCSNIdentNo(item.get());
      dataSet.AddCSNNSN(item.get());
      // An item may have no stock number, so the pointer is tested before it is dereferenced.
      if (item->pGetNSN() != nullptr) Check(&run.mRun, *item->pGetNSN());
    }
  }
  const unsigned long major = CTag::uGetSchemaMajor(&head);
  // The reference checks start only after the loop above has registered all CSN elements, so a
  // reference can also meet an entry that stands later in the document.
  for (const auto& applic : applics)
    for (CTagModel* model : applic->rvGetModels()) {
      for (const auto& ref : model->rvGetCSNRefs()) ref->oCheckRefCSN(&run.mRun, L"F", MSG_WARN, true);
      for (const auto& ident : model->rvGetIdentNos()) ident->oCheckMfcPnr(&run.mRun, L"F", false, false, true, major, MSG_WARN);
      for (const auto& nsn : model->rvGetNSNs()) Check(&run.mRun, *nsn);
      model->uCntChildren();
    }
  for (const auto& link : links)
    for (const auto& nsn : link->rvGetNSNs()) Check(&run.mRun, *nsn);
  for (const auto& nsn : nsns) Check(&run.mRun, *nsn);
  for (const auto& ref : refs) ref->oCheckRefCSN(&run.mRun, L"F", MSG_ERROR, true);
  // The data set belongs to the static run and was given raw pointers to items owned by the CSN
  // tags. It has to be emptied before those tags are destroyed at return, or the next input would
  // find entries of this one.
  dataSet.CleanUpAll();
  return 0;
}
