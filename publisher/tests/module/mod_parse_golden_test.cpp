// The parsed model of varied modules of both schema generations, byte for
// byte against golden files: every element object by its engine identifier
// with its name, id and parent, the lists of figures, media, symbols, tables,
// sequential lists and references in their order, and the working copy the
// parse wrote. Rewritten with ZERAN_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fundel/convert.h"
#include "mod_fixture.h"
#include "tags/tag_applic.h"
#include "tags/tag_figure.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

namespace mod_parse_golden_test {

// Each case wraps a content string into a whole module, parses it through the fixture and flattens
// the outcome into one text: the dump of the model, the messages the listener recorded and the
// working copy. That text is compared with the golden file of the case's name, or first written
// there when the update variable is set. Elements go into the dump by identifier, name, id and
// parent, not by address, so the text can repeat from run to run. As the whole text is compared, a
// change to the dump's layout means that the golden files must be rewritten too.
void ExpectGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(ZERAN_TEST_DATA) + "/module/golden/" + name;
  // The variable counts as soon as it exists, whatever its value. After a rewrite the comparison
  // below still runs and reads the new file back, so an update run also checks that the file could
  // be written.
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is opened again below. Binary mode keeps the line ends as they are.
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  // A golden file that does not exist adds nothing here, so the expected text stays empty and the
  // comparison fails, showing the whole actual text.
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << name;
}

// An element without a parent shows "up=-", and a null element is a single dash, so an empty slot
// in a list stays visible in the dump.
std::string sElement(const CTagElement* element) {
  if (element == nullptr) return "-";
  const CTagElement* parent = element->pGetParentTagElement();
  return sToString(element->rsGetVXId()) + " " + sToString(element->rsGetName()) + " id=" +
         sToString(element->rsGetId()) + " up=" + (parent != nullptr ? sToString(parent->rsGetVXId()) : "-");
}

// The lists hold pointers to different element classes, hence the template; each class must
// convert to CTagElement for sElement. The title is written for an empty list as well, so a list
// that loses its last entry still shows as a changed line.
template <class List>
void DumpList(std::string& out, const char* title, const List& list) {
  out += std::string(title) + ":";
  for (const auto* element : list) out += " [" + sElement(element) + "]";
  out += "\n";
}

// Everything the parse built from the tree, in a stable text.
std::string sDump(const CMod& module) {
  std::string out;
  // Identifiers are tried from VX$1 upwards until one finds nothing. The dump thus relies on
  // numbering without gaps: with VX$1, VX$2 and VX$4, the walk would end at 3 and leave out the
  // last element.
  for (unsigned n = 1;; ++n) {
    const CTagElement* element = module.pGetTagElementByVXId(L"VX$" + std::to_wstring(n));
    if (element == nullptr) break;
    out += sElement(element) + "\n";
  }
  DumpList(out, "xrefs", module.rvGetXREFs());
  DumpList(out, "refdms", module.rvGetRexDMs());
  DumpList(out, "contrefdms", module.rvGetContRefDMs());
  DumpList(out, "csnrefs", module.rvGetCSNRefs());
  DumpList(out, "trrefs", module.rvGetTRRefs());
  DumpList(out, "wacarefs", module.rvGetRefWaCas());
  DumpList(out, "figures", module.rvGetFigures());
  // Link numbers follow on a line of their own, in the order of the figures above, and the two
  // counters are appended to that same line.
  for (const CTagFigure* figure : module.rvGetFigures()) out += sToString(figure->sGetLinkNum()) + " ";
  out += "graphics=" + std::to_string(module.uCntGraphics()) + " hotspots=" + std::to_string(module.uCntHotspots());
  out += "\n";
  DumpList(out, "media", module.rvGetMultimedias());
  DumpList(out, "symbols", module.rvGetSymbols());
  for (const CTagSymbol* symbol : module.rvGetSymbols()) out += sToString(symbol->rsGetICN()) + " ";
  out += "\n";
  DumpList(out, "tables", module.rvGetTables());
  DumpList(out, "seqlists", module.rvGetSeqLists());
  // One entry for each list, as level, number prefix and count of items, joined by colons. Nested
  // lists have entries of their own beside the outer ones.
  for (const CTagSeqList* list : module.rvGetSeqLists())
    out += std::to_string(list->miLevel) + ":" + sToString(list->msNumPrefix) + ":" +
           std::to_string(list->rvGetItems().size()) + " ";
  out += "\n";
  DumpList(out, "inlineapplics", module.rvpGetInlineApplics());
  out += "ids:";
  for (const std::wstring& id : module.rvGetIDs()) out += " " + sToString(id);
  out += "\n";
  return out;
}

