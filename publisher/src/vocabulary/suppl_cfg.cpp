// Supplement and configuration paths, the same in both generations.
#include "vocabulary/tables.h"

namespace pressel_vocabulary {

// Holds two lists that do not depend on the schema generation: both tag classes copy the same
// rows, and a lookup needs the file head only to find out whether its major is supported. The enum
// value is the index, so rows are neither sorted nor merged. Slots 27 and 28 are both issno, and
// 30 and 31 both language, because each number needs its own slot. Slots 0 to 2 start at the
// document root; the others are names or relative paths.
const std::array<const wchar_t*, 42> kSuppls = {
    L"/ds/dsstatus/dscode",  // 0
    L"/ds/dsstatus/dsissno/@issno",  // 1
    L"/ds/dscontent",  // 2
    L"ds",  // 3
    L"dsstatus",  // 4
    L"dscode",  // 5
    L"modelic",  // 6
    L"dspublisher",  // 7
    L"dstype",  // 8
    L"dsyear",  // 9
    L"dsseqnum",  // 10
    L"title",  // 11
    L"issdate",  // 12
    L"year",  // 13
    L"month",  // 14
    L"day",  // 15
    L"dsvalidity",  // 16
    L"released",  // 17
    L"published",  // 18
    L"suspended",  // 19
    L"dsrefs",  // 20
    L"dsrefdm",  // 21
    L"dmcextension/dmeproducer",  // 22
    L"dmcextension/dmecode",  // 23
    L"dsrefpm",  // 24
    L"dsrefio",  // 25
    L"dstrigger",  // 26
    L"issno",  // 27
    L"issno",  // 28
    L"inwork",  // 29
    L"language",  // 30
    L"language",  // 31
    L"country",  // 32
    L"dscontent",  // 33
    L"dstypeTA",  // 34
    L"dstypeBTE",  // 35
    L"*/dsdescription",  // 36
    L"*/dsreference",  // 37
    L"*/dspurpose",  // 38
    L"*/dsinstruction",  // 39
    L"*/dsattachment",  // 40
    L"dsattachment",  // 41
};

// Root names, absolute paths and plain child names are mixed, so a caller must know which form its
// eCfg value gives. Slots 1, 5 and 10 end in a slash and need a further step before they are
// complete XPath expressions.
const std::array<const wchar_t*, 32> kCfgs = {
    L"applic",  // 0
    L"/applic/status/modelic/",  // 1
    L"/applic/@noNamespaceSchemaLocation",  // 2
    L"/applic/content",  // 3
    L"korlaApplicConfig",  // 4
    L"/korlaApplicConfig/status/modelic/",  // 5
    L"/korlaApplicConfig/@noNamespaceSchemaLocation",  // 6
    L"/korlaApplicConfig/status/qa/unverif",  // 7
    L"/korlaApplicConfig/content",  // 8
    L"config",  // 9
    L"/config/status/coc/modelic/",  // 10
    L"/config/content/applic",  // 11
    L"/config/content/applic/electric/system",  // 12
    L"/config/content/applic/electric/extload",  // 13
    L"/config/content/electric",  // 14
    L"ident",  // 15
    L"version",  // 16
    L"rank",  // 17
    L"ident/tailno",  // 18
    L"ident/militarySymbol",  // 19
    L"ident/variant",  // 20
    L"Import",  // 21
    L"/Import/@Table",  // 22
    L"/Import/Row",  // 23
    L"Row",  // 24
    L"model_id",  // 25
    L"language",  // 26
    L"rfd",  // 27
    L"nomenclature",  // 28
    L"container",  // 29
    L"ename",  // 30
    L"dmc",  // 31
};

}  // namespace pressel_vocabulary
