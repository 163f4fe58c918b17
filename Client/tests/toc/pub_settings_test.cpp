// The settings of the publication instructions: defaults per kind and
// format, locks, loading, storing and the OK tests.
#include <gtest/gtest.h>

#include "quillon/base/message_ids.h"
#include "toc_test_support.h"
#include "quillon/toc/pub_settings.h"
#include "rpcmain/codec.h"
#include "toc/pub_slots.h"

namespace {

using namespace quillon;

// Builds CPubSettingsCore objects directly, with no dialog, and checks what they hold, lock, store
// and refuse. A core is made from an id, a name, a kind, a format and three switches; tests then
// change it through SetFlag, masSlots or LoadInstruction. Where the stored result matters, Stored
// turns the core into a record and sSlot reads one numbered text from it. The OK tests also record
// message boxes, because a refusal shows itself there as well as in the return value.
std::wstring sSlot(const SPubInstruction& record, int slot) { return rpcmain::sTextOf(pPubSlot(record, slot)); }

// Starts from a zeroed record, so a slot that StoreInstruction leaves alone stays null and a test
// can see that nothing was stored.
SPubInstruction Stored(const CPubSettingsCore& core) {
  SPubInstruction request{};
  core.StoreInstruction(request);
  return request;
}

// The flags are a bit sum: documents 1, graphics 2, sub-TOCs 4. So 7 means all three, and the 6 of
// a structure means that documents start unticked.
TEST(PubSettings, NewInstructionDefaults) {
  const struct {
    std::int32_t kind, format;
    int slot;
    std::wstring text;
    std::uint32_t flags;
  } cases[] = {
      {kPubDDN, kFormatSGML, 2, L"-//AECMA CSDB//DTD Data Dispatch Note 19980102//EN", 7},
      {kPubDDN, kFormatSGML, 1, L"", 7},
      {kPubDDN, kFormatSGML, 4, L"ddnote", 7},
      {kPubDDN, kFormatXML, 2, L"-//AECMA CSDB//DTD Data Dispatch Note 19990131//EN", 7},
      {kPubDDN, kFormatXML, 1, L"ddn_aecma_180.dtd", 7},
      {kPubDDN, kFormatXML, 4, L"ddn", 7},
      {kPubDDN, kFormatXML, 9, L"%DMC%", 7},
      {kPubFmBook, kFormatBOOK, 10, L"Titel.fm", 7},
      {kPubFmBook, kFormatBOOK, 16, L"IDX.fm", 7},
      {kPubFmBook, kFormatBOOK, 2, L"-//VXTERVA//DTD book19//EN", 7},
      {kPubInfoObject, kFormatXML, 6, L"ioentry", 7},
      {kPubPM41, kFormatXML, 6, L"pmEntry", 7},
      {kPubPM23, kFormatXML, 2, L"http://www.s1000d.org/S1000D_2-3/xml_schema_flat/", 7},
      {kPubStructure, kFormatXML, 9, L"", 6},
      {kPubStructure, kFormatXML, 6, L"tocchapter", 6},
      {kPubTocExport, kFormatXML, 1, L"", 7},  // no DTD file while "DTD:" is clear
  };
  // The last switch is false here, so the rows give the defaults outside an S1000D project.
  for (const auto& c : cases) {
    CPubSettingsCore core(0, L"New", c.kind, c.format, true, true, false);
    const SPubInstruction stored = Stored(core);
    EXPECT_EQ(sSlot(stored, c.slot), c.text) << c.kind << "/" << c.format << " slot " << c.slot;
    EXPECT_EQ(static_cast<std::uint32_t>(stored.miNumber5), c.flags) << c.kind;
    EXPECT_EQ(rpcmain::sTextOf(stored.mpwText1), L"New");
  }
  // With the last switch true, for an S1000D project, the same structure gets a path in slot 9,
  // where the table expects an empty text.
  EXPECT_EQ(CPubSettingsCore(0, L"S", kPubStructure, kFormatXML, true, true, true).masSlots[9], L"/dmodule");
}

TEST(PubSettings, ModuleLabelsAndHeader) {
  const CPubSettingsCore pm41(0, L"P", kPubPM41, kFormatXML, true, true, false);
  const CPubSettingsCore io(0, L"I", kPubInfoObject, kFormatXML, true, true, false);
  // Both cores are XML, so the different label of the first field comes from the kind alone.
  EXPECT_EQ(pm41.rvFields()[0].msLabel, L"Location:");
  EXPECT_EQ(pm41.rvFields()[1].msLabel, L"Schema:");
  EXPECT_EQ(io.rvFields()[0].msLabel, L"Public Id:");
  EXPECT_EQ(io.masSlots[3], L"");
  const std::wstring& header = pm41.masSlots[3];
  // A reverse search from position 0 can match only at the start, so the result 0 proves that the
  // header begins with this text.
  EXPECT_EQ(header.rfind(L"<identAndStatusSection>\r\n\t<pmAddress>\r\n\t\t<pmIdent>\r\n", 0), 0u);
  EXPECT_NE(header.find(L"\r\n\t\t\t\t<dmCode modelIdentCode='XX' systemDiffCode='AAA'"), std::wstring::npos);
  EXPECT_NE(header.find(L"<enterpriseName>XXXXX</enterpriseName>"), std::wstring::npos);
  EXPECT_EQ(pm41.sCaption(), L"Edit Publication Instruction - PM 4.1 (XML)");
  EXPECT_EQ(CPubSettingsCore(0, L"", kPubDDN, kFormatSGML, true, true, false).sCaption(),
            L"Edit Publication Instruction - DDN (SGML)");
}

TEST(PubSettings, LocksByKindRightAndProject) {
  // The first switch grants editing and the last marks an S1000D project; that project locks four
  // slots of a book even for a user who may edit.
  const CPubSettingsCore book(1, L"B", kPubFmBook, kFormatBOOK, true, true, true);
  for (int slot : {1, 2, 4, 9}) EXPECT_FALSE(book.oFieldWritable(slot)) << slot;  // S1000D project
  EXPECT_TRUE(book.oFieldWritable(10));
  EXPECT_FALSE(book.oCheckEnabled(kPubFlagDocuments));
  EXPECT_FALSE(book.oCheckEnabled(kPubFlagGraphics));
  EXPECT_TRUE(book.oCheckEnabled(kPubFlagSubTocs));

  // Without the editing switch the name, the header in slot 3 and slot 2 are locked, and so are
  // the checks tested below.
  const CPubSettingsCore viewOnly(1, L"B", kPubInfoObject, kFormatXML, false, true, false);
  EXPECT_FALSE(viewOnly.oNameWritable());
  EXPECT_FALSE(viewOnly.oFieldWritable(3));
  EXPECT_FALSE(viewOnly.oFieldWritable(2));
  EXPECT_TRUE(viewOnly.oFieldWritable(4));  // tags stay writable
  for (std::uint32_t flag : {kPubFlagDocuments, kPubFlagSameIcn, kPubFlagIssNo}) EXPECT_FALSE(viewOnly.oCheckEnabled(flag));

  // Some checks depend on the kind even with full rights: this module offers the issue date but no
  // sub-TOCs, and an information object offers no language.
  const CPubSettingsCore pm(1, L"P", kPubPM23, kFormatXML, true, true, false);
  EXPECT_TRUE(pm.oCheckEnabled(kPubFlagIssDate));
  EXPECT_FALSE(pm.oCheckEnabled(kPubFlagSubTocs));
  EXPECT_FALSE(CPubSettingsCore(1, L"I", kPubInfoObject, kFormatXML, true, true, false).oCheckEnabled(kPubFlagLanguage));

  // The second switch alone decides here: the two cores differ in nothing else, and the sub-TOC
  // check follows it.
  EXPECT_FALSE(CPubSettingsCore(1, L"D", kPubDDN, kFormatXML, true, false, false).oCheckEnabled(kPubFlagSubTocs));
  EXPECT_TRUE(CPubSettingsCore(1, L"D", kPubDDN, kFormatXML, true, true, false).oCheckEnabled(kPubFlagSubTocs));
  const CPubSettingsCore viewer(1, L"V", kPubViewer, kFormatXML, true, true, false);
  EXPECT_FALSE(viewer.oCheckEnabled(kPubFlagDocuments));
  EXPECT_FALSE(viewer.oCheckEnabled(kPubFlagSameIcn));
}

TEST(PubSettings, StoredFlagsAndSlots) {
  // The same-ICN flag goes with "Export graphics" only.
  CPubSettingsCore ddn(4, L"D", kPubDDN, kFormatXML, true, true, false);
  ddn.SetFlag(kPubFlagSameIcn, true);
  EXPECT_TRUE(ddn.oCheckEnabled(kPubFlagSameIcn));
  ddn.SetFlag(kPubFlagGraphics, false);
  EXPECT_FALSE(ddn.oCheckEnabled(kPubFlagSameIcn));
  // From the default 7, clearing graphics leaves 1 + 4 = 5. The same-ICN flag set before is not
  // part of the stored number, because its check is disabled without graphics.
  EXPECT_EQ(Stored(ddn).miNumber5, 0x5);

  CPubSettingsCore viewer(5, L"V", kPubViewer, kFormatXML, true, true, false);
  // Sub-TOCs can be switched off for a viewer instruction: 7 becomes 3, and setting the flag again
  // brings back 7.
  viewer.SetFlag(kPubFlagSubTocs, false);
  EXPECT_EQ(Stored(viewer).miNumber5, 3);
  viewer.SetFlag(kPubFlagSubTocs, true);
  EXPECT_EQ(Stored(viewer).miNumber5, 7);

  CPubSettingsCore toc(6, L"T", kPubTocExport, kFormatXML, true, true, false);
  toc.masSlots[1] = L"Own.dtd";
  // The name typed into slot 1 stays in the core but is left out of the record while the DTD flag
  // is clear.
  EXPECT_EQ(pPubSlot(Stored(toc), 1), nullptr);
  EXPECT_FALSE(toc.oFieldWritable(1));
  toc.SetFlag(kPubFlagDtdRef, true);
  EXPECT_TRUE(toc.oFieldWritable(1));
  // Setting the flag is enough to store the name; it was not entered a second time.
  EXPECT_EQ(sSlot(Stored(toc), 1), L"Own.dtd");
  EXPECT_EQ(Stored(toc).miNumber1, 6);
}

TEST(PubSettings, LoadingKeepsDefaultsForEmptyTemplates) {
  SPubInstruction stored{};
  stored.miNumber1 = 9;
  stored.miNumber2 = kPubFmBook;
  stored.miNumber3 = kFormatBOOK;
  stored.mpwText1 = const_cast<wchar_t*>(L"Book");
  stored.miNumber5 = 0x2;  // documents not set
  // An empty text and an unset slot are treated alike on loading: slot 10 is empty here, slot 15
  // stays null, and both keep their default file names.
  rPubSlot(stored, 10) = const_cast<wchar_t*>(L"");
  rPubSlot(stored, 4) = const_cast<wchar_t*>(L"mybook");
  CPubSettingsCore book(9, L"Book", kPubFmBook, kFormatBOOK, true, true, false);
  book.LoadInstruction(stored);
  const SPubInstruction again = Stored(book);
  EXPECT_EQ(sSlot(again, 10), L"Titel.fm");
  EXPECT_EQ(sSlot(again, 15), L"VVZ.fm");
  EXPECT_EQ(sSlot(again, 4), L"mybook");
  // The loaded 2 comes back as 3, since a book adds the documents bit whatever was stored.
  EXPECT_EQ(again.miNumber5, 0x3);  // documents always
}

// Each row breaks at most one rule and names the box it must raise; 0 as the box number means that
// no box may appear.
TEST(PubSettings, OkTests) {
  toc_test::CScriptedBoxes boxes;
  const struct {
    std::int32_t kind;
    std::wstring name;
    std::uint32_t clear;
    int emptySlot;
    bool ok;
    DWORD shown;
  } cases[] = {
      {kPubDDN, L"D", kPubFlagDocuments | kPubFlagGraphics, 0, false, 37012},
      {kPubDDN, L"D", kPubFlagDocuments, 0, true, 0},
      {kPubStructure, L"S", 0, 7, false, 50274},
      {kPubStructure, L"", 0, 0, false, 50132},
      {kPubTocExport, L"Taken", 0, 0, false, 50266},
  };
  for (const auto& c : cases) {
    boxes.Clear();
    CPubSettingsCore core(3, c.name, c.kind, kFormatXML, true, true, true);
    // Takes several bits at once, and a mask of 0 clears nothing. A dispatch note is refused when
    // documents and graphics are both off, but passes with graphics alone.
    core.SetFlag(c.clear, false);
    if (c.emptySlot != 0) core.masSlots[static_cast<std::size_t>(c.emptySlot)].clear();
    // Stands in for the test of names already in use. It gets the instruction's own id along with
    // the name, and it shows the box itself, so oOk has only to pass on the refusal.
    const auto nameFree = [](const std::wstring& name, std::int32_t id) {
      EXPECT_EQ(id, 3);
      if (name != L"Taken") return true;
      oErrorMsg(quillon_msg::kPublicationAlreadyExists, name);
      return false;
    };
    EXPECT_EQ(core.oOk(nameFree), c.ok) << c.kind;
    if (c.shown != 0) EXPECT_TRUE(boxes.oShown(c.shown)) << c.shown;
    else EXPECT_TRUE(boxes.rvTexts().empty());
  }
}

}  // namespace
