// Sets and maps of the issue 1/2 vocabulary.
#include "vocabulary/tables.h"

namespace pressel_vocabulary {

// Supplies the word lists and cross-reference tables from which CTag2 fills its lookup containers.
// InsertBrex splits the pairs into a set of path endings and a set of prefixes, so the link
// between an attribute and its prefix is not kept. The two cross-reference tables serve opposite
// directions, type to text and text to type, and the closing list picks elements by their number
// in the name table. The /@ in an ending makes the whole attribute name count: /@class does not
// match a path ending in /@subclass. The entry /limittype/@type names its element too, so a type
// attribute elsewhere stays outside.
const std::array<SBrexPair, 29> kBrexPairsIssue2 = {{
    {L"/@accpnltype", L"accpnl"},
    {L"/@acrotype", L"at"},
    {L"/@cancel-caption", L"ca"},
    {L"/@caveat", L"cv"},
    {L"/@class", L""},
    {L"/@colour", L"co"},
    {L"/@commcls", L"cc"},
    {L"/@cprio", L"cp"},
    {L"/@crewmem", L"cm"},
    {L"/@drilltyp", L"dt"},
    {L"/@emph", L"em"},
    {L"/@instloctyp", L"instloctyp"},
    {L"/@mntlvl", L"ml"},
    {L"/@originator", L"orig"},
    {L"/@prefix", L"pf"},
    {L"/@psdtype", L"psd"},
    {L"/@qtytype", L"qty"},
    {L"/@reset-caption", L"re"},
    {L"/@rsptype", L"rt"},
    {L"/@skill", L"sk"},
    {L"/@skilltype", L"st"},
    {L"/@submit-caption", L"ok"},
    {L"/@sup.lev", L"sl"},
    {L"/@taskcode", L"taskcd"},
    {L"/@tccode", L"tc"},
    {L"/limittype/@type", L"lt"},
    {L"/@uom", L"th"},
    {L"/@vstyle", L"vs"},
    {L"/@qtyuom", L"um"},
}};

// Order has no meaning here, since InitTagElems puts the names in a set that oIsTagElement only
// asks for membership. Numbered levels need a row each: step1 to step8 are listed beside the plain
// step, while para0 is listed and para is not.
const std::array<const wchar_t*, 97> kTagElemsIssue2 = {
    L"para0",
    L"subpara1",
    L"subpara2",
    L"subpara3",
    L"subpara4",
    L"subpara5",
    L"subpara6",
    L"subpara7",
    L"step1",
    L"step2",
    L"step3",
    L"step4",
    L"step5",
    L"step6",
    L"step7",
    L"step8",
    L"cfault",
    L"dfault",
    L"ifault",
    L"ofault",
    L"afi-proc",
    L"isostep",
    L"isoend",
    L"action",
    L"question",
    L"definspec",
    L"deftask",
    L"timelim",
    L"timelimit",
    L"drill",
    L"subdrill",
    L"step",
    L"techcondinfo",
    L"seqlist",
    L"item",
    L"figure",
    L"sheet",
    L"graphic",
    L"hotspot",
    L"symbol",
    L"table",
    L"row",
    L"entry",
    L"spare",
    L"supequi",
    L"supply",
    L"refdm",
    L"reqdm",
    L"csnref",
    L"applic",
    L"ipp",
    L"csn",
    L"isn",
    L"accpnlinfo",
    L"eininfo",
    L"cbinfo",
    L"consupplyinfo",
    L"conitem",
    L"organizationinfo",
    L"partinfo",
    L"toolinfo",
    L"zoneinfo",
    L"accpnlalt",
    L"einalt",
    L"cbalt",
    L"conitemalt",
    L"toolalt",
    L"zonealt",
    L"accpnlid",
    L"einid",
    L"cbid",
    L"consupplyid",
    L"conitemid",
    L"organizationid",
    L"partid",
    L"toolid",
    L"zoneid",
    L"accpnl",
    L"ein",
    L"cb",
    L"consupply",
    L"con",
    L"mfc",
    L"tool",
    L"zone",
    L"lru",
    L"sru",
    L"equip",
    L"rtx",
    L"person",
    L"model",
    L"version",
    L"multimedia",
    L"multimediaobject",
    L"mainfunc",
    L"closeup",
    L"closereqs",
};

// Feeds the map behind rsGetXREFType, which finds a row by its number and not by its position. No
// row has type 12, so a lookup of 12 gives the empty text. InitXREFTypes also turns these rows
// round into keys, so two types must not share a text: the lower type would take the key.
const std::array<SXrefText, 13> kXrefTextsIssue2 = {{
    {0, L"<empty>"},
    {1, L"table"},
    {2, L"figure"},
    {3, L"sheet"},
    {4, L"hotspot"},
    {5, L"para"},
    {6, L"step"},
    {7, L"spares"},
    {8, L"supply"},
    {9, L"supequip"},
    {10, L"multimedia"},
    {11, L"multimediaobject"},
    {13, L"other"},
}};

// Several keys may lead to one type, so going there and back need not return the same word:
// subpara3 gives 5, and 5 gives para. The rows from para0 on are the ones that add keys, because
// the texts before them are already in the map when this table is inserted.
const std::array<SXrefKey, 29> kXrefKeysIssue2 = {{
    {L"<empty>", 0},
    {L"table", 1},
    {L"figure", 2},
    {L"sheet", 3},
    {L"hotspot", 4},
    {L"para", 5},
    {L"step", 6},
    {L"spares", 7},
    {L"supply", 8},
    {L"supequip", 9},
    {L"multimedia", 10},
    {L"multimediaobject", 11},
    {L"other", 13},
    {L"para0", 5},
    {L"subpara1", 5},
    {L"subpara2", 5},
    {L"subpara3", 5},
    {L"subpara4", 5},
    {L"subpara5", 5},
    {L"subpara6", 5},
    {L"subpara7", 5},
    {L"step1", 6},
    {L"step2", 6},
    {L"step3", 6},
    {L"step4", 6},
    {L"step5", 6},
    {L"step6", 6},
    {L"step7", 6},
    {L"step8", 6},
}};

// Keys are the name entries of these identifiers.
const std::array<unsigned, 53> kCascNamesIssue2 = {
    35,  // para0
    36,  // subpara1
    37,  // subpara2
    38,  // subpara3
    39,  // subpara4
    40,  // subpara5
    41,  // subpara6
    42,  // subpara7
    47,  // step1
    48,  // step2
    49,  // step3
    50,  // step4
    51,  // step5
    52,  // step6
    53,  // step7
    54,  // step8
    56,  // cfault
    57,  // dfault
    58,  // ifault
    59,  // ofault
    61,  // afi-proc
    62,  // isostep
    63,  // isoend
    65,  // action
    64,  // question
    69,  // definspec
    70,  // deftask
    72,  // timelim
    73,  // timelimit
    76,  // drill
    77,  // subdrill
    78,  // step
    79,  // techcondinfo
    81,  // accpnlinfo
    82,  // eininfo
    83,  // cbinfo
    84,  // consupplyinfo
    85,  // conitem
    86,  // organizationinfo
    87,  // partinfo
    88,  // toolinfo
    89,  // zoneinfo
    131,  // accpnl
    133,  // ein
    136,  // cb
    138,  // consupply
    141,  // con
    143,  // mfc
    145,  // identno
    146,  // altid
    147,  // sid
    150,  // tool
    153,  // zone
};

}  // namespace pressel_vocabulary
