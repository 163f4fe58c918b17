// One entry of a DMRL import: the new data module to be written, with its
// code, titles, status values and type. The eight types differ in their DTD
// and schema names, in when they can be written and in their content body.
// Entries are immutable after construction and own their codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quillon/model/dm_status.h"
#include "quillon/model/dmc.h"
#include "quillon/model/issue_codes.h"

class CSortListCtrl;

namespace quillon {

enum eDmType : std::int32_t {
  eDmDescription = 0,
  eDmProcedural = 1,
  eDmAirCrew = 2,
  eDmAirFault = 3,
  eDmSchedule = 4,
  eDmBrex = 5,
  eDmIPC = 6,
  eDmContainer = 7,
};

class CDataModule {
 public:
  virtual ~CDataModule() = default;
  CDataModule(const CDataModule&) = delete;
  CDataModule& operator=(const CDataModule&) = delete;

  // The entry of the type that dmType names (a word without case, or its
  // letter); it takes the code. Null for any other value: the code then
  // stays with the caller.
  static CDataModule* pCCreate(CDmc* code, const std::wstring& techName, const std::wstring& infoName,
                               const std::wstring& rfu, const std::wstring& remarks, const SDmStatus& status,
                               const std::wstring& dmType);

  // Appends the entry as one row of the DMRL import list, with index as its
  // item data.
  void AddToList(CSortListCtrl& list, std::uint64_t index) const;

  // The type word ("descript", ...); "???" for an unknown type number.
  std::wstring sGetTypeName() const;

  // The type's name inside a DTD public identifier.
  virtual std::wstring sGetDtdName(const SDmWriteContext& context) const;
  virtual std::wstring sGetDocType(const SDmWriteContext& context) const;
  // The location on the schema site whose base address is read now, or
  // given (the writer reads it once per context).
  virtual std::wstring sGetSchemaLocation(const SDmWriteContext& context) const;
  std::wstring sGetSchemaLocation(const SDmWriteContext& context, const std::wstring& schemaBase) const;
  virtual std::wstring sGetSchemaName() const = 0;
  // The content body; empty when the type cannot be written for the context.
  virtual std::wstring sGetContent(const SDmWriteContext& context) const = 0;
  virtual bool oIsWritable(const SDmWriteContext& context) const;

  std::int32_t iGetType() const { return miType; }
  const CDmc& rGetCode() const { return *mpCode; }
  const CDmc* pGetBrexRef() const { return mpBrexRef.get(); }

  const std::wstring msTechName;
  const std::wstring msInfoName;
  const std::int32_t miIssueNumber;
  const std::wstring msLanguage;
  const std::wstring msCountry;
  const double mdIssueDate;
  const std::int32_t miSecurityClass;
  const std::wstring msOrigName;
  const std::wstring msOrigCage;
  const std::wstring msRpcName;
  const std::wstring msRpcCage;
  const std::wstring msReasonForUpdate;
  const std::wstring msRemarks;

 protected:
  CDataModule(std::int32_t type, CDmc* code, const std::wstring& techName, const std::wstring& infoName,
              const std::wstring& rfu, const std::wstring& remarks, const SDmStatus& status);

 private:
  std::unique_ptr<CDmc> mpBrexRef;
  std::unique_ptr<CDmc> mpCode;
  const std::int32_t miType;
};

// The eight types. Each subclass's constructor has the arguments of the base.
#define QUILLON_DATA_MODULE_CONSTRUCTOR(Class, Type)                                                       \
  Class(CDmc* code, const std::wstring& techName, const std::wstring& infoName, const std::wstring& rfu, \
        const std::wstring& remarks, const SDmStatus& status)                                             \
      : CDataModule(Type, code, techName, infoName, rfu, remarks, status) {}

class CDataModuleDescription : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleDescription, eDmDescription)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
};

class CDataModuleProcedural : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleProcedural, eDmProcedural)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
};

class CDataModuleAirCrew : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleAirCrew, eDmAirCrew)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
  bool oIsWritable(const SDmWriteContext& context) const override;
};

class CDataModuleAirFault : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleAirFault, eDmAirFault)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
  bool oIsWritable(const SDmWriteContext& context) const override;
};

class CDataModuleSchedule : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleSchedule, eDmSchedule)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
};

class CDataModuleBrex : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleBrex, eDmBrex)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
};

class CDataModuleIPC : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleIPC, eDmIPC)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
};

class CDataModuleContainer : public CDataModule {
 public:
  QUILLON_DATA_MODULE_CONSTRUCTOR(CDataModuleContainer, eDmContainer)
  std::wstring sGetDtdName(const SDmWriteContext& context) const override;
  std::wstring sGetSchemaName() const override;
  std::wstring sGetContent(const SDmWriteContext& context) const override;
};

#undef QUILLON_DATA_MODULE_CONSTRUCTOR

}  // namespace quillon
