// Base types of the host kit stand-in: object handles, script lists of
// property/value pairs, text items and the kit's status names.
#pragma once

#include <string>
#include <vector>

// An object of the host by opaque handle; 0 stands for the host itself.
using FdkObj = unsigned int;
// A conversion object of the structure library by opaque handle; 0 is none.
using FdkConvObj = unsigned int;

// One entry of an open or save script, or of a returned status list.
struct SFdkPropVal {
  int iProp = 0;
  int iValue = 0;
  bool operator==(const SFdkPropVal&) const = default;
};
using CFdkScript = std::vector<SFdkPropVal>;

// Entries of the status list an open returns: the native error, and one
// entry per status bit that is set (its value the bit number).
constexpr int FS_OpenNativeError = 1000;
constexpr int kFdkOpenStatusBit = 1001;
// Status bit: the file was already open before this open.
constexpr int FV_FileAlreadyOpen = 48;

// Text items of a flow; a request names the kinds it wants as a mask
// (kFdkTextString | kFdkTextLineEnd is 17).
constexpr int kFdkTextString = 0x01;
constexpr int kFdkTextLineEnd = 0x10;
struct SFdkTextItem {
  int iKind = kFdkTextString;
  std::string sText;  // 8-bit, for string items
  bool operator==(const SFdkTextItem&) const = default;
};

// Object types of the host.
constexpr int kFdkTypeMenu = 55;
constexpr int kFdkTypeCommand = 56;
constexpr int kFdkTypeBook = 2;
constexpr int kFdkTypeComponent = 3;
constexpr int kFdkTypeDocument = 4;
constexpr int kFdkTypeFlow = 5;
constexpr int kFdkTypeElement = 6;
constexpr int kFdkTypeBodyPage = 7;
constexpr int kFdkTypeMasterPage = 8;
constexpr int kFdkTypePageFrame = 9;
constexpr int kFdkTypeTextFrame = 10;
constexpr int kFdkTypeGraphic = 11;
constexpr int kFdkTypeTable = 12;
constexpr int kFdkTypeRow = 13;
constexpr int kFdkTypeCell = 14;
constexpr int kFdkTypeMarker = 15;
constexpr int kFdkTypeParagraphFormat = 16;
constexpr int kFdkTypeVariableFormat = 29;
constexpr int kFdkTypeElementDefinition = 41;

// Properties of the host's objects used by the plug-in.
constexpr int kFdkPropLabel = 1;              // menu, command (string)
constexpr int kFdkPropShortcut = 3;           // command (string)
constexpr int kFdkPropCommandNumber = 4;      // command (integer)
constexpr int kFdkPropFileName = 20;           // component, document, book
constexpr int kFdkPropBookWindowWidth = 35;    // book
constexpr int kFdkPropBookWindowHeight = 36;   // book
constexpr int kFdkPropActiveBook = 52;         // host
constexpr int kFdkPropCurrentFolder = 89;      // host
constexpr int kFdkPropStatusLine = 108;        // book
constexpr int kFdkPropMainFlow = 422;          // document
constexpr int kFdkPropFirstComponent = 491;    // book
constexpr int kFdkPropNextComponent = 527;     // component
constexpr int kFdkPropComponentFlag = 529;     // component
constexpr int kFdkPropName = 20;               // named objects, element definitions, master pages (string)

// Numbering of a book component: first and second number (method, 1 with
// a standard style, style, custom text), pages (method, first number,
// style), and what the plug-in marks on it.
constexpr int kFdkPropFirstMethod = 211;
constexpr int kFdkPropFirstStandard = 212;
constexpr int kFdkPropFirstStyle = 213;
constexpr int kFdkPropFirstText = 214;         // string
constexpr int kFdkPropSecondMethod = 215;
constexpr int kFdkPropSecondStandard = 216;
constexpr int kFdkPropSecondStyle = 217;
constexpr int kFdkPropSecondText = 218;        // string
constexpr int kFdkPropFirstPageNumber = 224;
constexpr int kFdkPropPageStyle = 225;
constexpr int kFdkPropPageRestart = 523;
constexpr int kFdkPropPageMethod = 524;
constexpr int kFdkPropComponentKind = 525;
constexpr int kFdkPropPreviousComponent = 526;  // id
constexpr int kFdkPropTitleComponent = 719;
// A generated list component: its kind, its switches and what it lists.
constexpr int kFdkPropListKind = 531;
constexpr int kFdkPropListSwitchA = 517;
constexpr int kFdkPropListSwitchB = 518;
constexpr int kFdkPropListSwitchC = 519;
constexpr int kFdkPropListSwitchD = 520;
constexpr int kFdkPropListSwitchE = 528;
constexpr int kFdkPropListMarkerTypes = 516;    // string list
constexpr int kFdkPropListTags = 1552;          // string list
// What the host's book update gives each component (ours, strings and
// integers): the number texts, the first page number and its text, the
// count of pages.
constexpr int kFdkPropFirstNumberText = 3001;
constexpr int kFdkPropSecondNumberText = 3002;
constexpr int kFdkPropPageNumberText = 3003;
constexpr int kFdkPropFirstPage = 3004;
constexpr int kFdkPropPageCount = 3005;

