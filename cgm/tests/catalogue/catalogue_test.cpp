/*
 * Checks the lookup tables for CGM elements and the global defaults. An element's enum value is
 * also its row in the table, and lookups by class and id or by keyword lead to that same value.
 * The inverse map leads back from the value to one keyword. These maps are static and shared by
 * the whole process, so the test that empties them also has to show that later lookups fill them
 * again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "metafold/catalogue.h"
#include "metafold/file.h"

TEST(MetafoldElementTable, RowsByIndex) {
  // Row 171 is the last one. Any index beyond it gives null, including 0xFFFFFFFF, the value that
  // eCGMUnknown has as an unsigned number.
  const SElem* last = pSGetCGMElement(171);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->pcName, "APPLICATION STRUCTURE ATTRIBUTE");
  EXPECT_EQ(last->iClass, 9);
  EXPECT_EQ(last->uID, 1u);
  EXPECT_EQ(last->uKind, guKindPlain);
  EXPECT_EQ(pSGetCGMElement(172), nullptr);
  EXPECT_EQ(pSGetCGMElement(0xFFFFFFFF), nullptr);
  // Body elements neither open nor close a bracket.
  EXPECT_EQ(pSGetCGMElement(eCGMBeginPictureBody)->uKind, guKindPlain);
  EXPECT_EQ(pSGetCGMElement(eCGMBeginApplicationStructureBody)->uKind, guKindPlain);
  EXPECT_EQ(pSGetCGMElement(eCGMBeginFigure)->uKind, guKindBegin);
  EXPECT_EQ(pSGetCGMElement(eCGMEndApplicationStructure)->uKind, guKindEnd);
}

TEST(MetafoldElementTable, ClassAndIdLookup) {
  // Ids have gaps within a class: 13 and 16 are unknown in class 3, but 17 exists. The lookup must
  // therefore report unknown inside the range of ids as well as past its end, as with 9/2.
  struct {
    int iClass;
    DWORD uId;
    eCGMElem eType;
  } cases[] = {
      {3, 17, eCGMProtectionRegionIndicator}, {3, 13, eCGMUnknown}, {3, 16, eCGMUnknown},
      {0, 10, eCGMUnknown},                   {0, 12, eCGMUnknown}, {0, 13, eCGMBeginProtectionRegion},
      {4, 1, eCGMPolyline},                   {9, 1, eCGMApplicationStructureAttribute},
      {9, 2, eCGMUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(CFileCGM::FindClassAndID(c.iClass, c.uId), c.eType) << c.iClass << "/" << c.uId;
  // Every row is found by its own class and id.
  for (DWORD row = 0; row < guCGMElemCount; ++row)
    EXPECT_EQ(CFileCGM::FindClassAndID(gaSCGMElems[row].iClass, gaSCGMElems[row].uID), static_cast<eCGMElem>(row));
}

TEST(MetafoldKeywords, MapsBothWays) {
  // There are more keywords than the 172 rows, because different keywords can name one element, as
  // the two DISJTLINE forms do.
  EXPECT_EQ(CFileCGM::gvKeywords.size(), 178u);
  EXPECT_EQ(CFileCGM::gvKeywords.at("DISJTLINE"), eCGMDisjointPolyline);
  EXPECT_EQ(CFileCGM::gvKeywords.at("INCRDISJTLINE"), eCGMDisjointPolyline);
  EXPECT_EQ(CFileCGM::gvKeywords.at("TRANSPARENCY"), eCGMTransparency);
  EXPECT_EQ(CFileCGM::gvKeywords.at("BEGMFDEFAULTS"), eCGMMetafileDefaultsReplacement);
  // Keys are matched by case, so the lower-case form is absent; count is used because at would
  // throw.
  EXPECT_EQ(CFileCGM::gvKeywords.count("line"), 0u);
  // Every element has a keyword.
  for (DWORD row = 0; row < guCGMElemCount; ++row)
    EXPECT_FALSE(CFileCGM::sGetKeyword(static_cast<eCGMElem>(row)).empty()) << row;
  // For two keywords the one that sorts last wins.
  struct {
    eCGMElem eType;
    const char* pcKeyword;
  } inverse[] = {
      {eCGMPolyline, "LINE"},       {eCGMDisjointPolyline, "INCRDISJTLINE"}, {eCGMPolymarker, "MARKER"},
      {eCGMPolygon, "POLYGON"},     {eCGMPolygonSet, "POLYGONSET"},          {eCGMPolysymbol, "SYMBOL"},
      {eCGMBeginMetafile, "BEGMF"},
  };
  for (const auto& c : inverse) EXPECT_EQ(CFileCGM::sGetKeyword(c.eType), c.pcKeyword);
  // A value without a row is not an error: its unsigned number is put into a placeholder text.
  EXPECT_EQ(CFileCGM::sGetKeyword(eCGMUnknown), "Elem[4294967295]");
  EXPECT_EQ(CFileCGM::sGetKeyword(static_cast<eCGMElem>(500)), "Elem[500]");
  // After the clean-up the maps are built again.
  CFileCGM::CleanUp();
  // Both checks must come before the next lookup, since the lookups below rebuild the tables on
  // demand.
  EXPECT_TRUE(CFileCGM::gvKeywordsInv.empty());
  EXPECT_EQ(CFileCGM::mpClassIDTable, nullptr);
  EXPECT_EQ(CFileCGM::sGetKeyword(eCGMPolyline), "LINE");
  EXPECT_EQ(CFileCGM::FindClassAndID(4, 1), eCGMPolyline);
}

TEST(MetafoldGlobals, DefaultColorsAndEmptyObjects) {
  ASSERT_EQ(gmpDefaultColorTable.size(), 8u);
  EXPECT_EQ(gmpDefaultColorTable.at(2), 0x0000FFu);  // red in the low byte
  // With red lowest, 0xFFFF00 is full blue and green without red, which is cyan.
  EXPECT_EQ(gmpDefaultColorTable.at(7), 0xFFFF00u);
  EXPECT_TRUE(gsEmptyFileName.empty());
  EXPECT_TRUE(gvEmptyPoints.empty());
}
