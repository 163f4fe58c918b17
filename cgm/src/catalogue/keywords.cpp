// The clear-text keywords (ISO/IEC 8632-4) and the class/id map of the
// binary reader.
#include <utility>

#include "metafold/file.h"

namespace {

// Every keyword with its element; "TRANSPARENCY" stands twice and the map
// keeps the first.
const std::pair<const char*, eCGMElem> kKeywordPairs[] = {
    {"NOOP", eCGMNoOp},
    {"BEGMF", eCGMBeginMetafile},
    {"ENDMF", eCGMEndMetafile},
    {"BEGPIC", eCGMBeginPicture},
    {"BEGPICBODY", eCGMBeginPictureBody},
    {"ENDPIC", eCGMEndPicture},
    {"BEGSEG", eCGMBeginSegment},
    {"ENDSEG", eCGMEndSegment},
    {"BEGFIGURE", eCGMBeginFigure},
    {"ENDFIGURE", eCGMEndFigure},
    {"BEGPROTREGION", eCGMBeginProtectionRegion},
    {"ENDPROTREGION", eCGMEndProtectionRegion},
    {"BEGCOMPOLINE", eCGMBeginCompoundLine},
    {"ENDCOMPOLINE", eCGMEndCompoundLine},
    {"BEGCOMPOTEXTPATH", eCGMBeginCompoundTextPath},
    {"ENDCOMPOTEXTPATH", eCGMEndCompoundTextPath},
    {"BEGTILEARRAY", eCGMBeginTileArray},
    {"ENDTILEARRAY", eCGMEndTileArray},
    {"BEGAPS", eCGMBeginApplicationStructure},
    {"BEGAPSBODY", eCGMBeginApplicationStructureBody},
    {"ENDAPS", eCGMEndApplicationStructure},
    {"MFVERSION", eCGMMetafileVersion},
    {"MFDESC", eCGMMetafileDescription},
    {"VDCTYPE", eCGMVdcType},
    {"INTEGERPREC", eCGMIntegerPrecision},
    {"REALPREC", eCGMRealPrecision},
    {"INDEXPREC", eCGMIndexPrecision},
    {"COLRPREC", eCGMColourPrecision},
    {"COLRINDEXPREC", eCGMColourIndexPrecision},
    {"MAXCOLRINDEX", eCGMMaximumColourIndex},
    {"COLRVALUEEXT", eCGMColourValueExtent},
    {"MFELEMLIST", eCGMMetafileElementList},
    {"BEGMFDEFAULTS", eCGMMetafileDefaultsReplacement},
    {"FONTLIST", eCGMFontList},
    {"CHARSETLIST", eCGMCharacterSetList},
    {"CHARCODING", eCGMCharacterCodingAnnouncer},
    {"NAMEPREC", eCGMNamePrecision},
    {"MAXVDCEXT", eCGMMaximumVdcExtent},
    {"SEGPRIEXT", eCGMSegmentPriorityExtent},
    {"COLRMODEL", eCGMColourModel},
    {"COLRCALIB", eCGMColourCalibration},
    {"FONTPROP", eCGMFontProperties},
    {"GLYPHMAP", eCGMGlyphMapping},
    {"SYMBOLLIBLIST", eCGMSymbolLibraryList},
    {"PICDIR", eCGMPictureDirectory},
    {"SCALEMODE", eCGMScalingMode},
    {"COLRMODE", eCGMColourSelectionMode},
    {"LINEWIDTHMODE", eCGMLineWidthSpecificationMode},
    {"MARKERSIZEMODE", eCGMMarkerSizeSpecificationMode},
    {"EDGEWIDTHMODE", eCGMEdgeWidthSpecificationMode},
    {"VDCEXT", eCGMVdcExtent},
    {"BACKCOLR", eCGMBackgroundColour},
    {"DEVVP", eCGMDeviceViewport},
    {"DEVVPMODE", eCGMDeviceViewportSpecificationMode},
    {"DEVVPMAP", eCGMDeviceViewportMapping},
    {"LINEREP", eCGMLineRepresentation},
    {"MARKERREP", eCGMMarkerRepresentation},
    {"TEXTREP", eCGMTextRepresentation},
    {"FILLREP", eCGMFillRepresentation},
    {"EDGEREP", eCGMEdgeRepresentation},
    {"INTSTYLEMODE", eCGMInteriorStyleSpecificationMode},
    {"LINEEDGETYPEDEF", eCGMLineAndEdgeTypeDefinition},
    {"HATCHSTYLEDEF", eCGMHatchStyleDefinition},
    {"GEOPATDEF", eCGMGeometricPatternDefinition},
    {"APSDIR", eCGMApplicationStructureDirectory},
    {"VDCINTEGERPREC", eCGMVdcIntegerPrecision},
    {"VDCREALPREC", eCGMVdcRealPrecision},
    {"AUXCOLR", eCGMAuxiliaryColour},
    {"TRANSPARENCY", eCGMTransparency},
    {"TRANSPARENCY", eCGMTransparency},
    {"CLIPRECT", eCGMClipRectangle},
    {"CLIP", eCGMClipIndicator},
    {"LINECLIPMODE", eCGMLineClippingMode},
    {"MARKERCLIPMODE", eCGMMarkerClippingMode},
    {"EDGECLIPMODE", eCGMEdgeClippingMode},
    {"NEWREGION", eCGMNewRegion},
    {"SAVEPRIMCONT", eCGMSavePrimitiveContext},
    {"RESPRIMCONT", eCGMRestorePrimitiveContext},
    {"PROTREGION", eCGMProtectionRegionIndicator},
    {"GENTEXTPATHMODE", eCGMGeneralizedTextPathMode},
    {"MITRELIMIT", eCGMMitreLimit},
    {"TRANSPCELLCOLR", eCGMTransparentCellColour},
    {"INCRLINE", eCGMPolyline},
    {"LINE", eCGMPolyline},
    {"DISJTLINE", eCGMDisjointPolyline},
    {"INCRDISJTLINE", eCGMDisjointPolyline},
    {"INCRMARKER", eCGMPolymarker},
    {"MARKER", eCGMPolymarker},
    {"TEXT", eCGMText},
    {"RESTRTEXT", eCGMRestrictedText},
    {"APNDTEXT", eCGMAppendText},
    {"INCRPOLYGON", eCGMPolygon},
    {"POLYGON", eCGMPolygon},
    {"INCRPOLYGONSET", eCGMPolygonSet},
    {"POLYGONSET", eCGMPolygonSet},
    {"CELLARRAY", eCGMCellArray},
    {"GDP", eCGMGeneralizedDrawingPrimitive},
    {"RECT", eCGMRectangle},
    {"CIRCLE", eCGMCircle},
    {"ARC3PT", eCGMCircularArcPoint},
    {"ARC3PTCLOSE", eCGMCircularArc3PointClose},
    {"ARCCTR", eCGMCircularArcCentre},
    {"ARCCTRCLOSE", eCGMCircularArcCentreClose},
    {"ELLIPSE", eCGMEllipse},
    {"ELLIPARC", eCGMEllipticalArc},
    {"ELLIPARCCLOSE", eCGMEllipticalArcClose},
    {"ARCCTRREV", eCGMCircularArcCentreReversed},
    {"CONNEDGE", eCGMConnectingEdge},
    {"HYPERBARC", eCGMHyperbolicArc},
    {"PARABARC", eCGMParabolicArc},
    {"NUB", eCGMNonUniformBSpline},
    {"NURB", eCGMNonUniformRationalBSpline},
    {"POLYBEZIER", eCGMPolybezier},
    {"INCRSYMBOL", eCGMPolysymbol},
    {"SYMBOL", eCGMPolysymbol},
    {"BITONALTILE", eCGMBitonalTile},
    {"TILE", eCGMTile},
    {"LINEINDEX", eCGMLineBundleIndex},
    {"LINETYPE", eCGMLineType},
    {"LINEWIDTH", eCGMLineWidth},
    {"LINECOLR", eCGMLineColour},
    {"MARKERINDEX", eCGMMarkerBundleIndex},
    {"MARKERTYPE", eCGMMarkerType},
    {"MARKERSIZE", eCGMMarkerSize},
    {"MARKERCOLR", eCGMMarkerColour},
    {"TEXTINDEX", eCGMTextBundleIndex},
    {"TEXTFONTINDEX", eCGMTextFontIndex},
    {"TEXTPREC", eCGMTextPrecision},
    {"CHAREXPAN", eCGMCharacterExpansionFactor},
    {"CHARSPACE", eCGMCharacterSpacing},
    {"TEXTCOLR", eCGMTextColour},
    {"CHARHEIGHT", eCGMCharacterHeight},
    {"CHARORI", eCGMCharacterOrientation},
    {"TEXTPATH", eCGMTextPath},
    {"TEXTALIGN", eCGMTextAlignment},
    {"CHARSETINDEX", eCGMCharacterSetIndex},
    {"ALTCHARSETINDEX", eCGMAlternateCharacterSetIndex},
    {"FILLINDEX", eCGMFillBundleIndex},
    {"INTSTYLE", eCGMInteriorStyle},
    {"FILLCOLR", eCGMFillColour},
    {"HATCHINDEX", eCGMHatchIndex},
    {"PATINDEX", eCGMPatternIndex},
    {"EDGEINDEX", eCGMEdgeBundleIndex},
    {"EDGETYPE", eCGMEdgeType},
    {"EDGEWIDTH", eCGMEdgeWidth},
    {"EDGECOLR", eCGMEdgeColour},
    {"EDGEVIS", eCGMEdgeVisibility},
    {"FILLREFPT", eCGMFillReferencePoint},
    {"PATTABLE", eCGMPatternTable},
    {"PATSIZE", eCGMPatternSize},
    {"COLRTABLE", eCGMColourTable},
    {"ASF", eCGMAspectSourceFlags},
    {"PICKID", eCGMPickIdentifier},
    {"LINECAP", eCGMLineCap},
    {"LINEJOIN", eCGMLineJoin},
    {"LINETYPECONT", eCGMLineTypeContinuation},
    {"LINETYPEINITOFFSET", eCGMLineTypeInitialOffset},
    {"TEXTSCORETYPE", eCGMTextScoreType},
    {"RESTRTEXTTYPE", eCGMRestrictedTextType},
    {"INTERPINT", eCGMInterpolatedInterior},
    {"EDGECAP", eCGMEdgeCap},
    {"EDGEJOIN", eCGMEdgeJoin},
    {"EDGETYPECONT", eCGMEdgeTypeContinuation},
    {"EDGETYPEINITOFFSET", eCGMEdgeTypeInitialOffset},
    {"SYMBOLLIBINDEX", eCGMSymbolLibraryIndex},
    {"SYMBOLCOLR", eCGMSymbolColour},
    {"SYMBOLSIZE", eCGMSymbolSize},
    {"SYMBOLORI", eCGMSymbolOrientation},
    {"ESCAPE", eCGMEscape},
    {"MESSAGE", eCGMMessage},
    {"APPLDATA", eCGMApplicationData},
    {"COPYSEG", eCGMCopySegment},
    {"INHFILTER", eCGMInheritanceFilter},
    {"CLIPINH", eCGMClipInheritance},
    {"SEGTRAN", eCGMSegmentTransformation},
    {"SEGHIGHL", eCGMSegmentHighlighting},
    {"SEGDISPPRI", eCGMSegmentDisplayPriority},
    {"SEGPICKPRI", eCGMSegmentPickPriority},
    {"APSATTR", eCGMApplicationStructureAttribute},
};

// Turns the pair list into the map for lookups by keyword. Several keywords may lead to one
// element, as INCRLINE and LINE both do to eCGMPolyline, so the map can't be inverted without
// choosing one of them; sGetKeyword makes that choice.
std::map<std::string, eCGMElem> BuildKeywordMap() {
  std::map<std::string, eCGMElem> map;
  // emplace leaves an existing key alone, so the earlier row of a repeated keyword wins;
  // assignment through [] would let the later one win.
  for (const auto& [keyword, type] : kKeywordPairs) map.emplace(keyword, type);
  return map;
}

}  // namespace

