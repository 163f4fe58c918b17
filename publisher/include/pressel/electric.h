// The run's wiring-data collector: the external description files it is
// given (the file list owns their heads) and the applicability rows and
// configuration rows of the wiring elements, each (type, model, version)
// and each configuration text once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "pressel/autoset.h"
#include "pressel/pubdb_rows_wiring.h"

class CFileHead;
class CMod;
class CTagElecApplicInl;
class CXmlNode;

class CElectric {
 public:
  const CFileHead* pCGetConfig() const { return mpCConfig; }
  const CFileHead* pCGetNomenc() const { return mpCNomenc; }
  const CFileHead* pCGetDataDesc() const { return mpCDataDesc; }
  const CFileHead* pCGetDataDescDM() const { return mpCDataDescDM; }
  void SetConfig(const CFileHead* head) { mpCConfig = head; }
  void SetNomenc(const CFileHead* head) { mpCNomenc = head; }
  void SetDataDesc(const CFileHead* head) { mpCDataDesc = head; }
  void SetDataDescDM(const CFileHead* head) { mpCDataDescDM = head; }

  // The applicability of one wiring element: its "applics/applic" children
  // converted in order (one empty applicability without any); the links are
  // appended to links. reported holds the message texts written already.
  void AddApplic(CMod* module, const CXmlNode& node, std::vector<const CDBElecAppRangeConfig*>& links,
                 std::set<std::wstring>& reported);
  // Splits the ranges of every applicability row.
  void SplitApplicRanges();
  // Deletes every applicability and configuration row.
  void CleanUp();

  const autoset<CDBElecApplic*, CDBElecApplic::SLess>& rvGetApplics() const { return mApplics; }
  const autoset<CDBElecAppConfig*, CDBElecAppConfig::SLess>& rvGetAppConfigs() const { return mAppConfigs; }
  void TestGetApplics(std::vector<CDBElecApplic*>& out) const { out.insert(out.end(), mApplics.begin(), mApplics.end()); }
  void TestGetConfigs(std::vector<CDBElecAppConfig*>& out) const {
    out.insert(out.end(), mAppConfigs.begin(), mAppConfigs.end());
  }

 private:
  friend class CTagElecApplicInl;

  autoset<CDBElecApplic*, CDBElecApplic::SLess> mApplics;
  autoset<CDBElecAppConfig*, CDBElecAppConfig::SLess> mAppConfigs;
  const CFileHead* mpCNomenc = nullptr;
  const CFileHead* mpCConfig = nullptr;
  const CFileHead* mpCDataDesc = nullptr;
  const CFileHead* mpCDataDescDM = nullptr;
};
