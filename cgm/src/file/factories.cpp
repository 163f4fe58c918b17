// The element factories of the binary reader.
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "metafold/file.h"

// Chooses the class that represents an element from info.eType and builds it from info.
// ParseBinary calls one of the three factories for each element it keeps: this one for a full
// reading, pCCreateStructOnlyHS for hotspots and pCCreateStructOnlyMeta for descriptors. The first
// two allocate from the given store, the last from the ordinary heap. PostCreation then puts the
// element into lstElements, whose contents FreeElements deletes. The class chosen here matters
// later, because Parse and ResetMetaData find their elements by dynamic_cast.
CStructCGM* CFileCGM::pCCreateStructAll(const SInfo& info, std::pmr::memory_resource* store) {
  switch (info.eType) {
    // ResetMetaData recognises this element by its class to clear the name, so a different class
    // here would leave the name in place without any error.
    case eCGMBeginMetafile: return new (store) CStrctBegMetaFile(info);
    case eCGMEndMetafile: return new (store) CStrctEndMetaFile(info);
    case eCGMBeginPicture: return new (store) CStrctBegPicture(info);
    case eCGMBeginSegment: return new (store) CStrctBegSeg(info);
    case eCGMBeginTileArray: return new (store) CStrctBegTileArr(info);
    // Parse collects hotspots and PostCreation sets the list iterator through pAs, which needs
    // both this type and this class. With another class the cast gives null and the structure is
    // silently passed over.
    case eCGMBeginApplicationStructure: return new (store) CStrctBegAppStr(info);
    // These types share one class, although BEGIN FIGURE opens a level and several others close
    // one. Nesting does not depend on the class: PreCreation and PostCreation look up the kind of
    // the type in the element table. The null second argument stands where tryAutoFixCgmStack
    // passes the opening element for an END it adds itself.
    case eCGMEndPicture:
    case eCGMEndSegment:
    case eCGMBeginFigure:
    case eCGMEndFigure:
    case eCGMEndProtectionRegion:
    case eCGMEndApplicationStructure:
    case eCGMNewRegion: return new (store) CStructCGMZero(info, nullptr);
    // BEGIN PROTECTION REGION shares its class with the plain index attributes. It still counts as
    // an opening element wherever the element table says so, since that decision is made by type.
    case eCGMBeginProtectionRegion:
    case eCGMLineBundleIndex:
    case eCGMMarkerBundleIndex:
    case eCGMTextBundleIndex:
    case eCGMCharacterSetIndex:
    case eCGMAlternateCharacterSetIndex:
    case eCGMFillBundleIndex:
    case eCGMPatternIndex:
    case eCGMEdgeBundleIndex: return new (store) CStructIndexPrec(info);
    case eCGMTextPrecision: return new (store) CStructEnum(info);
    case eCGMCharacterExpansionFactor: return new (store) CStructRealPrec(info);
    case eCGMMetafileVersion: return new (store) CStrctMfVersion(info);
    // Also built by pCCreateStructOnlyMeta; ResetMetaData clears its text after finding it by
    // class.
    case eCGMMetafileDescription: return new (store) CStrctFileDescr(info);
    case eCGMVdcType: return new (store) CStrctVdcType(info);
    case eCGMIntegerPrecision: return new (store) CStrctIntPrec(info);
    case eCGMRealPrecision: return new (store) CStrctRealPrec(info);
    case eCGMIndexPrecision: return new (store) CStrctIndexPrec(info);
    case eCGMColourPrecision: return new (store) CStrctColorPrec(info);
    case eCGMColourIndexPrecision: return new (store) CStrctColorIndexPrec(info);
    case eCGMMaximumColourIndex: return new (store) CStrctMaxColorIndex(info);
    case eCGMColourValueExtent: return new (store) CStrctColorValueExtent(info);
    case eCGMMetafileDefaultsReplacement: return new (store) CStrctMetaDefRepl(info);
    case eCGMFontList: return new (store) CStrctFontList(info);
    case eCGMCharacterSetList: return new (store) CStrctChrSetList(info);
    case eCGMCharacterCodingAnnouncer: return new (store) CStrctChrCoding(info);
    case eCGMNamePrecision: return new (store) CStrctNamePrec(info);
    case eCGMMaximumVdcExtent: return new (store) CStrctMaxVdcExtent(info);
    case eCGMColourModel: return new (store) CStrctColorModel(info);
    // Parse takes the metric scale factor from this class, and only when its value is 1.
    case eCGMScalingMode: return new (store) CStrctScalingMode(info);
    case eCGMColourSelectionMode: return new (store) CStrctColorSelMode(info);
    case eCGMLineWidthSpecificationMode: return new (store) CStrctLineWidthSpec(info);
    case eCGMMarkerSizeSpecificationMode: return new (store) CStrctMarkerSizeSpec(info);
    case eCGMInteriorStyleSpecificationMode: return new (store) CStrctWidthSpec(info);
    case eCGMEdgeWidthSpecificationMode: return new (store) CStrctEdgeWidthSpec(info);
    // The source of the graphic's size and its two corner points in Parse. When a file has
    // several, the last one in the list wins.
    case eCGMVdcExtent: return new (store) CStrctVdcExtent(info);
    case eCGMBackgroundColour: return new (store) CStrctBackgroundColor(info);
    case eCGMLineRepresentation: return new (store) CStrctLineRep(info);
    case eCGMMarkerRepresentation: return new (store) CStrctMarkerRep(info);
    case eCGMTextRepresentation: return new (store) CStrctTextRep(info);
    case eCGMFillRepresentation: return new (store) CStrctFillRep(info);
    case eCGMEdgeRepresentation: return new (store) CStrctEdgeRep(info);
    case eCGMLineAndEdgeTypeDefinition: return new (store) CStrctLineEdgeDef(info);
    case eCGMHatchStyleDefinition: return new (store) CStrctHatchStyleDef(info);
    case eCGMVdcIntegerPrecision: return new (store) CStrctVdcIntPrec(info);
    case eCGMVdcRealPrecision: return new (store) CStrctVdcRealPrec(info);
    case eCGMAuxiliaryColour: return new (store) CStrctAuxColor(info);
    // One class serves three switches, so the class alone does not tell which one an element is.
    // Code that cares has to compare eGetType.
    case eCGMTransparency:
    case eCGMClipIndicator:
    case eCGMEdgeVisibility: return new (store) CStrctOnOffIndic(info);
    case eCGMClipRectangle: return new (store) CStrctClipRectangle(info);
    // As with the switches above, line, marker and edge clipping differ only by their type.
    case eCGMLineClippingMode:
    case eCGMMarkerClippingMode:
    case eCGMEdgeClippingMode: return new (store) CStrctClipMode(info);
    case eCGMSavePrimitiveContext: return new (store) CStrctSavePrimCont(info);
    case eCGMRestorePrimitiveContext: return new (store) CStrctRestPrimCont(info);
    case eCGMProtectionRegionIndicator: return new (store) CStrctProtRegion(info);
    case eCGMMitreLimit: return new (store) CStrctMitreLimit(info);
    case eCGMTransparentCellColour: return new (store) CStrctTranspCellColr(info);
    case eCGMPolyline: return new (store) CStrctPolyline(info);
    case eCGMDisjointPolyline: return new (store) CStrctDisjointPolyline(info);
    case eCGMPolymarker: return new (store) CStrctPolymarker(info);
    case eCGMText: return new (store) CStrctText(info);
    case eCGMRestrictedText: return new (store) CStrctResText(info);
    case eCGMAppendText: return new (store) CStrctAppText(info);
    case eCGMPolygon: return new (store) CStrctPolygon(info);
    case eCGMPolygonSet: return new (store) CStrctPolygonSet(info);
    case eCGMCellArray: return new (store) CStrctCellArr(info);
    case eCGMRectangle: return new (store) CStrctRectangle(info);
    case eCGMCircle: return new (store) CStrctCircle(info);
    case eCGMCircularArcPoint: return new (store) CStrctCircArcPoint(info);
    case eCGMCircularArc3PointClose: return new (store) CStrctCircArcPointClose(info);
    // Both directions of the arc use the same class and are told apart by the element type alone.
    case eCGMCircularArcCentre:
    case eCGMCircularArcCentreReversed: return new (store) CStrctCircArcCenter(info);
    case eCGMCircularArcCentreClose: return new (store) CStrctCircArcCenterClose(info);
    case eCGMEllipse: return new (store) CStrctEllipse(info);
    case eCGMEllipticalArc: return new (store) CStrctEllipArc(info);
    case eCGMEllipticalArcClose: return new (store) CStrctEllipArcClose(info);
    case eCGMConnectingEdge: return new (store) CStrctConnEdge(info);
    case eCGMPolybezier: return new (store) CStrctPolyBezier(info);
    case eCGMPolysymbol: return new (store) CStrctPolysymbol(info);
    case eCGMBitonalTile: return new (store) CStrctBitonalTile(info);
    case eCGMTile: return new (store) CStrctTile(info);
    case eCGMLineType: return new (store) CStrctLineType(info);
    case eCGMLineWidth: return new (store) CStrctLineWidth(info);
    case eCGMLineColour: return new (store) CStrctLineColor(info);
    case eCGMMarkerType: return new (store) CStrctMarkerType(info);
    case eCGMMarkerSize: return new (store) CStrctMarkerSize(info);
    case eCGMMarkerColour: return new (store) CStrctMarkerColor(info);
    case eCGMTextFontIndex: return new (store) CStrctTxtFont(info);
    case eCGMTextColour: return new (store) CStrctTextColor(info);
    case eCGMCharacterSpacing: return new (store) CStrctChrSpace(info);
    case eCGMCharacterHeight: return new (store) CStrctChrHeight(info);
    case eCGMCharacterOrientation: return new (store) CStrctChrOrien(info);
    case eCGMTextPath: return new (store) CStrctTextPath(info);
    case eCGMTextAlignment: return new (store) CStrctTxtAlign(info);
    case eCGMInteriorStyle: return new (store) CStrctInteriorStyle(info);
    case eCGMFillColour: return new (store) CStrctFillColor(info);
    case eCGMHatchIndex: return new (store) CStrctHatchIndex(info);
    case eCGMPatternTable: return new (store) CStrctPatternTable(info);
    case eCGMEdgeType: return new (store) CStrctEdgeType(info);
    case eCGMEdgeWidth: return new (store) CStrctEdgeWidth(info);
    case eCGMEdgeColour: return new (store) CStrctEdgeColor(info);
    case eCGMColourTable: return new (store) CStrctColorTable(info);
    case eCGMLineCap: return new (store) CStrctLineCap(info);
    case eCGMLineJoin: return new (store) CStrctLineJoin(info);
    case eCGMTextScoreType: return new (store) CStrctTxtScoreType(info);
    case eCGMRestrictedTextType: return new (store) CStrctResTextType(info);
    case eCGMEdgeCap: return new (store) CStrctEdgeCap(info);
    case eCGMEdgeJoin: return new (store) CStrctEdgeJoin(info);
    case eCGMEscape: return new (store) CStrctEscape(info);
    case eCGMCopySegment: return new (store) CStrctCopySeg(info);
    case eCGMApplicationStructureAttribute: return new (store) CStrctAppStrAttr(info);
    // Types without a case of their own, the unknown type included, still get a bare record.
    // ParseBinary can therefore keep them in the list and link them to their neighbours.
    default: return new (store) CStructCGM(info);
  }
}

