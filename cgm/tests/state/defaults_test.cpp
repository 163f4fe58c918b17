/*
 * Exercises the life of an SGlobalParams: construction, full and attribute-only resets, saving and
 * restoring, and copying. Construction leaves the font list and colour table empty until
 * SetDefaults fills them. Messages go through a pointer to a set owned elsewhere, which copies
 * share and a full reset clears to null. Code that resets fully must therefore attach the set
 * again before it expects messages.
 */
#include <gtest/gtest.h>

#include "cgm_test_support.h"
#include "fundel/messages.h"
#include "metafold/catalogue.h"
#include "metafold/messages.h"

TEST(MetafoldState, ConstructionLeavesTheDefaultsToSetDefaults) {
  SGlobalParams state;
  EXPECT_EQ(state.iIsoDrawMajor, -1);
  EXPECT_EQ(state.iIsoDrawMinor, -1);
  EXPECT_FALSE(state.oIsoDraw);
  EXPECT_FALSE(state.oBinary);
  EXPECT_TRUE(state.vsFontList.empty());
  EXPECT_TRUE(state.mpColorTable.empty());
  EXPECT_EQ(state.aSVdcExtent[1], SPoint(0, 0));
}

TEST(MetafoldState, DefaultExtentAndMirrorFlags) {
  struct {
    const char* pcName;
    // False passes a null extent, which leaves both corners at (0, 0) and skips the replacement
    // made for a given extent of zero size.
    bool oExtent;
    SPoint aGiven[2];
    // Selects the size put in place of a zero extent: 1 by 1 when real, 32767 by 32767 when
    // integer.
    bool oRealVdc;
    SPoint aExpected[2];
    // An axis is mirrored when its first corner lies beyond the second: x from 5 to -5 sets
    // oMirrorX.
    bool oMirrorX, oMirrorY;
  } cases[] = {
      {"no extent", false, {}, false, {SPoint(0, 0), SPoint(0, 0)}, false, false},
      {"zero, real", true, {SPoint(0, 0), SPoint(0, 0)}, true, {SPoint(0, 0), SPoint(1, 1)}, false, false},
      {"zero, integer", true, {SPoint(0, 0), SPoint(0, 0)}, false, {SPoint(0, 0), SPoint(32767, 32767)}, false, false},
      {"y reversed", true, {SPoint(0, 100), SPoint(100, 0)}, false, {SPoint(0, 100), SPoint(100, 0)}, false, true},
      {"x reversed", true, {SPoint(5, 0), SPoint(-5, 9)}, true, {SPoint(5, 0), SPoint(-5, 9)}, true, false},
  };
  for (const auto& c : cases) {
    SGlobalParams state;
    state.SetDefaults(c.oExtent ? c.aGiven : nullptr, c.oRealVdc, false);
    EXPECT_EQ(state.aSVdcExtent[0], c.aExpected[0]) << c.pcName;
    EXPECT_EQ(state.aSVdcExtent[1], c.aExpected[1]) << c.pcName;
    EXPECT_EQ(state.oMirrorX, c.oMirrorX) << c.pcName;
    EXPECT_EQ(state.oMirrorY, c.oMirrorY) << c.pcName;
    // The real flag passed in does not change the VDC description itself, which stays integer.
    EXPECT_FALSE(state.SVdc.oVdcReal) << c.pcName;
    // Compares addresses, not text: after the reset the name points at the shared empty string.
    EXPECT_EQ(state.psFileName, &gsEmptyFileName);
  }
}

TEST(MetafoldState, AttributeOnlyResetKeepsTheMetafilePart) {
  CTestState state;
  state.S.oDirectColor = true;
  state.S.uColorPrec = 16;
  state.S.vsFontList = {"Helvetica", "Times"};
  state.S.mpColorTable[9] = 0x123456;
  state.S.iLineColor = 5;
  state.S.dChrHeight = 3;
  state.S.pMessages = &state.Messages;
  state.S.SetDefaults(nullptr, false, true);
  // Direct colour counts as an attribute and is reset, while colour precision, fonts, table and
  // message pointer stay.
  EXPECT_FALSE(state.S.oDirectColor);
  EXPECT_EQ(state.S.iLineColor, 1);
  EXPECT_EQ(state.S.dChrHeight, 10.1);
  EXPECT_TRUE(state.S.oTransparency);
  EXPECT_EQ(state.S.iTranspCellColor, -1);
  EXPECT_EQ(state.S.uColorPrec, 16u);
  EXPECT_EQ(state.S.vsFontList.size(), 2u);
  EXPECT_EQ(state.S.mpColorTable.at(9), 0x123456u);
  EXPECT_EQ(state.S.pMessages, &state.Messages);
  state.S.SetDefaults(nullptr, false, false);
  EXPECT_EQ(state.S.mpColorTable, gmpDefaultColorTable);
  EXPECT_EQ(state.S.vsFontList, std::vector<std::string>{"Arial"});
  EXPECT_EQ(state.S.pMessages, nullptr);
}

TEST(MetafoldState, MessagesOnceAndOnlyWithASet) {
  CTestState state;
  state.S.AddMessage("one");
  state.S.AddMessage("one");
  EXPECT_EQ(state.Messages.size(), 1u);
  state.S.ApplyLineBundle(5);
  EXPECT_EQ(state.Messages.count(sCgmMessageText(guCgmMsgUndefinedIndex, "LineBundleIndex")),
            1u);
  // Each bundle kind reports its undefined index with a text of its own, so the set grows to 1 + 1
  // + 4 = 6.
  state.S.ApplyEdgeBundle(1);
  state.S.ApplyFillBundle(1);
  state.S.ApplyMarkerBundle(1);
  state.S.ApplyTextBundle(1);
  EXPECT_EQ(state.Messages.size(), 6u);
  SGlobalParams silent;
  silent.SetDefaults(nullptr, false, false);
  silent.AddMessage("dropped");
  silent.ApplyLineBundle(1);  // no set: nothing happens
}

TEST(MetafoldState, SavedContextsRestoreThePrimitiveAttributes) {
  CTestState state;
  state.S.iLineColor = 4;
  state.S.iAuxColor = 7;
  state.S.dLineWidth = 2.5;
  state.S.iLineWidthMode = 0;
  state.S.SavePrimitiveContext(3);
  state.S.SavePrimitiveContext(4);
  EXPECT_TRUE(state.S.mpSavedContexts.at(4).mpSavedContexts.empty());  // no nested copies
  state.S.iLineColor = 9;
  state.S.iAuxColor = 8;
  state.S.dLineWidth = 0;
  state.S.iLineWidthMode = 2;
  // An unknown id leaves the state alone.
  state.S.RestorePrimitiveContext(99);
  EXPECT_EQ(state.S.iLineColor, 9);
  state.S.RestorePrimitiveContext(3);
  EXPECT_EQ(state.S.iLineColor, 4);
  EXPECT_EQ(state.S.dLineWidth, 2.5);
  EXPECT_EQ(state.S.iAuxColor, 8);        // not restored
  EXPECT_EQ(state.S.iLineWidthMode, 2);  // not restored
  // Copies are independent and report into the same set.
  SGlobalParams copy = state.S;
  copy.vsFontList.push_back("Other");
  EXPECT_EQ(state.S.vsFontList.size(), 1u);
  copy.AddMessage("from the copy");
  EXPECT_EQ(state.Messages.count("from the copy"), 1u);
  SGlobalParams& alias = copy;
  // Self-assignment must keep both fonts; clearing the target before copying would lose them.
  copy = alias;
  EXPECT_EQ(copy.vsFontList.size(), 2u);
}
