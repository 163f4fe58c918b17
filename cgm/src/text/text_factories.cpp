// The clear-text factories: the parser object of an element record.
#include "metafold/file.h"
#include "metafold/state.h"
#include "text_parsers.h"

// Maps an element type to a new parser object set up on the parameter text between pos and end.
// ParseTextCGM picks one of the three factories by its output mode, takes ownership of the result,
// calls ParseParams and then pCCreateStruct. The two narrower factories filter by type and pass on
// to the full one, so a type gets the same parser class in each mode. A null result means that the
// record is skipped without a message. Elements with the same shape of parameters share a class,
// and the type, for some also a member set here before parsing, tells them apart.
CStrctTextCGM* CFileCGM::pCCreateTextStructAll(const char* pos, const char* end, const SInfo& info) {
  const eCGMElem t = info.eType;
  SGlobalParams* s = info.pSGlobalParams;
  switch (t) {
    case eCGMEndMetafile:
    case eCGMBeginPictureBody:
    case eCGMEndPicture:
    case eCGMEndSegment:
    case eCGMBeginFigure:
    case eCGMEndFigure:
    case eCGMEndProtectionRegion:
    case eCGMEndTileArray:
    case eCGMBeginApplicationStructureBody:
    case eCGMEndApplicationStructure:
    case eCGMMetafileDefaultsReplacement:
    case eCGMNewRegion:
    // The whole group does with a parser that has no members; the type passed on still says which
    // element is meant.
    case eCGMConnectingEdge: return new CTextCGMZero(t, s, pos, end);
    case eCGMBeginMetafile:
    case eCGMBeginPicture:
    case eCGMMetafileDescription: return new CTextCGMString(t, s, pos, end);
    case eCGMFontList:
    case eCGMSymbolLibraryList: return new CTextCGMStringN(t, s, pos, end);
    case eCGMBeginSegment:
    case eCGMMetafileVersion:
    case eCGMSavePrimitiveContext:
    case eCGMRestorePrimitiveContext: return new CTextCGMInt(t, s, pos, end);
    case eCGMVdcType: return new CTextCGMVdcType(t, s, pos, end);
    case eCGMIntegerPrecision:
    case eCGMIndexPrecision:
    case eCGMNamePrecision:
    case eCGMVdcIntegerPrecision:
    case eCGMColourPrecision:
    case eCGMColourIndexPrecision: return new CTextCGMPrec(t, s, pos, end);
    case eCGMRealPrecision:
    case eCGMVdcRealPrecision: {
      auto* parser = new CTextCGMRealPrec(t, s, pos, end);
      // The constructor the parser classes share has no argument for this, so the flag is set
      // afterwards, while ParseParams has not yet run.
      parser->moVdc = t == eCGMVdcRealPrecision;
      return parser;
    }
    case eCGMMaximumColourIndex: return new CTextCGMMaxColrIndex(t, s, pos, end);
    case eCGMColourValueExtent: return new CTextCGMColrValueExt(t, s, pos, end);
    case eCGMCharacterSetList: return new CTextCGMCharSetList(t, s, pos, end);
    case eCGMCharacterCodingAnnouncer: return new CTextCGMCharCoding(t, s, pos, end);
    case eCGMMaximumVdcExtent:
    case eCGMClipRectangle:
    case eCGMRectangle:
    case eCGMEllipse:
    case eCGMParabolicArc:
    case eCGMPolyline:
    case eCGMDisjointPolyline:
    case eCGMPolymarker:
    case eCGMPolygon:
    case eCGMPolysymbol: {
      auto* parser = new CTextCGMPointN(t, s, pos, end);
      // An ellipse is given by its centre and two conjugate diameter end points, a parabolic arc
      // also by three points, and the extent and rectangles by two corners. The remaining types
      // get -1 because their number of points depends on the record. A new label with a fixed
      // count needs a branch here as well, or it falls to -1.
      parser->iCount = t == eCGMEllipse || t == eCGMParabolicArc ? 3
                       : t == eCGMMaximumVdcExtent || t == eCGMClipRectangle || t == eCGMRectangle ? 2
                                                                                                   : -1;
      return parser;
    }
    case eCGMColourModel:
    case eCGMBeginProtectionRegion:
    case eCGMLineBundleIndex:
    case eCGMMarkerBundleIndex:
    case eCGMTextBundleIndex:
    case eCGMCharacterSetIndex:
    case eCGMAlternateCharacterSetIndex:
    case eCGMFillBundleIndex:
    case eCGMPatternIndex:
    case eCGMEdgeBundleIndex:
    case eCGMLineTypeContinuation:
    case eCGMEdgeTypeContinuation:
    case eCGMLineType:
    case eCGMMarkerType:
    case eCGMTextFontIndex:
    case eCGMHatchIndex:
    case eCGMEdgeType:
    case eCGMLineJoin:
    case eCGMRestrictedTextType:
    case eCGMEdgeJoin: return new CTextCGMIndex(t, s, pos, end);
    case eCGMScalingMode: return new CTextCGMScalingMode(t, s, pos, end);
    case eCGMColourSelectionMode: return new CTextCGMColrMode(t, s, pos, end);
    case eCGMLineWidthSpecificationMode: return new CTextCGMLineWidthMode(t, s, pos, end);
    case eCGMMarkerSizeSpecificationMode: return new CTextCGMMarkerSizeMode(t, s, pos, end);
    case eCGMEdgeWidthSpecificationMode: return new CTextCGMEdgeWidthMode(t, s, pos, end);
    case eCGMVdcExtent: return new CTextCGMVdcExtent(t, s, pos, end);
    // The background colour is a direct colour in either colour selection mode, so it does not
    // share the parser of the colour elements below, whose reader follows that mode.
    case eCGMBackgroundColour: return new CTextCGMDirectColor(t, s, pos, end);
    case eCGMLineRepresentation:
    case eCGMMarkerRepresentation:
    case eCGMEdgeRepresentation:
    case eCGMTextRepresentation:
    case eCGMFillRepresentation: return new CTextCGMRepresentation(t, s, pos, end);
    case eCGMLineAndEdgeTypeDefinition: return new CTextCGMLineEdgeDef(t, s, pos, end);
    case eCGMHatchStyleDefinition: return new CTextCGMHatchStyleDef(t, s, pos, end);
    case eCGMAuxiliaryColour:
    case eCGMLineColour:
    case eCGMMarkerColour:
    case eCGMTextColour:
    case eCGMFillColour:
    case eCGMEdgeColour: return new CTextCGMColour(t, s, pos, end);
    case eCGMTransparency:
    case eCGMClipIndicator:
    case eCGMEdgeVisibility: return new CTextCGMOnOff(t, s, pos, end);
    case eCGMLineClippingMode:
    case eCGMMarkerClippingMode:
    case eCGMEdgeClippingMode: return new CTextCGMClippingMode(t, s, pos, end);
    case eCGMProtectionRegionIndicator:
    case eCGMLineCap:
    // iCount stays at its initial 2 here: a cap indicator with its dash cap indicator, or a region
    // index with its indicator.
    case eCGMEdgeCap: return new CTextCGMIndexN(t, s, pos, end);
    case eCGMMitreLimit:
    case eCGMCharacterExpansionFactor:
    case eCGMLineTypeInitialOffset:
    case eCGMEdgeTypeInitialOffset: return new CTextCGMRealN(t, s, pos, end);
    case eCGMTransparentCellColour: return new CTextCGMTranspCellColr(t, s, pos, end);
    case eCGMLineWidth:
    case eCGMMarkerSize:
    case eCGMEdgeWidth: return new CTextCGMWidth(t, s, pos, end);
    case eCGMCharacterSpacing:
    case eCGMCharacterHeight: return new CTextCGMVdc(t, s, pos, end);
    case eCGMTextPrecision: return new CTextCGMTextPrec(t, s, pos, end);
    // iCount stays at its initial 4, the x and y of the up vector and of the base vector.
    case eCGMCharacterOrientation: return new CTextCGMVdcN(t, s, pos, end);
    case eCGMTextPath: return new CTextCGMTextPath(t, s, pos, end);
    case eCGMTextAlignment: return new CTextCGMTextAlign(t, s, pos, end);
    case eCGMInteriorStyle: return new CTextCGMInteriorStyle(t, s, pos, end);
    case eCGMPatternTable: return new CTextCGMPatternTable(t, s, pos, end);
    case eCGMColourTable: return new CTextCGMColrTable(t, s, pos, end);
    case eCGMTextScoreType: return new CTextCGMTextScoreType(t, s, pos, end);
    case eCGMCopySegment: return new CTextCGMCopySegment(t, s, pos, end);
    case eCGMText: return new CTextCGMText(t, s, pos, end);
    // Takes the whole info besides the usual arguments, since this parser keeps a copy of it; so
    // do append text and the application structure attribute.
    case eCGMRestrictedText: return new CTextCGMRestrTxt(t, s, pos, end, info);
    case eCGMAppendText: return new CTextCGMAppendText(t, s, pos, end, info);
    case eCGMPolygonSet: return new CTextCGMPolygonSet(t, s, pos, end);
    case eCGMCellArray: return new CTextCGMCellArray(t, s, pos, end);
    case eCGMCircle: return new CTextCGMCircle(t, s, pos, end);
    case eCGMCircularArcPoint:
    case eCGMCircularArc3PointClose:
    case eCGMCircularArcCentre:
    case eCGMCircularArcCentreReversed:
    // Five arc forms with different parameters share one parser. There is no flag like moClose
    // below, so the type given to the constructor is what distinguishes them.
    case eCGMCircularArcCentreClose: return new CTextCGMCircArc(t, s, pos, end);
    case eCGMEllipticalArc:
    case eCGMEllipticalArcClose: {
      auto* parser = new CTextCGMEllipArc(t, s, pos, end);
      parser->moClose = t == eCGMEllipticalArcClose;
      return parser;
    }
    case eCGMPolybezier: return new CTextCGMPolybezier(t, s, pos, end);
    case eCGMBitonalTile:
    case eCGMTile: {
      auto* parser = new CTextCGMBaseTile(t, s, pos, end);
      // Picks between the two tile layouts: a bitonal tile gives a background and a foreground
      // colour where a plain tile gives a cell precision.
      parser->moBitonal = t == eCGMBitonalTile;
      return parser;
    }
    case eCGMBeginTileArray: return new CTextCGMBegTileArr(t, s, pos, end);
    case eCGMBeginApplicationStructure: return new CTextCGMBegAppStr(t, s, pos, end);
    case eCGMApplicationStructureAttribute: return new CTextCGMAppStrAttr(t, s, pos, end, info);
    // ParseTextCGM builds no element for such a type, yet still goes on behind the record's
    // terminator.
    default: return nullptr;
  }
}

// Lets through the frame of metafile, picture and application structure, the extent, the scaling
// and the text elements. Defaults replacement is not in the list, so a VDC extent inside it is
// built as an ordinary element and not as a child.
CStrctTextCGM* CFileCGM::pCCreateTextStructOnlyHS(const char* pos, const char* end, const SInfo& info) {
  switch (info.eType) {
    case eCGMBeginMetafile:
    case eCGMEndMetafile:
    case eCGMBeginPicture:
    case eCGMEndPicture:
    case eCGMBeginApplicationStructure:
    case eCGMBeginApplicationStructureBody:
    case eCGMEndApplicationStructure:
    case eCGMScalingMode:
    case eCGMVdcExtent:
    case eCGMText:
    case eCGMRestrictedText:
    case eCGMAppendText:
    case eCGMApplicationStructureAttribute: return pCCreateTextStructAll(pos, end, info);
    default: return nullptr;
  }
}

// One type passes, while the caller still splits the rest of the file into records.
CStrctTextCGM* CFileCGM::pCCreateTextStructOnlyMeta(const char* pos, const char* end, const SInfo& info) {
  return info.eType == eCGMMetafileDescription ? pCCreateTextStructAll(pos, end, info) : nullptr;
}
