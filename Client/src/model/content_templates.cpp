// The content bodies of the eight data-module types: one table of fixed
// texts and, per type and markup form, the issue ranges that choose one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "fundel/find_replace.h"
#include "quillon/model/data_module.h"

namespace quillon {

namespace {

// A fixed text is either written out, or another text (by number) with one
// piece replaced.
struct STemplateSource {
  int iBase;
  const wchar_t* pcText;
  const wchar_t* pcFind;
  const wchar_t* pcReplace;
};

constexpr std::array<STemplateSource, 32> kTemplateSources{{
    /* 1 */ {0, L"\t<content>\r\n\t\t<refs><norefs/></refs>\r\n\t\t<acrw>\r\n\t\t\t<descacrw>\r\n\t\t\t\t<para0>\r\n\t\t\t\t\t<title></title>\r\n\t\t\t\t\t<para></para>\r\n\t\t\t\t</para0>\r\n\t\t\t</descacrw>\r\n\t\t</acrw>\r\n\t</content>", nullptr, nullptr},
    /* 2 */ {0, L"\t<content>\r\n\t\t<acrw>\r\n\t\t\t<descacrw>\r\n\t\t\t\t<para0>\r\n\t\t\t\t\t<title></title>\r\n\t\t\t\t\t<para></para>\r\n\t\t\t\t</para0>\r\n\t\t\t</descacrw>\r\n\t\t</acrw>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 3 */ {0, L"\t<content>\r\n\t\t<crew>\r\n\t\t\t<descrCrew/>\r\n\t\t</crew>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 4 */ {2, nullptr, L"\t</content>\r\n", L"\t</content>"},
    /* 5 */ {0, L"\t<content>\r\n\t\t<refs><norefs></refs>\r\n\t\t<acrw>\r\n\t\t\t<descacrw>\r\n\t\t\t\t<para0>\r\n\t\t\t\t\t<title></title>\r\n\t\t\t\t\t<para></para>\r\n\t\t\t\t</para0>\r\n\t\t\t</descacrw>\r\n\t\t</acrw>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 6 */ {0, L"\t<content>\r\n\t\t<refs><norefs/></refs>\r\n\t\t<afr>\r\n\t\t\t<ifault id=\"flt-0001\" fcode=\"\">\r\n\t\t\t\t<describe>\r\n\t\t\t\t\t<fdesc></fdesc>\r\n\t\t\t\t</describe>\r\n\t\t\t\t<locandrep>\r\n\t\t\t\t\t<lruitem>\r\n\t\t\t\t\t\t<lru>\r\n\t\t\t\t\t\t\t<nomen></nomen>\r\n\t\t\t\t\t\t\t<identno>\r\n\t\t\t\t\t\t\t\t<mfc></mfc>\r\n\t\t\t\t\t\t\t</identno>\r\n\t\t\t\t\t\t</lru>\r\n\t\t\t\t\t</lruitem>\r\n\t\t\t\t</locandrep>\r\n\t\t\t</ifault>\r\n\t\t</afr>\r\n\t</content>", nullptr, nullptr},
    /* 7 */ {0, L"\t<content>\r\n\t\t<afr>\r\n\t\t\t<ifault id=\"flt-0001\" fcode=\"\">\r\n\t\t\t\t<describe>\r\n\t\t\t\t\t<fdesc></fdesc>\r\n\t\t\t\t</describe>\r\n\t\t\t\t<locandrep>\r\n\t\t\t\t\t<lrlruitem>\r\n\t\t\t\t\t\t<lru>\r\n\t\t\t\t\t\t\t<nomen></nomen>\r\n\t\t\t\t\t\t\t<identno>\r\n\t\t\t\t\t\t\t\t<mfc></mfc>\r\n\t\t\t\t\t\t\t</identno>\r\n\t\t\t\t\t\t</lru>\r\n\t\t\t\t\t</lrlruitem>\r\n\t\t\t\t</locandrep>\r\n\t\t\t</ifault>\r\n\t\t</afr>\r\n\t</content>", nullptr, nullptr},
    /* 8 */ {0, L"\t<content>\r\n\t\t<afr>\r\n\t\t\t<ifault id=\"flt-0001\" fcode=\"\">\r\n\t\t\t\t<describe></describe>\r\n\t\t\t\t<locandrep>\r\n\t\t\t\t\t<lrlruitem>\r\n\t\t\t\t\t\t<lru>\r\n\t\t\t\t\t\t\t<identno>\r\n\t\t\t\t\t\t\t\t<mfc></mfc>\r\n\t\t\t\t\t\t\t</identno>\r\n\t\t\t\t\t\t</lru>\r\n\t\t\t\t\t</lrlruitem>\r\n\t\t\t\t</locandrep>\r\n\t\t\t</ifault>\r\n\t\t</afr>\r\n\t</content>", nullptr, nullptr},
    /* 9 */ {0, L"\t<content>\r\n\t\t<faultIsolation>\r\n\t\t\t<faultIsolationProcedure>\r\n\t\t\t\t<isolationProcedure>\r\n\t\t\t\t\t<preliminaryRqmts>\r\n\t\t\t\t\t\t<reqCondGroup><noConds/></reqCondGroup>\r\n\t\t\t\t\t\t<reqSupportEquips><noSupportEquips/></reqSupportEquips>\r\n\t\t\t\t\t\t<reqSupplies><noSupplies/></reqSupplies>\r\n\t\t\t\t\t\t<reqSpares><noSpares/></reqSpares>\r\n\t\t\t\t\t\t<reqSafety><noSafety/></reqSafety>\r\n\t\t\t\t\t</preliminaryRqmts>\r\n\t\t\t\t\t<isolationMainProcedure>\r\n\t\t\t\t\t\t<isolationStep id='i001'>\r\n\t\t\t\t\t\t\t<isolationStepQuestion/>\r\n\t\t\t\t\t\t\t<isolationStepAnswer>\r\n\t\t\t\t\t\t\t\t<listOfChoices>\r\n\t\t\t\t\t\t\t\t\t<choice nextActionRefId='i001'/>\r\n\t\t\t\t\t\t\t\t</listOfChoices>\r\n\t\t\t\t\t\t\t</isolationStepAnswer>\r\n\t\t\t\t\t\t</isolationStep>\r\n\t\t\t\t\t\t<isolationProcedureEnd id='i002'/>\r\n\t\t\t\t\t</isolationMainProcedure>\r\n\t\t\t\t\t<closeRqmts>\r\n\t\t\t\t\t\t<reqCondGroup><noConds/></reqCondGroup>\r\n\t\t\t\t\t</closeRqmts>\r\n\t\t\t\t</isolationProcedure>\r\n\t\t\t</faultIsolationProcedure>\r\n\t\t</faultIsolation>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 10 */ {0, L"\t<content>\r\n\t\t<refs><norefs></refs>\r\n\t\t<afr>\r\n\t\t\t<ifault id=\"flt-0001\" fcode=\"\">\r\n\t\t\t\t<describe>\r\n\t\t\t\t\t<fdesc></fdesc>\r\n\t\t\t\t</describe>\r\n\t\t\t\t<locandrep>\r\n\t\t\t\t\t<lruitem>\r\n\t\t\t\t\t\t<lru>\r\n\t\t\t\t\t\t\t<nomen></nomen>\r\n\t\t\t\t\t\t\t<identno>\r\n\t\t\t\t\t\t\t\t<partno></partno>\r\n\t\t\t\t\t\t\t</identno>\r\n\t\t\t\t\t\t</lru>\r\n\t\t\t\t\t\t<repair>\r\n\t\t\t\t\t\t\t<refs><norefs></refs>\r\n\t\t\t\t\t\t</repair>\r\n\t\t\t\t\t</lruitem>\r\n\t\t\t\t</locandrep>\r\n\t\t\t</ifault>\r\n\t\t</afr>\r\n\t</content>", nullptr, nullptr},
    /* 11 */ {10, nullptr, L"<partno></partno>", L"<pnr></pnr>"},
    /* 12 */ {0, L"\t<content>\r\n\t\t<refs><norefs></refs>\r\n\t\t<afr>\r\n\t\t\t<ifault id=\"flt-0001\" fcode=\"\">\r\n\t\t\t\t<describe>\r\n\t\t\t\t\t<fdesc></fdesc>\r\n\t\t\t\t</describe>\r\n\t\t\t\t<locandrep>\r\n\t\t\t\t\t<lruitem>\r\n\t\t\t\t\t\t<lru>\r\n\t\t\t\t\t\t<nomen></nomen>\r\n\t\t\t\t\t\t<identno>\r\n\t\t\t\t\t\t\t<pnr></pnr>\r\n\t\t\t\t\t\t</identno>\r\n\t\t\t\t\t\t</lru>\r\n\t\t\t\t\t</lruitem>\r\n\t\t\t\t</locandrep>\r\n\t\t\t</ifault>\r\n\t\t</afr>\r\n\t</content>", nullptr, nullptr},
    /* 13 */ {6, nullptr, L"<refs><norefs/></refs>", L"<refs><norefs></refs>"},
    /* 14 */ {0, L"\t<content>\r\n\t\t<afr>\r\n\t\t\t<ifault id=\"flt-0001\" fcode=\"\">\r\n\t\t\t<describe></describe>\r\n\t\t\t<locandrep>\r\n\t\t\t\t<lrlruitem>\r\n\t\t\t\t\t<lru>\r\n\t\t\t\t\t\t<identno>\r\n\t\t\t\t\t\t\t<mfc></mfc>\r\n\t\t\t\t\t\t</identno>\r\n\t\t\t\t\t</lru>\r\n\t\t\t\t</lrlruitem>\r\n\t\t\t</locandrep>\r\n\t\t\t</ifault>\r\n\t\t</afr>\r\n\t</content>", nullptr, nullptr},
    /* 15 */ {0, L"\t<content>\r\n\t\t<brex>\r\n\t\t\t<contextrules>\r\n\t\t\t\t<!--\r\n\t\t\t\t<structrules>\r\n\t\t\t\t</structrules>\r\n\t\t\t\t<notationrules>\r\n\t\t\t\t</notationrules>\r\n\t\t\t\t-->\r\n\t\t\t</contextrules>\r\n\t\t</brex>\r\n\t</content>", nullptr, nullptr},
    /* 16 */ {0, L"\t<content>\r\n\t\t<brex>\r\n\t\t\t<contextRules>\r\n\t\t\t<!--\r\n\t\t\t\t<structureObjectRuleGroup>\r\n\t\t\t\t</structureObjectRuleGroup>\r\n\t\t\t\t<notationRuleList>\r\n\t\t\t\t</notationRuleList>\r\n\t\t\t-->\r\n\t\t\t</contextRules>\r\n\t\t\t<!--<nonContextRule/>-->\r\n\t\t</brex>\r\n\t</content>", nullptr, nullptr},
    /* 17 */ {0, L"\t<content>\r\n\t\t<refs><norefs/></refs>\r\n\t\t<descript>\r\n\t\t</descript>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 18 */ {0, L"\t<content>\r\n\t\t<descript>\r\n\t\t</descript>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 19 */ {0, L"\t<content>\r\n\t\t<description>\r\n\t\t</description>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 20 */ {0, L"\t<content>\r\n\t\t\t<descript>\r\n\t\t\t</descript>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 21 */ {0, L"\t<content>\r\n\t\t<refs><norefs></refs>\r\n\t\t<descript>\r\n\t\t</descript>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 22 */ {0, L"\t<content>\r\n\t\t<ipc>\r\n\t\t\t<!--\r\n\t\t\t<figure>\r\n\t\t\t</figure>\r\n\t\t\t-->\r\n\t\t\t<!--\r\n\t\t\t<ipp>\r\n\t\t\t</ipp>\r\n\t\t\t-->\r\n\t\t\t<csn csn='' ind='1' item=''>\r\n\t\t\t\t<isn isn='00A'>\r\n\t\t\t\t\t<qna>\r\n\t\t\t\t\t</qna>\r\n\t\t\t\t\t<mfc>\r\n\t\t\t\t\t</mfc>\r\n\t\t\t\t\t<pnr>\r\n\t\t\t\t\t</pnr>\r\n\t\t\t\t\t<pas>\r\n\t\t\t\t\t\t<dfp>\r\n\t\t\t\t\t\t</dfp>\r\n\t\t\t\t\t</pas>\r\n\t\t\t\t\t<ces>\r\n\t\t\t\t\t\t<srv>\r\n\t\t\t\t\t\t</srv>\r\n\t\t\t\t\t\t<smr>\r\n\t\t\t\t\t\t</smr>\r\n\t\t\t\t\t</ces>\r\n\t\t\t\t</isn>\r\n\t\t\t</csn>\r\n\t\t</ipc>\r\n\t</content>", nullptr, nullptr},
    /* 23 */ {0, L"\t<content>\r\n\t\t<illustratedPartsCatalog>\r\n\t\t\t<!--\r\n\t\t\t<figure>\r\n\t\t\t</figure>\r\n\t\t\t-->\r\n\t\t\t<!--\r\n\t\t\t<initialProvisioningProject>\r\n\t\t\t</initialProvisioningProject>\r\n\t\t\t-->\r\n\t\t\t<catalogSeqNumber indenture='0' systemCode='00' subSystemCode='0' subSubSystemCode='0' assyCode='00' figureNumber='01' item='000'>\r\n\t\t\t\t<itemSeqNumber itemSeqNumberValue='00A'>\r\n\t\t\t\t\t<quantityPerNextHigherAssy>\r\n\t\t\t\t\t</quantityPerNextHigherAssy>\r\n\t\t\t\t\t<partRef partNumberValue='' manufacturerCodeValue=''>\r\n\t\t\t\t\t</partRef>\r\n\t\t\t\t</itemSeqNumber>\r\n\t\t\t</catalogSeqNumber>\r\n\t\t</illustratedPartsCatalog>\r\n\t</content>", nullptr, nullptr},
    /* 24 */ {0, L"\t<content>\r\n\t\t<refs><norefs/></refs>\r\n\t\t<proced>\r\n\t\t\t<prelreqs>\r\n\t\t\t\t<reqconds><noconds/></reqconds>\r\n\t\t\t\t<supequip><nosupeq/></supequip>\r\n\t\t\t\t<supplies><nosupply/></supplies>\r\n\t\t\t\t<spares><nospares/></spares>\r\n\t\t\t\t<safety><nosafety/></safety>\r\n\t\t\t</prelreqs>\r\n\t\t\t<mainfunc>\r\n\t\t\t\t<step1><para></para></step1>\r\n\t\t\t</mainfunc>\r\n\t\t\t<closeup><noclose/></closeup>\r\n\t\t</proced>\r\n\t</content>", nullptr, nullptr},
    /* 25 */ {0, L"\t<content>\r\n\t\t<proced>\r\n\t\t\t<prelreqs>\r\n\t\t\t\t<reqconds><noconds/></reqconds>\r\n\t\t\t\t<supequip><nosupeq/></supequip>\r\n\t\t\t\t<supplies><nosupply/></supplies>\r\n\t\t\t\t<spares><nospares/></spares>\r\n\t\t\t\t<safety><nosafety/></safety>\r\n\t\t\t</prelreqs>\r\n\t\t\t<mainfunc>\r\n\t\t\t\t<step1><para></para></step1>\r\n\t\t\t</mainfunc>\r\n\t\t\t<closereqs>\r\n\t\t\t\t<reqconds><noconds/></reqconds>\r\n\t\t\t</closereqs>\r\n\t\t</proced>\r\n\t</content>", nullptr, nullptr},
    /* 26 */ {0, L"\t<content>\r\n\t\t<procedure>\r\n\t\t\t<preliminaryRqmts>\r\n\t\t\t\t<reqCondGroup><noConds/></reqCondGroup>\r\n\t\t\t\t<reqSupportEquips><noSupportEquips/></reqSupportEquips>\r\n\t\t\t\t<reqSupplies><noSupplies/></reqSupplies>\r\n\t\t\t\t<reqSpares><noSpares/></reqSpares>\r\n\t\t\t\t<reqSafety><noSafety/></reqSafety>\r\n\t\t\t</preliminaryRqmts>\r\n\t\t\t<mainProcedure><proceduralStep><para/></proceduralStep></mainProcedure>\r\n\t\t\t<closeRqmts><reqCondGroup><noConds/></reqCondGroup></closeRqmts>\r\n\t\t</procedure>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 27 */ {0, L"\t<content>\r\n\t\t<refs><norefs></refs>\r\n\t\t<proced>\r\n\t\t\t<prelreqs>\r\n\t\t\t\t<reqconds><noconds></reqconds>\r\n\t\t\t\t<supequip><nosupeq></supequip>\r\n\t\t\t\t<supplies><nosupply></supplies>\r\n\t\t\t\t<spares><nospares></spares>\r\n\t\t\t\t<safety><nosafety></safety>\r\n\t\t\t</prelreqs>\r\n\t\t\t<mainfunc>\r\n\t\t\t\t<step1><para></para></step1>\r\n\t\t\t</mainfunc>\r\n\t\t\t<closeup><noclose></closeup>\r\n\t\t</proced>\r\n\t</content>", nullptr, nullptr},
    /* 28 */ {0, L"\t<content>\r\n\t\t<proced>\r\n\t\t\t<prelreqs>\r\n\t\t\t\t<reqconds><noconds></reqconds>\r\n\t\t\t\t<supequip><nosupeq></supequip>\r\n\t\t\t\t<supplies><nosupply></supplies>\r\n\t\t\t\t<spares><nospares></spares>\r\n\t\t\t\t<safety><nosafety></safety>\r\n\t\t\t</prelreqs>\r\n\t\t\t<mainfunc>\r\n\t\t\t\t<step1><para></para></step1>\r\n\t\t\t</mainfunc>\r\n\t\t\t<closereqs>\r\n\t\t\t\t<reqconds><noconds></reqconds>\r\n\t\t\t</closereqs>\r\n\t\t</proced>\r\n\t</content>", nullptr, nullptr},
    /* 29 */ {0, L"\t<content>\r\n\t\t<refs><norefs/></refs>\r\n\t\t<schedule>\r\n\t\t\t<deftask taskid=\"001\">\r\n\t\t\t\t<task></task>\r\n\t\t\t</deftask>\r\n\t\t</schedule>\r\n\t</content>", nullptr, nullptr},
    /* 30 */ {0, L"\t<content>\r\n\t\t<schedule>\r\n\t\t\t<deftask taskid=\"001\">\r\n\t\t\t\t<task></task>\r\n\t\t\t</deftask>\r\n\t\t</schedule>\r\n\t</content>", nullptr, nullptr},
    /* 31 */ {0, L"\t<content>\r\n\t\t<maintPlanning>\r\n\t\t\t<inspectionDefinition>\r\n\t\t\t\t<inspection/>\r\n\t\t\t</inspectionDefinition>\r\n\t\t</maintPlanning>\r\n\t</content>\r\n", nullptr, nullptr},
    /* 32 */ {29, nullptr, L"<refs><norefs/></refs>", L"<refs><norefs></refs>"},
}};

const std::array<std::wstring, 33>& templates() {
  static const std::array<std::wstring, 33> texts = [] {
    std::array<std::wstring, 33> built;
    for (std::size_t number = 1; number < built.size(); ++number) {
      const STemplateSource& source = kTemplateSources[number - 1];
      if (source.iBase == 0) {
        built[number] = source.pcText;
      } else {
        built[number] = built[source.iBase];
        FindRepl(built[number], source.pcFind, source.pcReplace);
      }
    }
    return built;
  }();
  return texts;
}

constexpr std::uint32_t kUp = 0xFFFFFFFF;  // "and above"

// Issue codes first..last choose the template; a built container body is
// chosen by the pseudo numbers below. Unused rows stay zero (no template).
struct SRange {
  std::uint32_t uFirst, uLast;
  int iTemplate;
};
using Ranges = SRange[6];

constexpr int kContainerRefDm = -1;  // a refdm reference
constexpr int kContainerDmRef = -2;  // a dmRef reference

// The rules of a type: by markup form (tested in the order schema, XML DTD,
// SGML), or one list for every form.
struct STypeRules {
  Ranges schema, xmlDtd, sgml, anyForm;
};

constexpr STypeRules kTypeRules[8] = {
    /* description */ {{{4, 5, 17}, {6, 9, 18}, {10, kUp, 19}}, {{8, 8, 20}}, {{0, 5, 21}, {6, 8, 18}}, {}},
    /* procedural */ {{{4, 5, 24}, {6, 9, 25}, {10, kUp, 26}}, {{8, 8, 25}}, {{0, 5, 27}, {6, 8, 28}}, {}},
    /* crew */ {{{4, 5, 1}, {6, 9, 2}, {10, kUp, 3}}, {{8, 8, 4}}, {{1, 5, 5}, {6, 8, 2}}, {}},
    /* fault */
    {{{4, 5, 6}, {6, 7, 7}, {8, 9, 8}, {10, kUp, 9}},
     {{8, 8, 8}},
     {{0, 0, 10}, {1, 2, 11}, {3, 3, 12}, {4, 5, 13}, {6, 6, 7}, {8, 8, 14}},
     {}},
    /* schedule */ {{{4, 5, 29}, {6, 9, 30}, {10, kUp, 31}}, {{8, 8, 30}}, {{1, 5, 32}, {6, 6, 30}, {8, 8, 30}}, {}},
    /* brex */ {{}, {}, {}, {{6, 9, 15}, {11, kUp, 16}}},
    /* ipd */ {{}, {}, {}, {{0, 9, 22}, {11, kUp, 23}}},
    /* container */ {{}, {}, {}, {{8, 9, kContainerRefDm}, {11, kUp, kContainerDmRef}}},
};

// 0 when no range holds the issue code.
int choose(const Ranges& ranges, std::uint32_t issueCode) {
  for (const SRange& range : ranges)
    if (range.uFirst <= issueCode && issueCode <= range.uLast) return range.iTemplate;
  return 0;
}

int chooseFor(eDmType type, const SDmWriteContext& context) {
  const STypeRules& rules = kTypeRules[type];
  if (rules.anyForm[0].iTemplate != 0) return choose(rules.anyForm, context.uIssueCode);
  if (context.uFormBits & eMarkupXmlSchema) return choose(rules.schema, context.uIssueCode);
  if (context.uFormBits & eMarkupXmlDtd) return choose(rules.xmlDtd, context.uIssueCode);
  if (context.uFormBits & eMarkupSgml) return choose(rules.sgml, context.uIssueCode);
  return 0;
}

// A container refers to its own code with every "Z" of both variants as "A".
std::wstring containerBody(const CDmc& own, int kind) {
  std::unique_ptr<CDmc> target(own.pCClone());
  FindRepl(target->msDisassyCodeVariant, L'Z', L'A');
  FindRepl(target->msInfoCodeVariant, L'Z', L'A');
  if (kind == kContainerRefDm)
    return L"\t<content>\r\n\t\t<container>\r\n\t\t\t<refs>\r\n\t\t\t\t<refdm>\r\n" + target->sGetCodeMarkup() +
           L"\r\n\t\t\t\t</refdm>\r\n\t\t\t</refs>\r\n\t\t</container>\r\n\t</content>\r\n";
  return L"\t<content>\r\n\t\t<container>\r\n\t\t\t<refs>\r\n\t\t\t\t<dmRef>\r\n\t\t\t\t\t<dmRefIdent>\r\n" +
         target->sGetCodeMarkup() +
         L"\r\n\t\t\t\t\t</dmRefIdent>\r\n\t\t\t\t</dmRef>\r\n\t\t\t</refs>\r\n\t\t</container>\r\n\t</content>\r\n";
}

std::wstring contentOf(const CDataModule& entry, const SDmWriteContext& context) {
  const int chosen = chooseFor(static_cast<eDmType>(entry.iGetType()), context);
  if (chosen < 0) return containerBody(entry.rGetCode(), chosen);
  return chosen == 0 ? std::wstring() : templates()[chosen];
}

}  // namespace

std::wstring CDataModuleDescription::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleProcedural::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleAirCrew::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleAirFault::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleSchedule::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleBrex::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleIPC::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }
std::wstring CDataModuleContainer::sGetContent(const SDmWriteContext& c) const { return contentOf(*this, c); }

}  // namespace quillon