// Filled during static initialisation and constant from then on. Keys compare exactly, case
// included, so a lookup needs the upper-case spelling used in the list.
const std::map<std::string, eCGMElem> CFileCGM::gvKeywords = BuildKeywordMap();
// Stays empty until the first sGetKeyword call; emptiness is the sign that it still has to be
// built.
std::map<eCGMElem, std::string> CFileCGM::gvKeywordsInv;
// Null means not built. The static pointer owns the vector, which InitClassAndID allocates and
// CleanUp deletes.
std::vector<std::uint8_t>* CFileCGM::mpClassIDTable = nullptr;

namespace {

// Binary headers hold the class in 4 bits and the id in 7.
constexpr DWORD kClassIDSlots = 16u << 7;
// Marks a slot without an element. It has to differ from every row number, because both share the
// same byte.
constexpr std::uint8_t kNoElement = 0xFF;
// Row numbers are narrowed to a byte in InitClassAndID. A table of 255 rows or more would stop the
// build here instead of letting a row wrap or pass for kNoElement.
static_assert(guCGMElemCount < kNoElement, "element rows fit a byte");

}  // namespace

// Builds the table that FindClassAndID reads, by walking gaSCGMElems once and noting each row
// number under its class and id. Calling it again while the table exists does nothing.
void CFileCGM::InitClassAndID() {
  CCritSect lock(&gCritSectCGM);
  // Tested under the lock, so a thread that waited here while another built the table returns
  // instead of allocating a second one.
  if (mpClassIDTable) return;
  // Every slot starts as kNoElement, which leaves the unassigned class and id pairs recognisable
  // after the loop.
  auto* table = new std::vector<std::uint8_t>(kClassIDSlots, kNoElement);
  for (DWORD row = 0; row < guCGMElemCount; ++row) {
    // The class goes above the 7 id bits: TEXT, class 4 and id 4, gets slot 4 * 128 + 4 = 516,
    // which then holds row 84. The rows must keep classes to 15 and ids to 127, or the slot would
    // fall in another class or outside the vector.
    const DWORD slot = (static_cast<DWORD>(gaSCGMElems[row].iClass) << 7) | gaSCGMElems[row].uID;
    // The first row of a class and id stands for it.
    if ((*table)[slot] == kNoElement) (*table)[slot] = static_cast<std::uint8_t>(row);
  }
  // From here on the static member owns the vector.
  mpClassIDTable = table;
}

