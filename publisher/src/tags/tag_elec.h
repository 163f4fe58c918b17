// The inline applicability of a wiring element: its type, models, versions
// with their ranges and the models' authorisation numbers, converted into
// the wiring collector's applicability, range and configuration rows.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tags/tag_element.h"
#include "tags/tag_range.h"

class CDBElecAppRangeConfig;
class CElectric;
class CPubMainBase;

struct SElecApplicVersion {
  std::wstring msVersion;
  std::vector<std::unique_ptr<SRange>> mvpRanges;
};

struct SElecApplicModel {
  std::wstring msModel;
  std::vector<std::unique_ptr<SElecApplicVersion>> mvpVersions;
  std::vector<std::wstring> mvsAuthNos;
};

class CTagElecApplicInl : public CTagElement {
 public:
  // Empty: no type, no model.
  CTagElecApplicInl() = default;
  // Reads an "applic" element; its warnings (36455, 36362 to 36364, 36110)
  // are written once per text of reported, which collects them.
  CTagElecApplicInl(CMod* module, const CXmlNode& node, std::set<std::wstring>& reported);
  ~CTagElecApplicInl() override;
  eTagType eGetType() const override { return eTagElecApplicInl; }

  // Finds or makes the rows of every model, version and range (36351 for
  // each non-numeric range, which becomes -1 to -1) and appends the
  // range-configuration links to links. The run (none: no log) writes the
  // first of each diagnostic to its internal log when it logs machine lines.
  void AddRangeConfigs(const CPubMainBase* run, CElectric& electric,
                       std::vector<const CDBElecAppRangeConfig*>& links) const;

  std::wstring msType;
  std::vector<std::unique_ptr<SElecApplicModel>> mvpModels;
};
