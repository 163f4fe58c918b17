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
