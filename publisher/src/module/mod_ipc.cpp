// The IPC module: parsing and registration of its parts data, the lookups
// of other modules' checks, the numbering and the parts-list rows.
#include <string>

#include "dataset/data_set.h"
#include "helpers/output_helpers.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "module/mod_internal.h"
#include "module/mod_ipc_internal.h"
#include "module/mod_types.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "xml/node.h"

namespace pressel_mod_ipc {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

CPubDataSet* pRunDataSet(CPubMainBase* run) { return run != nullptr ? run->pCGetDataSet() : nullptr; }

std::wstring sLabel(const std::wstring& text) {
  return text.empty() ? pressel_mod::sEmpty(eGetPubDllLanguage()) : text;
}

std::wstring sRFD(const CTagISN& isn) {
  std::wstring joined;
  for (const std::wstring& text : isn.mvsFunctItemNos) {
    if (!joined.empty()) joined += L", ";
    joined += text;
  }
  return joined;
}
}  // namespace pressel_mod_ipc

CModIPC::CModIPC() = default;

CModIPC::~CModIPC() {
  mpCIPP.reset();
  mvpCIPCLinks.clear();
  msetCSNISN.clear();
  mmapCSN.clear();
  mmapCSNMulti.clear();
  mvpCCSNs.clear();
}

const std::wstring& CModIPC::rsGetIPPN() const { return mpCIPP ? mpCIPP->msIPPN : gsPubEmpty; }

std::wstring CModIPC::sCSNKey(const std::wstring& csn) const { return csn + L"_" + rsGetIPPN(); }

bool CModIPC::oAddCSNISN(const std::wstring& csn, const std::wstring& isn) {
  return msetCSNISN.insert(csn + L"_" + isn).second;
}

bool CModIPC::oHasCSNISN(const std::wstring& csn, const std::wstring& isn) const {
  return msetCSNISN.count(csn + L"_" + isn) != 0;
}

const CTagCSN* CModIPC::pFindCSNByCSNIPP(const std::wstring& csn, const std::wstring& ipp) const {
  std::wstring project = ipp;
  if (const CPubDataSet* dataSet = pressel_mod_ipc::pRunDataSet(mpRun)) dataSet->CheckIPP(project);
  const auto found = mmapCSN.find(csn + L"_" + project);
  return found == mmapCSN.end() ? nullptr : found->second;
}

bool CModIPC::oIsFirstOfKey(const CTagCSN* csn) const {
  const auto found = mmapCSN.find(sCSNKey(csn->msCSN));
  return found != mmapCSN.end() && found->second == csn;
}

const std::wstring& CModIPC::rsGetCSNNum(std::size_t index) const {
  return index < mvsCSNNums.size() ? mvsCSNNums[index] : gsPubEmpty;
}

void CModIPC::ParseExtended(const CXmlNode& typeElement) {
  using namespace pressel_mod_ipc;
  const std::wstring& ippName = rsName(244, mpCFileHead);
  if (const CXmlNode ipp = ippName.empty() ? CXmlNode() : typeElement.selectSingleNode(ippName))
    mpCIPP = std::make_unique<CTagIPP>(this, ipp);
  const std::wstring ippn = rsGetIPPN();
  CPubDataSet* dataSet = pRunDataSet(mpRun);
  if (dataSet != nullptr) dataSet->AddIPPN(ippn, this);
  const std::wstring& csnName = rsName(247, mpCFileHead);
  if (csnName.empty()) return;
  const std::wstring& segments = rsName(255, mpCFileHead);
  for (const CXmlNode& node : typeElement.selectNodes(csnName)) {
    auto* csn = new CTagCSN(this, node);
    mvpCCSNs.push_back(csn);
    csn->SetParent(mpCIPP.get());
    const std::wstring key = sCSNKey(csn->msCSN);
    if (!mmapCSN.emplace(key, csn).second) mmapCSNMulti[key].push_back(csn);
    if (dataSet != nullptr) dataSet->AddCSNIPP(csn->msCSN, ippn, this);
    for (const std::unique_ptr<CTagISN>& isn : csn->mvpISNs) {
      if (!oAddCSNISN(csn->msCSN, isn->msISN))
        rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kCSNISNUsedMultipleTimes, sLabel(csn->msCSN), sLabel(isn->msISN));
      if (dataSet == nullptr) continue;
      dataSet->AddCSNCSNRef(isn.get(), ippn, csn->msCSN, isn->msISN);
      dataSet->AddCSNIdentNo(isn.get());
      dataSet->AddCSNNSN(isn.get());
    }
    if (segments.empty()) continue;
    for (const CXmlNode& segment : node.selectNodes(segments)) ParseIPCLink(segment, CTag::eName(256), mvpCIPCLinks);
  }
}

void CModIPC::CreateNum() {
  CPubDataSet* dataSet = pressel_mod_ipc::pRunDataSet(mpRun);
  if (dataSet == nullptr) return;
  const std::wstring module = std::to_wstring(dataSet->uGetCntCSN()) + L".";
  mvsCSNNums.clear();
  for (std::size_t n = 1; n <= mvpCCSNs.size(); ++n) mvsCSNNums.push_back(module + std::to_wstring(n));
}

bool CModIPC::WriteCsvCSN(std::FILE* file, DWORD index) {
  const std::string ipp = sCsvField(rsGetIPPN());
  const std::string fileIndex = std::to_string(index);
  bool ok = true;
  for (const CTagCSN* csn : mvpCCSNs) {
    const std::string csnText = sCsvField(csn->msCSN);
    for (const std::unique_ptr<CTagISN>& isn : csn->mvpISNs) {
      const CTagNSN* nsn = isn->pGetNSN();
      ok = pressel_mod::oWriteCsvLine(
               file, {ipp, csnText, sCsvField(isn->msISN), fileIndex, sCsvField(isn->msMFC), sCsvField(isn->msPNR),
                      sCsvField(nsn != nullptr ? nsn->rsGetNSN() : std::wstring()), sCsvField(isn->sGetDescrText()),
                      sCsvField(pressel_mod_ipc::sRFD(*isn))}) &&
           ok;
    }
  }
  return ok;
}
