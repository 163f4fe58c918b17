// The element factories of the binary reader.
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "metafold/file.h"

CStructCGM* CFileCGM::pCCreateStructAll(const SInfo& info) {
  switch (info.eType) {
    case eCGMBeginMetafile: return new CStrctBegMetaFile(info);
    case eCGMEndMetafile: return new CStrctEndMetaFile(info);
    case eCGMBeginPicture: return new CStrctBegPicture(info);
    case eCGMBeginSegment: return new CStrctBegSeg(info);
    case eCGMBeginTileArray: return new CStrctBegTileArr(info);
    case eCGMBeginApplicationStructure: return new CStrctBegAppStr(info);
    case eCGMEndPicture:
    case eCGMEndSegment:
    case eCGMBeginFigure:
    case eCGMEndFigure:
    case eCGMEndProtectionRegion:
    case eCGMEndApplicationStructure:
    case eCGMNewRegion: return new CStructCGMZero(info, nullptr);
    case eCGMBeginProtectionRegion:
    case eCGMLineBundleIndex:
    case eCGMMarkerBundleIndex:
    case eCGMTextBundleIndex:
    case eCGMCharacterSetIndex:
    case eCGMAlternateCharacterSetIndex:
    case eCGMFillBundleIndex:
    case eCGMPatternIndex:
    case eCGMEdgeBundleIndex: return new CStructIndexPrec(info);
    case eCGMTextPrecision: return new CStructEnum(info);
    case eCGMCharacterExpansionFactor: return new CStructRealPrec(info);
    case eCGMMetafileVersion: return new CStrctMfVersion(info);
    case eCGMMetafileDescription: return new CStrctFileDescr(info);
    case eCGMVdcType: return new CStrctVdcType(info);
    case eCGMIntegerPrecision: return new CStrctIntPrec(info);
    case eCGMRealPrecision: return new CStrctRealPrec(info);
    case eCGMIndexPrecision: return new CStrctIndexPrec(info);
    case eCGMColourPrecision: return new CStrctColorPrec(info);
    case eCGMColourIndexPrecision: return new CStrctColorIndexPrec(info);
    case eCGMMaximumColourIndex: return new CStrctMaxColorIndex(info);
    case eCGMColourValueExtent: return new CStrctColorValueExtent(info);
    case eCGMMetafileDefaultsReplacement: return new CStrctMetaDefRepl(info);
    case eCGMFontList: return new CStrctFontList(info);
    case eCGMCharacterSetList: return new CStrctChrSetList(info);
    case eCGMCharacterCodingAnnouncer: return new CStrctChrCoding(info);
    case eCGMNamePrecision: return new CStrctNamePrec(info);
    case eCGMMaximumVdcExtent: return new CStrctMaxVdcExtent(info);
    case eCGMColourModel: return new CStrctColorModel(info);
    case eCGMScalingMode: return new CStrctScalingMode(info);
    case eCGMColourSelectionMode: return new CStrctColorSelMode(info);
    case eCGMLineWidthSpecificationMode: return new CStrctLineWidthSpec(info);
    case eCGMMarkerSizeSpecificationMode: return new CStrctMarkerSizeSpec(info);
    case eCGMInteriorStyleSpecificationMode: return new CStrctWidthSpec(info);
    case eCGMEdgeWidthSpecificationMode: return new CStrctEdgeWidthSpec(info);
    case eCGMVdcExtent: return new CStrctVdcExtent(info);
    case eCGMBackgroundColour: return new CStrctBackgroundColor(info);
    case eCGMLineRepresentation: return new CStrctLineRep(info);
    case eCGMMarkerRepresentation: return new CStrctMarkerRep(info);
    case eCGMTextRepresentation: return new CStrctTextRep(info);
    case eCGMFillRepresentation: return new CStrctFillRep(info);
    case eCGMEdgeRepresentation: return new CStrctEdgeRep(info);
    case eCGMLineAndEdgeTypeDefinition: return new CStrctLineEdgeDef(info);
    case eCGMHatchStyleDefinition: return new CStrctHatchStyleDef(info);
    case eCGMVdcIntegerPrecision: return new CStrctVdcIntPrec(info);
    case eCGMVdcRealPrecision: return new CStrctVdcRealPrec(info);
    case eCGMAuxiliaryColour: return new CStrctAuxColor(info);
    case eCGMTransparency:
    case eCGMClipIndicator:
    case eCGMEdgeVisibility: return new CStrctOnOffIndic(info);
    case eCGMClipRectangle: return new CStrctClipRectangle(info);
    case eCGMLineClippingMode:
    case eCGMMarkerClippingMode:
    case eCGMEdgeClippingMode: return new CStrctClipMode(info);
    case eCGMSavePrimitiveContext: return new CStrctSavePrimCont(info);
    case eCGMRestorePrimitiveContext: return new CStrctRestPrimCont(info);
    case eCGMProtectionRegionIndicator: return new CStrctProtRegion(info);
    case eCGMMitreLimit: return new CStrctMitreLimit(info);
    case eCGMTransparentCellColour: return new CStrctTranspCellColr(info);
    case eCGMPolyline: return new CStrctPolyline(info);
    case eCGMDisjointPolyline: return new CStrctDisjointPolyline(info);
    case eCGMPolymarker: return new CStrctPolymarker(info);
    case eCGMText: return new CStrctText(info);
    case eCGMRestrictedText: return new CStrctResText(info);
    case eCGMAppendText: return new CStrctAppText(info);
    case eCGMPolygon: return new CStrctPolygon(info);
    case eCGMPolygonSet: return new CStrctPolygonSet(info);
    case eCGMCellArray: return new CStrctCellArr(info);
    case eCGMRectangle: return new CStrctRectangle(info);
    case eCGMCircle: return new CStrctCircle(info);
    case eCGMCircularArcPoint: return new CStrctCircArcPoint(info);
    case eCGMCircularArc3PointClose: return new CStrctCircArcPointClose(info);
    case eCGMCircularArcCentre:
    case eCGMCircularArcCentreReversed: return new CStrctCircArcCenter(info);
    case eCGMCircularArcCentreClose: return new CStrctCircArcCenterClose(info);
    case eCGMEllipse: return new CStrctEllipse(info);
    case eCGMEllipticalArc: return new CStrctEllipArc(info);
    case eCGMEllipticalArcClose: return new CStrctEllipArcClose(info);
    case eCGMConnectingEdge: return new CStrctConnEdge(info);
    case eCGMPolybezier: return new CStrctPolyBezier(info);
    case eCGMPolysymbol: return new CStrctPolysymbol(info);
    case eCGMBitonalTile: return new CStrctBitonalTile(info);
    case eCGMTile: return new CStrctTile(info);
    case eCGMLineType: return new CStrctLineType(info);
    case eCGMLineWidth: return new CStrctLineWidth(info);
    case eCGMLineColour: return new CStrctLineColor(info);
    case eCGMMarkerType: return new CStrctMarkerType(info);
    case eCGMMarkerSize: return new CStrctMarkerSize(info);
    case eCGMMarkerColour: return new CStrctMarkerColor(info);
    case eCGMTextFontIndex: return new CStrctTxtFont(info);
    case eCGMTextColour: return new CStrctTextColor(info);
    case eCGMCharacterSpacing: return new CStrctChrSpace(info);
    case eCGMCharacterHeight: return new CStrctChrHeight(info);
    case eCGMCharacterOrientation: return new CStrctChrOrien(info);
    case eCGMTextPath: return new CStrctTextPath(info);
    case eCGMTextAlignment: return new CStrctTxtAlign(info);
    case eCGMInteriorStyle: return new CStrctInteriorStyle(info);
    case eCGMFillColour: return new CStrctFillColor(info);
    case eCGMHatchIndex: return new CStrctHatchIndex(info);
    case eCGMPatternTable: return new CStrctPatternTable(info);
    case eCGMEdgeType: return new CStrctEdgeType(info);
    case eCGMEdgeWidth: return new CStrctEdgeWidth(info);
    case eCGMEdgeColour: return new CStrctEdgeColor(info);
    case eCGMColourTable: return new CStrctColorTable(info);
    case eCGMLineCap: return new CStrctLineCap(info);
    case eCGMLineJoin: return new CStrctLineJoin(info);
    case eCGMTextScoreType: return new CStrctTxtScoreType(info);
    case eCGMRestrictedTextType: return new CStrctResTextType(info);
    case eCGMEdgeCap: return new CStrctEdgeCap(info);
    case eCGMEdgeJoin: return new CStrctEdgeJoin(info);
    case eCGMEscape: return new CStrctEscape(info);
    case eCGMCopySegment: return new CStrctCopySeg(info);
    case eCGMApplicationStructureAttribute: return new CStrctAppStrAttr(info);
    default: return new CStructCGM(info);
  }
}

// The reading of hotspots keeps the elements of every other type as their
// bare records: the drawing's primitives (polylines, by far the most
// frequent, among them) answer none of its queries.
CStructCGM* CFileCGM::pCCreateStructOnlyHS(const SInfo& info) {
  switch (info.eType) {
    case eCGMBeginPicture:
    case eCGMBeginApplicationStructure:
    case eCGMVdcType:
    case eCGMIntegerPrecision:
    case eCGMRealPrecision:
    case eCGMIndexPrecision:
    case eCGMColourPrecision:
    case eCGMColourIndexPrecision:
    case eCGMMetafileDefaultsReplacement:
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
    case eCGMApplicationStructureAttribute: return pCCreateStructAll(info);
    default: return new CStructCGM(info);
  }
}

CStructCGM* CFileCGM::pCCreateStructOnlyMeta(const SInfo& info) {
  return info.eType == eCGMMetafileDescription ? new CStrctFileDescr(info) : nullptr;
}
