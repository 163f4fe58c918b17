// What an element object asks of its run's data set: the modules its
// references name, the applicability models the run shares, the parts
// registries its checks look in and the registry of repository items. The
// run hands it (pCTagDataSetOf); the element objects see nothing else of the
// data set.
#pragma once

#include <string>

class CMod;
class CModTechRep;
class CTagModel;
class CXmlNode;
class ITagModule;

class ITagDataSet {
 public:
  virtual ~ITagDataSet() = default;

  // The module of a reference key: one the data set holds already, else,
  // when pursue is set, the input module of the key, added to the
  // publication; null for neither, the code then recorded as missing.
  virtual CMod* pCFindOrAddReferenced(const std::wstring& key, const std::wstring& code, bool pursue) = 0;
  // Whether the module stands for a placeholder page: a cited module that
  // cannot be read or one of a type that is not printed; with its titles.
  virtual bool oHasPlaceholder(const std::wstring& dmc, std::wstring& techName, std::wstring& infoName) const = 0;

  // The registered model of the key and inline flag, else a new one
  // (locked); text is the statement's display text, null when it has none.
  virtual CTagModel* pAddApplModel(ITagModule* module, const CXmlNode& node, const std::wstring* text,
                                   const std::wstring& key, bool isInline, bool modelFlag) = 0;
  // Notes a model without children: one of kind "ALL1", or any other.
  virtual void AddApplEmptyAll1OnlyEMPTY() = 0;
  virtual void AddApplEmptyAll1OnlyOTHER() = 0;

  // Whether a parts item carries the stock number.
  virtual bool oHasCSNNSN(const std::wstring& nsn) const = 0;
  // Whether a parts-catalog module holds the sequence number; ipp is the
  // provisioning project asked for (empty: any) and becomes the one found.
  virtual bool oHasCSNIPP(const std::wstring& csn, std::wstring& ipp) const = 0;
  // Whether a parts item carries the manufacturer code and part number.
  virtual bool oHasCSNIdentNo(const std::wstring& mfc, const std::wstring& pnr) const = 0;

  // Registers the repository item of the kind entry (81-89, others are
  // ignored) under its key (36198 for a key any module registered already).
  virtual void AddTR(unsigned kind, const std::wstring& key, CModTechRep* module) = 0;
};