// The reading of hotspots keeps the elements of every other type as their
// bare records: the drawing's primitives (polylines, by far the most
// frequent, among them) answer none of its queries.
CStructCGM* CFileCGM::pCCreateStructOnlyHS(const SInfo& info, std::pmr::memory_resource* store) {
  switch (info.eType) {
    case eCGMBeginPicture:
    case eCGMBeginApplicationStructure:
    // The VDC type and the precisions describe how later parameters are encoded in a CGM. They
    // have to be kept even here, or the elements after them could not be decoded properly.
    case eCGMVdcType:
    case eCGMIntegerPrecision:
    case eCGMRealPrecision:
    case eCGMIndexPrecision:
    case eCGMColourPrecision:
    case eCGMColourIndexPrecision:
    case eCGMMetafileDefaultsReplacement:
    // Parse computes the size of the graphic in this mode too, so SCALING MODE and VDC EXTENT need
    // their full classes.
    case eCGMScalingMode:
    case eCGMLineWidthSpecificationMode:
    case eCGMVdcExtent:
    case eCGMVdcIntegerPrecision:
    case eCGMVdcRealPrecision:
    case eCGMLineWidth:
    case eCGMLineCap:
    case eCGMLineJoin:
    case eCGMText:
    case eCGMRestrictedText:
    case eCGMAppendText:
    // Handing over to the full factory keeps one mapping from type to class. A type added to this
    // list gets the same class in both modes, provided it has a case there.
    case eCGMApplicationStructureAttribute: return pCCreateStructAll(info, store);
    // A bare record is enough for nesting. END PICTURE, for example, arrives here as a plain
    // CStructCGM, yet PreCreation has already closed its level by type, and PostCreation moves the
    // parent outward.
    default: return new (store) CStructCGM(info);
  }
}

// Returns null for everything but the description, and ParseBinary then skips PostCreation: the
// element enters neither the list nor the stack of open structures. That stack stays empty in a
// binary reading of this kind, so the later check has nothing to repair. The description comes
// from plain new and not from the element pool; FreeElements deletes it like the others.
CStructCGM* CFileCGM::pCCreateStructOnlyMeta(const SInfo& info) {
  return info.eType == eCGMMetafileDescription ? new CStrctFileDescr(info) : nullptr;
}
