// The CGM element catalogue: the 172 elements the library knows, their
// binary class and id (ISO/IEC 8632-3), bracket kind and printable name, and
// the process-wide objects built when the library is loaded.
//
// Everything here is constant after load, except the lazily built maps of
// CFileCGM (file.h), which are built once under gCritSectCGM.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "fundel/locks.h"
#include "win/types.h"

// The element type: the row number of the element table; -1 is an element the
// table does not hold.
enum eCGMElem : std::int32_t {
  eCGMUnknown = -1,
  eCGMNoOp = 0,
  eCGMBeginMetafile = 1,
  eCGMEndMetafile = 2,
  eCGMBeginPicture = 3,
  eCGMBeginPictureBody = 4,
  eCGMEndPicture = 5,
  eCGMBeginSegment = 6,
  eCGMEndSegment = 7,
  eCGMBeginFigure = 8,
  eCGMEndFigure = 9,
  eCGMBeginProtectionRegion = 10,
  eCGMEndProtectionRegion = 11,
  eCGMBeginCompoundLine = 12,
  eCGMEndCompoundLine = 13,
  eCGMBeginCompoundTextPath = 14,
  eCGMEndCompoundTextPath = 15,
  eCGMBeginTileArray = 16,
  eCGMEndTileArray = 17,
  eCGMBeginApplicationStructure = 18,
  eCGMBeginApplicationStructureBody = 19,
  eCGMEndApplicationStructure = 20,
  eCGMMetafileVersion = 21,
  eCGMMetafileDescription = 22,
  eCGMVdcType = 23,
  eCGMIntegerPrecision = 24,
  eCGMRealPrecision = 25,
  eCGMIndexPrecision = 26,
  eCGMColourPrecision = 27,
  eCGMColourIndexPrecision = 28,
  eCGMMaximumColourIndex = 29,
  eCGMColourValueExtent = 30,
  eCGMMetafileElementList = 31,
  eCGMMetafileDefaultsReplacement = 32,
  eCGMFontList = 33,
  eCGMCharacterSetList = 34,
  eCGMCharacterCodingAnnouncer = 35,
  eCGMNamePrecision = 36,
  eCGMMaximumVdcExtent = 37,
  eCGMSegmentPriorityExtent = 38,
  eCGMColourModel = 39,
  eCGMColourCalibration = 40,
  eCGMFontProperties = 41,
  eCGMGlyphMapping = 42,
  eCGMSymbolLibraryList = 43,
  eCGMPictureDirectory = 44,
  eCGMScalingMode = 45,
  eCGMColourSelectionMode = 46,
  eCGMLineWidthSpecificationMode = 47,
  eCGMMarkerSizeSpecificationMode = 48,
  eCGMEdgeWidthSpecificationMode = 49,
  eCGMVdcExtent = 50,
  eCGMBackgroundColour = 51,
  eCGMDeviceViewport = 52,
  eCGMDeviceViewportSpecificationMode = 53,
  eCGMDeviceViewportMapping = 54,
  eCGMLineRepresentation = 55,
  eCGMMarkerRepresentation = 56,
  eCGMTextRepresentation = 57,
  eCGMFillRepresentation = 58,
  eCGMEdgeRepresentation = 59,
  eCGMInteriorStyleSpecificationMode = 60,
  eCGMLineAndEdgeTypeDefinition = 61,
  eCGMHatchStyleDefinition = 62,
  eCGMGeometricPatternDefinition = 63,
  eCGMApplicationStructureDirectory = 64,
  eCGMVdcIntegerPrecision = 65,
  eCGMVdcRealPrecision = 66,
  eCGMAuxiliaryColour = 67,
  eCGMTransparency = 68,
  eCGMClipRectangle = 69,
  eCGMClipIndicator = 70,
  eCGMLineClippingMode = 71,
  eCGMMarkerClippingMode = 72,
  eCGMEdgeClippingMode = 73,
  eCGMNewRegion = 74,
  eCGMSavePrimitiveContext = 75,
  eCGMRestorePrimitiveContext = 76,
  eCGMProtectionRegionIndicator = 77,
  eCGMGeneralizedTextPathMode = 78,
  eCGMMitreLimit = 79,
  eCGMTransparentCellColour = 80,
  eCGMPolyline = 81,
  eCGMDisjointPolyline = 82,
  eCGMPolymarker = 83,
  eCGMText = 84,
  eCGMRestrictedText = 85,
  eCGMAppendText = 86,
  eCGMPolygon = 87,
  eCGMPolygonSet = 88,
  eCGMCellArray = 89,
  eCGMGeneralizedDrawingPrimitive = 90,
  eCGMRectangle = 91,
  eCGMCircle = 92,
  eCGMCircularArcPoint = 93,
  eCGMCircularArc3PointClose = 94,
  eCGMCircularArcCentre = 95,
  eCGMCircularArcCentreClose = 96,
  eCGMEllipse = 97,
  eCGMEllipticalArc = 98,
  eCGMEllipticalArcClose = 99,
  eCGMCircularArcCentreReversed = 100,
  eCGMConnectingEdge = 101,
  eCGMHyperbolicArc = 102,
  eCGMParabolicArc = 103,
  eCGMNonUniformBSpline = 104,
  eCGMNonUniformRationalBSpline = 105,
  eCGMPolybezier = 106,
  eCGMPolysymbol = 107,
  eCGMBitonalTile = 108,
  eCGMTile = 109,
  eCGMLineBundleIndex = 110,
  eCGMLineType = 111,
  eCGMLineWidth = 112,
  eCGMLineColour = 113,
  eCGMMarkerBundleIndex = 114,
  eCGMMarkerType = 115,
  eCGMMarkerSize = 116,
  eCGMMarkerColour = 117,
  eCGMTextBundleIndex = 118,
  eCGMTextFontIndex = 119,
  eCGMTextPrecision = 120,
  eCGMCharacterExpansionFactor = 121,
  eCGMCharacterSpacing = 122,
  eCGMTextColour = 123,
  eCGMCharacterHeight = 124,
  eCGMCharacterOrientation = 125,
  eCGMTextPath = 126,
  eCGMTextAlignment = 127,
  eCGMCharacterSetIndex = 128,
  eCGMAlternateCharacterSetIndex = 129,
  eCGMFillBundleIndex = 130,
  eCGMInteriorStyle = 131,
  eCGMFillColour = 132,
  eCGMHatchIndex = 133,
  eCGMPatternIndex = 134,
  eCGMEdgeBundleIndex = 135,
  eCGMEdgeType = 136,
  eCGMEdgeWidth = 137,
  eCGMEdgeColour = 138,
  eCGMEdgeVisibility = 139,
  eCGMFillReferencePoint = 140,
  eCGMPatternTable = 141,
  eCGMPatternSize = 142,
  eCGMColourTable = 143,
  eCGMAspectSourceFlags = 144,
  eCGMPickIdentifier = 145,
  eCGMLineCap = 146,
  eCGMLineJoin = 147,
  eCGMLineTypeContinuation = 148,
  eCGMLineTypeInitialOffset = 149,
  eCGMTextScoreType = 150,
  eCGMRestrictedTextType = 151,
  eCGMInterpolatedInterior = 152,
  eCGMEdgeCap = 153,
  eCGMEdgeJoin = 154,
  eCGMEdgeTypeContinuation = 155,
  eCGMEdgeTypeInitialOffset = 156,
  eCGMSymbolLibraryIndex = 157,
  eCGMSymbolColour = 158,
  eCGMSymbolSize = 159,
  eCGMSymbolOrientation = 160,
  eCGMEscape = 161,
  eCGMMessage = 162,
  eCGMApplicationData = 163,
  eCGMCopySegment = 164,
  eCGMInheritanceFilter = 165,
  eCGMClipInheritance = 166,
  eCGMSegmentTransformation = 167,
  eCGMSegmentHighlighting = 168,
  eCGMSegmentDisplayPriority = 169,
  eCGMSegmentPickPriority = 170,
  eCGMApplicationStructureAttribute = 171,
};

// One row of the element table.
struct SElem {
  std::int32_t iClass;  // binary element class, 0 to 9
  DWORD uID;            // element id within the class
  DWORD uKind;          // 0 ordinary, 1 opens a bracket (BEGIN), 2 closes one (END)
  const char* pcName;   // upper-case name with blanks, as in the listing
};

// Bracket kinds of SElem::uKind.
constexpr DWORD guKindPlain = 0;
constexpr DWORD guKindBegin = 1;
constexpr DWORD guKindEnd = 2;

// Number of rows of the element table.
constexpr DWORD guCGMElemCount = 172;

// The element table, indexed by eCGMElem.
extern const SElem gaSCGMElems[guCGMElemCount];

// The row of an index, or null for 172 and above. The row must not be changed.
const SElem* pSGetCGMElement(DWORD index);

// The library's one process-wide lock; guards the one-time building of the
// shared lazily built tables.
extern CCritSectObj gCritSectCGM;

// The default colour table (index to packed colour, red in bits 0-7).
extern const std::map<int, DWORD> gmpDefaultColorTable;

// The empty text that is the default file name of a metafile state.
extern const std::string gsEmptyFileName;

// The empty point list handed out by application structures without a region.
extern const std::vector<SPoint> gvEmptyPoints;
