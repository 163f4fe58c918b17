// The hand-out that both readers share.
#pragma once

#include "front/reader.h"

namespace tessaly_detail {

template <class TReader>
void HandOut(const TReader& r, SModuleInfo& info, std::vector<std::string>& entityNames,
             std::vector<SEntity>& entities, std::vector<std::string>& targetIds, std::vector<SXREFTarget>& targets,
             std::vector<std::string>& supplyIds, std::vector<SSplySeqiSpre>& supplies,
             std::vector<std::string>& csnRefKeys, std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
             std::vector<SXREF>& xrefs) {
  info.moValid = true;
  info.muDmcForm = r.muDmcForm;
  info.muQaFlags = r.muQaFlags;
  info.msDmc = r.msDmc;
  info.msIssueNo = r.msIssueNo;
  info.msSecurityClass = r.msSecurityClass;
  info.msOrig = r.msOrig;
  info.msTechName = r.msTechName;
  info.msRfu = r.msRfu;
  info.msDmcPartsSel1 = r.msDmcPartsSel1;
  info.msDmcPartsSel2 = r.msDmcPartsSel2;
  info.msInfoName = r.msInfoName;
  info.msFaultDesc = r.msFaultDesc;
  info.msIssueYear = r.msIssueYear;
  info.msIssueMonth = r.msIssueMonth;
  info.msIssueDay = r.msIssueDay;
  info.muReserved = r.muReserved;
  info.mvsDmcParts = r.mvsDmcParts;
  info.mvFigures = r.mvFigures;
  info.meModType = r.meModType;
  info.mvFoldouts = r.mvFoldouts;
  info.mvsBoardNos = r.mvsBoardNos;
  info.msIppn = r.msIppn;
  info.msIps = r.msIps;
  info.msFid = r.msFid;
  info.msLge = r.msLge;
  info.mvCsnRows = r.mvCsnRows;
  info.muItemsWithoutId = r.muItemsWithoutId;
  info.muCsnRefsWithoutId = r.muCsnRefsWithoutId;
  info.mvsIds = r.mvsIds;
  entityNames = r.mvsEntityNames;
  entities = r.mvEntities;
  for (const auto& [id, target] : r.mmTargets) {
    targetIds.push_back(id);
    targets.push_back(target);
  }
  for (const auto& [id, item] : r.mmSupplyItems) {
    supplyIds.push_back(id);
    supplies.push_back(item);
  }
  for (const auto& [key, ref] : r.mmCsnRefs) {
    csnRefKeys.push_back(key);
    csnRefs.push_back(ref);
  }
  CQuirevoReadBase::ConvertRefdmMap(r.mmRefdm, refdms);
  xrefs = r.mvXrefs;
}

}  // namespace tessaly_detail