// Issue 2.3 content with nested hotspots and a reference of two codes (both
// repaired), applicabilities in wrappers and plain, references of every kind.
const char kAvee[] =
    "<avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
    "<subject>00</subject><discode>01</discode><discodev>A</discodev><incode>%s</incode><incodev>A</incodev>"
    "<itemloc>A</itemloc></avee>";
// Only the two characters of the placeholder are replaced, so sAvee("040") holds
// <incode>040</incode>. The text is copied for each call, which leaves kAvee unchanged. Without
// the placeholder, find would give npos and replace would throw.
std::string sAvee(const std::string& incode) {
  std::string text = kAvee;
  return text.replace(text.find("%s"), 2, incode);
}

// The reference to f1 stands before its figure, so it can only be resolved once the figure is
// known. The refapplic value has two blanks between its names, and x9 is defined nowhere in this
// content. Two elements already carry a vxid, which shows how the parse treats identifiers present
// in its input.
const std::string kDescript23 =
    "<descript><para0 id=\"p0\"><title>T</title>"
    "<applics><applic id=\"w1\"><displaytext>Wrapped</displaytext></applic></applics>"
    "<para refapplic=\"a1  x9\">x <xref xrefid=\"f1\"/><refdm>" + sAvee("040") + sAvee("041") +
    "</refdm><reqdm>" + sAvee("050") + "</reqdm></para>"
    "<applic><displaytext>Plain</displaytext></applic>"
    "<figure id=\"f1\"><title>F</title><sheet/><graphic boardno=\"ICN-A\"><hotspot id=\"h1\" apsid=\"x\">"
    "<hotspot id=\"h2\"/></hotspot></graphic><legend><deflist><term>t</term><def>d</def></deflist></legend></figure>"
    "<figure><title>G</title><graphic boardno=\"ICN-B\"/></figure>"
    "<multimedia id=\"m1\"><title>M</title><multimediaobject boardno=\"ICN-M\"/></multimedia>"
    "<table id=\"t1\"><title>T</title><tgroup cols=\"2\"><colspec colname=\"c1\"/><colspec colname=\"c2\"/>"
    "<spanspec spanname=\"s\" namest=\"c1\" nameend=\"c2\"/><tbody><row><entry>a<symbol boardno=\"ICN-S\"/></entry>"
    "<entry>b</entry></row></tbody></tgroup><graphic boardno=\"ICN-TG\"/></table>"
    "<seqlist><item>one<seqlist><item>inner</item></seqlist></item><item>two</item></seqlist>"
    "<para vxid=\"VX$99\">old <xref xrefid=\"t1\" vxid=\"VX$98\"/></para>"
    "<para><csnref refcsn=\"32-10-1\" refipp=\"P1\"/><symbol boardno=\"ICN-S2\"/></para></para0>"
    "<para0><title>U</title><para refapplic=\"w1\">y</para></para0></descript>";

// The reference to s2 comes before that step opens and sits in the step's own ancestor. The second
// step has no id, and its table has a title but no tgroup.
const std::string kProced23 =
    "<proced><prelreqs><reqpers><person man=\"A\"/></reqpers></prelreqs><mainfunc>"
    "<step1 id=\"s1\"><para>one <xref xrefid=\"s2\"/></para><step2 id=\"s2\"><para>two <refdm>" + sAvee("520") +
    "</refdm></para></step2></step1><step1><para><table><title>T</title></table></para></step1>"
    "</mainfunc></proced>";

