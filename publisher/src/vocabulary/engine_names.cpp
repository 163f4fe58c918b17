// The engine's own annotation attribute names and the attribute selections
// lowered in files of schema major 1.
#include "vocabulary/tables.h"

namespace pressel_vocabulary {

const std::array<const wchar_t*, 28> kVXNames = {
    L"vxid",  // 0
    L"vxsizex",  // 1
    L"vxsizey",  // 2
    L"vxscale",  // 3
    L"vxfile",  // 4
    L"vxhash",  // 5
    L"vxinlinefile",  // 6
    L"qzj-contains-icn",  // 7
    L"vxstate",  // 8
    L"vxinfo",  // 9
    L"vxlink",  // 10
    L"vxlang",  // 11
    L"num",  // 12
    L"text",  // 13
    L"hs",  // 14
    L"page",  // 15
    L"vxreftag",  // 16
    L"vxrefnum",  // 17
    L"vxlinkedvxid",  // 18
    L"vxlinkedfigvxid",  // 19
    L"vxtechname",  // 20
    L"vxinfoname",  // 21
    L"vxbrex-",  // 22
    L"vxbrex",  // 23
    L"-tt",  // 24
    L"vxtooltip",  // 25
    L"vxcsn",  // 26
    L"vxcolwidth",  // 27
};

const std::array<const char*, 10> kLowerAttribs = {
    ".//capentry/@align|.//capgrp/@align|.//caption/@align|.//colspec/@align|.//entry/@align|.//spanspec/@align|.//tgroup/@align",
    ".//caption/@colour",
    ".//emphasis/@emph",
    ".//table/@frame",
    ".//step/@memorize",
    ".//airpwr/@power|.//elecpwr/@power|.//fcposn/@power|.//fuel/@power|.//hydpwr/@power|.//jacked/@power|.//safedev/@power|.//water/@power",
    ".//randlist/@prefix",
    ".//deftask/@skill|.//drill/@skill|.//isoend/@skill|.//isoproc/@skill|.//isostep/@skill|.//mainfunc/@skill|.//perskill/@skill|.//skill/@skill|.//step/@skill|.//step1/@skill|.//step2/@skill|.//step3/@skill|.//step4/@skill|.//step5/@skill|.//step6/@skill|.//step7/@skill|.//step8/@skill|.//subdrill/@skill|.//taskitem/@skill|.//timelim/@skill",
    ".//airpwr/@status|.//elecpwr/@status|.//fcposn/@status|.//fuel/@status|.//hydpwr/@status|.//jacked/@status|.//safedev/@status|.//water/@status",
    ".//xref/@xidtype",
};

}  // namespace pressel_vocabulary
