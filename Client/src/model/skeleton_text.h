// The text of a skeleton file, built in memory for one entry and context.
#pragma once

#include <string>
#include <vector>

#include "quillon/model/data_module.h"

namespace quillon {

struct SSkeleton {
  std::wstring sText;
  // SGML only: the fields whose characters 8-bit text cannot carry (written as "?").
  std::vector<std::wstring> vLostFields;
};

enum eSkeletonResult { eSkeletonOk, eSkeletonNoBrexRef, eSkeletonNoContent };

bool oIsXmlForm(const SDmWriteContext& context);
// schemaBase: the schema site's base address in front of the schema location.
eSkeletonResult eBuildSkeleton(const CDataModule& entry, const SDmWriteContext& context,
                               const std::wstring& schemaBase, SSkeleton& out);

}  // namespace quillon