// Finds the element for a class and id from a binary header with one table access, building the
// table first if there is none. Pairs out of range or without a row give eCGMUnknown.
eCGMElem CFileCGM::FindClassAndID(int iClass, DWORD id) {
  if (!mpClassIDTable) InitClassAndID();
  // Checked before the slot is formed, because a larger id would spill into the class bits: class
  // 4 with id 129 would give slot 641, the one of class 5, id 1, and so return LINE BUNDLE INDEX.
  if (iClass < 0 || iClass > 15 || id > 127) return eCGMUnknown;
  const std::uint8_t row = (*mpClassIDTable)[(static_cast<DWORD>(iClass) << 7) | id];
  // The row number serves directly as the enumeration value, so eCGMElem has to keep the order of
  // gaSCGMElems. Class 5, id 4 reads slot 644, which holds row 113, LINE COLOUR.
  return row == kNoElement ? eCGMUnknown : static_cast<eCGMElem>(row);
}

// Gives the clear-text keyword of an element by inverting gvKeywords on first use. An element
// without a keyword still gets a printable text made from its number, such as "Elem[200]" for 200.
std::string CFileCGM::sGetKeyword(eCGMElem type) {
  {
    CCritSect lock(&gCritSectCGM);
    // Each assignment overwrites the one before, and gvKeywords runs in alphabetical order, so
    // among keywords sharing an element the last one stays: LINE replaces INCRLINE, and
    // INCRDISJTLINE replaces DISJTLINE. Renaming a keyword can therefore change which one is
    // returned.
    if (gvKeywordsInv.empty())
      for (const auto& [keyword, element] : gvKeywords) gvKeywordsInv[element] = keyword;
  }
  // find, unlike [], adds no empty entry for an element that has no keyword.
  auto it = gvKeywordsInv.find(type);
  if (it != gvKeywordsInv.end()) return it->second;
  return "Elem[" + std::to_string(static_cast<DWORD>(type)) + "]";
}

// Releases the two lookup structures built on demand; gvKeywords remains. A later FindClassAndID
// or sGetKeyword builds what it needs again.
void CFileCGM::CleanUp() {
  delete mpClassIDTable;
  // The reset is what allows a rebuild: with the old address left in place, InitClassAndID would
  // return early and FindClassAndID would read freed memory. It also makes a second CleanUp
  // harmless, since deleting null does nothing.
  mpClassIDTable = nullptr;
  gvKeywordsInv.clear();
}
