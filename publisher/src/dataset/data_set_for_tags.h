// The data set as its element objects ask it (ITagDataSet), made by the run
// beside its data set.
#pragma once

#include "tags/tag_data_set.h"

class CPubDataSet;
class CPubMainBase;

class CDataSetForTags final : public ITagDataSet {
 public:
  // The data set and its run outlive the adapter.
  CDataSetForTags(CPubDataSet& dataSet, CPubMainBase& run) : mrDataSet(dataSet), mrRun(run) {}

  // A module that other workers add is seen whole or not at all: the second
  // lookup and the addition hold the module pool's lock, which the run's
  // additions of modules share.
  CMod* pCFindOrAddReferenced(const std::wstring& key, const std::wstring& code, bool pursue) override;
  bool oHasPlaceholder(const std::wstring& dmc, std::wstring& techName, std::wstring& infoName) const override;
  CTagModel* pAddApplModel(ITagModule* module, const CXmlNode& node, const std::wstring* text, const std::wstring& key,
                           bool isInline, bool modelFlag) override;
  void AddApplEmptyAll1OnlyEMPTY() override;
  void AddApplEmptyAll1OnlyOTHER() override;
  bool oHasCSNNSN(const std::wstring& nsn) const override;
  bool oHasCSNIPP(const std::wstring& csn, std::wstring& ipp) const override;
  bool oHasCSNIdentNo(const std::wstring& mfc, const std::wstring& pnr) const override;
  void AddTR(unsigned kind, const std::wstring& key, CModTechRep* module) override;

 private:
  CPubDataSet& mrDataSet;
  CPubMainBase& mrRun;
};