// One figure has two graphics, and a nested levelledPara holds the table and the lists, so their
// parents differ from those of elements directly under p0. The inner sequential list sits inside
// an item that also has a paragraph.
const std::string kDescript41 =
    "<description><levelledPara id=\"p0\"><title>T</title>"
    "<para applicRefIds=\"a1\">x <internalRef internalRefId=\"f1\"/><dmRef><dmRefIdent><dmCode "
    "modelIdentCode=\"S1000DBIKE\" systemDiffCode=\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" "
    "subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"520\" "
    "infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent></dmRef></para>"
    "<figure id=\"f1\"><title>F</title><graphic infoEntityIdent=\"ICN-A\"><hotspot id=\"h1\" "
    "applicationStructureName=\"A\"/></graphic><graphic infoEntityIdent=\"ICN-B\"/>"
    "<legend><definitionList><definitionListItem><listItemTerm>t</listItemTerm><listItemDefinition><para>d</para>"
    "</listItemDefinition></definitionListItem></definitionList></legend></figure>"
    "<multimedia id=\"m1\"><title>M</title><multimediaObject infoEntityIdent=\"ICN-M\"/></multimedia>"
    "<levelledPara><title>Inner</title><table id=\"t1\"><title>T</title><tgroup cols=\"1\"><colspec "
    "colname=\"c1\"/><tbody><row><entry><symbol infoEntityIdent=\"ICN-S\"/><barCodeSymbol "
    "infoEntityIdent=\"ICN-BC\"/></entry></row></tbody></tgroup></table>"
    "<para><sequentialList><listItem><para>one</para><sequentialList><listItem><para>inner</para></listItem>"
    "</sequentialList></listItem><listItem><para>two</para></listItem></sequentialList></para>"
    "<para><catalogSeqNumberRef figureNumber=\"01\" item=\"001\"/></para></levelledPara>"
    "</levelledPara></description>";

// The yes answer points forward to i2, the no answer to "none", which is no id in this content,
// and i2 refers back to i1.
const std::string kFault41 =
    "<faultIsolation><faultIsolationProcedure><isolationProcedure><isolationMainProcedure>"
    "<isolationStep id=\"i1\"><isolationStepQuestion>Q</isolationStepQuestion><isolationStepAnswer><yesNoAnswer>"
    "<yesAnswer nextActionRefId=\"i2\"/><noAnswer nextActionRefId=\"none\"/></yesNoAnswer></isolationStepAnswer>"
    "</isolationStep><isolationStep id=\"i2\"><para><internalRef internalRefId=\"i1\"/></para></isolationStep>"
    "</isolationMainProcedure></isolationProcedure></faultIsolationProcedure></faultIsolation>";

class ModParseGoldenTest : public mod_test::ModTest {};

TEST_F(ModParseGoldenTest, ModelOfVariedModulesStaysTheSame) {
  // The name serves twice: parse_fault41 is parsed as parse_fault41.xml and compared with
  // parse_fault41.txt. Renaming a case therefore needs its golden file renamed too.
  struct SCase {
    const char* name;
    bool old;
    const char* schema;
    const std::string* content;
  } cases[] = {
      {"parse_descript23", true, "descript", &kDescript23},
      {"parse_proced23", true, "proced", &kProced23},
      {"parse_descript41", false, "descript", &kDescript41},
      {"parse_fault41", false, "fault", &kFault41},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    mod_test::SModuleText text {c.schema, *c.content, "", "new"};
    // For old modules the replacement below swaps the eight characters of <status> for the same
    // tag followed by the applicabilities. The fixture's text must hold that tag without
    // attributes, or replace throws. The id a1 added there is the one that kDescript23 refers to.
    std::string module = c.old ? mod_test::sModule23(text) : mod_test::sModule41(text);
    // Applicabilities of the status: the issue 2.3 content ones move into its group.
    if (c.old)
      module.replace(module.find("<status>"), 8,
                     "<status><applic><displaytext>All</displaytext></applic><inlineapplics><applic id=\"a1\">"
                     "<displaytext>One</displaytext></applic></inlineapplics>");
    const std::string file = std::string(c.name) + ".xml";
    bool parsed = false;
    // The listener must stand before the parse, as it records what is sent meanwhile. A new one
    // for each case keeps the messages of earlier cases out of this golden text.
    CRecordingListener listener;
    std::unique_ptr<CMod> made = pParsed(file, module, &parsed);
    ASSERT_TRUE(made);
    EXPECT_TRUE(parsed);
    std::string messages;
    for (const SMsgEvent& e : listener.mvEvents)
      messages += std::to_string(static_cast<int>(e.eType)) + " " + std::to_string(e.uId) + " " + sToString(e.sText) + "\n";
    // The headings between the parts keep a difference in the messages apart from one in the model
    // or the working copy.
    ExpectGolden(sDump(*made) + "--- messages\n" + messages + "--- working copy\n" + sWorkCopy(file),
                 std::string(c.name) + ".txt");
  }
}

}  // namespace mod_parse_golden_test