// Documents: first body page, first master page, first table, first
// marker, the page a layout goes to; pages, frames and graphic objects.
constexpr int kFdkPropFirstTable = 120;
constexpr int kFdkPropFirstMarker = 114;
constexpr int kFdkPropLayoutPage = 236;
constexpr int kFdkPropFirstBodyPage = 415;
constexpr int kFdkPropFirstMasterPage = 417;
constexpr int kFdkPropNextPage = 694;           // body and master pages
constexpr int kFdkPropPageFrame = 695;
constexpr int kFdkPropNextGraphic = 776;
constexpr int kFdkPropFirstGraphic = 882;
constexpr int kFdkPropNextFrame = 981;
constexpr int kFdkPropMasterPage = 3006;        // the layout a body page took (ours)
// Tables, rows and cells.
constexpr int kFdkPropNextTable = 1337;
constexpr int kFdkPropFirstRow = 1338;
constexpr int kFdkPropNextRow = 1245;
constexpr int kFdkPropFirstCell = 1247;
constexpr int kFdkPropNextCell = 1202;
constexpr int kFdkPropCellFlag = 1218;
constexpr int kFdkRowsBelow = 1237;             // where added rows go
// Markers: next, its element, its text and (ours) its type.
constexpr int kFdkPropNextMarker = 1026;
constexpr int kFdkPropMarkerText = 1025;
constexpr int kFdkPropMarkerElement = 2170;
constexpr int kFdkPropMarkerType = 3007;
// Elements: the flow's root, first child, next sibling, definition.
constexpr int kFdkPropRootElement = 1509;
constexpr int kFdkPropElementDefinition = 1621;
constexpr int kFdkPropFirstChild = 1623;
constexpr int kFdkPropNextSibling = 1626;
constexpr int kFdkPropParentElement = 3008;     // ours
// A variable format's definition.
constexpr int kFdkPropVariableDefinition = 1050;

// The book update's script: its generated lists and its numbering.
constexpr int kFdkUpdateGenerate = 7;
constexpr int kFdkUpdateNumbering = 8;
// What a simple format import takes over (all of it is 511).
constexpr int kFdkImportAllFormats = 511;
// Entries of the status list a save returns: one per status bit.
constexpr int kFdkSaveStatusBit = 1002;
constexpr int kFdkSaveBadName = 1;
constexpr int kFdkSaveWriteFailed = 2;
constexpr int kFdkSaveNoDocument = 3;
// The host's last error.
constexpr int kFdkErrNone = 0;
constexpr int kFdkErrBadObject = -2;
constexpr int kFdkErrBadFile = -3;

// An event of the structure library: its kind and its 8-bit text.
struct SFdkEvent {
  int iKind = 0;
  std::string sText;
};
// Kinds of structure-library events.
enum eFdkEventKind {
  kFdkReaderBegin = 1,
  kFdkReaderEnd = 2,
  kFdkBookBegin = 3,
  kFdkBookEnd = 4,
  kFdkComponentBegin = 5,
  kFdkComponentEnd = 6,
  kFdkDocumentBegin = 7,
  kFdkDocumentEnd = 8,
  kFdkElementBegin = 9,
  kFdkElementEnd = 10,
  kFdkRecordEnd = 13,
  kFdkInstruction = 14,
  kFdkCharacters = 15,
};
// Types of conversion objects.
constexpr int kFdkConvBook = 2;
constexpr int kFdkConvComponent = 3;
constexpr int kFdkConvDocument = 4;
constexpr int kFdkConvElement = 9;
constexpr int kFdkConvText = 21;

// An attribute of an element's conversion object.
struct SFdkAttribute {
  std::string sName;
  std::vector<std::string> vValues;
};

// A file path as the structure library hands it; sFdkPathName turns it
// into a path name.
struct SFdkFilePath {
  std::string sPath;
};

// The result of a conversion.
using FdkConvResult = long;
