// The writer of a new data module's skeleton file: declaration, identification
// and status section from the entry, and the type's content body, for the
// markup form and S1000D issue of the context. The file is built in memory and
// created in one go; it never replaces an existing file.
#pragma once

#include <string>

#include "quillon/base/frame_report.h"
#include "quillon/model/data_module.h"
#include "quillon/model/issue_codes.h"

namespace quillon {

class IDataModuleFile {
 public:
  virtual ~IDataModuleFile() = default;
  virtual void SetContext(const SDmWriteContext& context) = 0;
  // Writes "<folder>/[DMC-]<code>.<xml|sgml|sgm>"; true only when the file
  // was written. Failures are error lines of the report sink.
  virtual bool oWrite(CDataModule& entry, const std::wstring& folder, bool withPrefix, bool sgmlExtension) = 0;
};

class CDataModuleFile : public IDataModuleFile {
 public:
  // The sink receives error lines (24) and warning lines (23); it must
  // outlive the writer.
  explicit CDataModuleFile(IFrameReportSink& report);

  // Also reads the schema site's base address for the writes that follow.
  void SetContext(const SDmWriteContext& context) override;
  const SDmWriteContext& rGetContext() const { return mContext; }
  bool oWrite(CDataModule& entry, const std::wstring& folder, bool withPrefix, bool sgmlExtension) override;

 private:
  IFrameReportSink& mrReport;
  SDmWriteContext mContext{eMarkupSgml, 0};
  std::wstring msSchemaBase;
  bool moXml = false;
};

}  // namespace quillon
