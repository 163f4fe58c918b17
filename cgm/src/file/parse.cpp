// Reading a CGM file: loading, the binary element loop, the nesting of BEGIN
// and END elements and its repair, and the size of the graphic.
#include <cstdio>
#include <string>

#include "elements/descriptors.h"
#include "elements/structures.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"

namespace {

// Loads a CGM file into a linked list of elements and derives hotspots and the size of the graphic
// from it. Parse reads the whole file into pBuffer, resets the shared state and runs the text or
// the binary reader. For each binary element PreCreation settles the closing of levels, a factory
// builds the object and PostCreation stores it; info carries position, parent and depth from one
// element to the next. Afterwards the structures still open are closed by added END elements
// before Parse walks the list.
DWORD KindOf(eCGMElem type) {
  const SElem* row = pSGetCGMElement(static_cast<DWORD>(type));
  return row ? row->uKind : guKindPlain;
}

// The element as the class its type is made of; null for every other type
// (the type is compared first: it is cheaper than the cast).
template <class T>
T* pAs(CStructCGM* element, eCGMElem type) {
  return element->eGetType() == type ? dynamic_cast<T*>(element) : nullptr;
}

}  // namespace

// Can be called again on the same object: the old elements are freed first, and the state and size
// are set afresh. The element classes work on globalParams, so it must be filled before the first
// element is built.
void CFileCGM::Parse(CStructCGM::eOutput output, std::set<std::string>* messages) {
  FreeElements();
  dbgLog("Opening CGM File: " + sFileName);
  if (!oFileExist(wsFileName)) throw CVXExceptionA(fundel_msg::kFileNotFound, sFileName, eLogError);
  const std::int64_t size = iGetFileSize(wsFileName);
  if (size < 1) throw CVXExceptionA(fundel_msg::kFileEmpty, sFileName, eLogError);
  FILE* file = std::fopen(sFileName.c_str(), "rb");
  if (!file) throw CVXExceptionA(fundel_msg::kFileCannotRead, sFileName, eLogError);
  uBufferBytes = static_cast<std::size_t>(size) + 1;
  pBuffer.reset(new char[uBufferBytes]);
  // A terminator beyond the data; pcEnd points at it and does not count it as content.
  pBuffer[uBufferBytes - 1] = '\0';
  const std::size_t read = std::fread(pBuffer.get(), 1, static_cast<std::size_t>(size), file);
  std::fclose(file);
  if (read != static_cast<std::size_t>(size)) throw CVXExceptionA(fundel_msg::kFileCannotRead, sFileName, eLogError);
  pcStart = pcFileBeg = pBuffer.get();
  pcEnd = pcStart + size;

  globalParams = SGlobalParams();
  globalParams.SetDefaults(nullptr, false, false);
  globalParams.pCFileCGM = this;
  globalParams.psFileName = &sFileName;
  globalParams.pMessages = messages;
  globalParams.pElementStore = &mElementPool;
  // A binary CGM starts with BEGIN METAFILE, class 0 and id 1. Class and the upper id bits fill
  // the first byte, which is therefore 0, while a text file starts with a readable character.
  oBinary = globalParams.oBinary = pcStart[0] == 0;

  SInfo info;
  info.pcData = pcStart;
  info.pSGlobalParams = &globalParams;
  InitClassAndID();

  bool complete = false;
  if (!oBinary) {
    if (size >= 4 && std::string(pcStart, 4) == "ISOF") ThrowCgm(metafold_msg::kFileNotValidCGMFile, sFileName);
    dbgLog("Stage 'Parsing Text Format...'");
    complete = ParseTextCGM(info, output);
  } else {
    dbgLog("Stage 'Parsing Binary Format...'");
    complete = ParseBinary(info, output);
  }
  // Every metafile ends with END METAFILE: without it the file was cut
  // short, and what was read is only part of the drawing.
  if (!complete) ThrowCutShort(info.eType);
  dbgLog("Stage 'Parsing' done.");
  dMetricScale = 0;
  ptSize = ptExtent1 = ptExtent2 = SPoint();
  // Has to come before the loop, which then also visits the END elements added here. It throws if
  // levels remain open.
  CheckIfCgmStructStackBroken();
  for (CStructCGM* element : lstElements) {
    if (output != CStructCGM::eOutParseHotspots && !element->oIsInsideOfCanvas())
      AddCgmMessage(globalParams, metafold_msg::kStructureOutsideVisibleArea, std::to_string(element->eGetType()).c_str());
    if (auto* structure = pAs<CStrctBegAppStr>(element, eCGMBeginApplicationStructure)) {
      if (structure->oIsHotspot()) vHotspots.push_back(structure);
    } else if (auto* scaling = pAs<CStrctScalingMode>(element, eCGMScalingMode)) {
      dMetricScale = scaling->iGetValue() == 1 ? scaling->dGetScaleFactor() : 0.0;
    } else if (auto* extent = pAs<CStrctVdcExtent>(element, eCGMVdcExtent)) {
      extent->GetSize(ptSize);
      ptExtent1 = extent->rSGetFirstPoint();
      ptExtent2 = extent->rSGetLastPoint();
    }
  }
  // Applied after the loop because scaling mode and extent may come in either order. An extent of
  // 1000 by 500 with factor 0.5 gives 500 by 250; ptExtent1 and ptExtent2 stay unscaled.
  if (dMetricScale > 0) {
    ptSize.x *= dMetricScale;
    ptSize.y *= dMetricScale;
  }
}

// Names the innermost structure still open, or the last element read if none is, and gives the
// file's length in hexadecimal as the position.
void CFileCGM::ThrowCutShort(eCGMElem lastRead) const {
  const eCGMElem structure = lstOpenStructs.empty() ? lastRead : lstOpenStructs.back()->eGetType();
  ThrowCgm(guCgmErrPrematureEnd, sGetKeyword(structure), sGetStrHexA(static_cast<DWORD>(pcEnd - pcFileBeg)));
}

bool CFileCGM::ParseBinary(SInfo& info, CStructCGM::eOutput output) {
  int metafiles = 0;
  bool complete = false;
  CStructCGM* last = nullptr;
  while (info.pcData < pcEnd) {
    CStructCGM::GetHeader(pcEnd, info);
    info.eType = FindClassAndID(info.iClass, info.uID);
    const DWORD offset = static_cast<DWORD>(info.pcData - pcFileBeg);
    if (oDebugMode)
      dbgLog(" - Reading Byte Pos: " + sGetStrHexA(static_cast<DWORD>(info.pcData - pcStart)) + " -> Element Type " +
             sGetKeyword(info.eType));
    if (info.uLen == 0xFFFFFFFF) ThrowCgm(guCgmErrPrematureEnd, sGetKeyword(info.eType), sGetStrHexA(offset));
    // A repeated BEGIN METAFILE is stepped over before any object is made, so it opens no second
    // level.
    if (info.eType == eCGMBeginMetafile && ++metafiles > 1) {
      AddCgmMessage(globalParams, metafold_msg::kStructureBegmfOccursMultipleTimes, sGetStrHexA(offset).c_str());
      info.MoveNext();
      continue;
    }
    if (info.eType == eCGMEndMetafile) complete = true;
    CStructCGM* element = nullptr;
    bool closed = false;
    if (output == CStructCGM::eOutParseDescriptors) {
      element = pCCreateStructOnlyMeta(info);
    } else {
      // Runs before the factory, so an END element is built with the depth already lowered. An END
      // that closes nothing is still built and listed, but stays out of the previous/next chain.
      info.oValid = PreCreation(info, closed);
      element = output != CStructCGM::eOutParseHotspots ? pCCreateStructAll(info, &mElementPool)
                                                         : pCCreateStructOnlyHS(info, &mElementPool);
    }
    if (element) {
      if (info.oValid) {
        element->SetPrevStruct(last);
        if (last) last->SetNextStruct(element);
      }
      PostCreation(info, element, closed, output);
      if (info.oValid) last = element;
      // Two header bytes plus the parameters padded to an even length: with uLen 3 the element
      // ends 2 + 3 + 1 = 6 bytes after pcData.
      if (element->eGetType() == eCGMEndMetafile && info.pcData + 2 + info.uLen + (info.uLen & 1) < pcEnd) {
        AddCgmMessage(globalParams, metafold_msg::kThereAdditionalUnexpectedBytesAfter);
        return true;
      }
    }
    info.MoveNext();
    // The verdict of PreCreation holds for one element only.
    info.oValid = true;
  }
  return complete;
}

// Returns false for an END without a fitting open structure and leaves the stack as it was. Only
// END PICTURE and END APPLICATION STRUCTURE are compared with the innermost open type; other END
// elements close whatever is open.
bool CFileCGM::PreCreation(SInfo& info, bool& closed) {
  if (KindOf(info.eType) != guKindEnd || info.eType == eCGMUnknown) return true;
  if (info.uDepth == 0 || lstOpenStructs.empty()) {
    AddCgmMessage(globalParams, metafold_msg::kMoreStructureLevelsClosedThan);
    return false;
  }
  const eCGMElem open = lstOpenStructs.back()->eGetType();
  bool match = true;
  if (info.eType == eCGMEndApplicationStructure) match = open == eCGMBeginApplicationStructure;
  if (info.eType == eCGMEndPicture) match = open == eCGMBeginPicture;
  if (!match) {
    AddCgmMessage(globalParams, metafold_msg::kMoreStructureLevelsClosedThan);
    return false;
  }
  closed = true;
  --info.uDepth;
  lstOpenStructs.pop_back();
  return true;
}

void CFileCGM::PostCreation(SInfo& info, CStructCGM* element, bool closed, CStructCGM::eOutput output) {
  lstElements.push_back(element);
  if (output != CStructCGM::eOutParseHotspots) {
    if (auto* structure = pAs<CStrctBegAppStr>(element, eCGMBeginApplicationStructure))
      structure->SetIterator(std::prev(lstElements.end()));
  }
  // The parent changes only after the element was built, so a BEGIN and its END are both
  // constructed with the parent info held before this step.
  if (closed) {
    CStructCGM* begin = info.pCParent;
    info.pCParent = begin ? begin->pCGetParent() : nullptr;
  } else if (KindOf(element->eGetType()) == guKindBegin && element->eGetType() != eCGMUnknown) {
    info.pCParent = element;
    ++info.uDepth;
    lstOpenStructs.push_back(element);
  }
  // Called last, when the element is in the list and parent and depth are already updated.
  element->PostConstructor();
}

void CFileCGM::CheckIfCgmStructStackBroken() {
  dbgLog("Stage 'Checking CGM Stack...'");
  tryAutoFixCgmStack();
  if (!lstOpenStructs.empty()) ThrowCgm(metafold_msg::kMoreStructureLevelsOpenedThan);
}

void CFileCGM::AppendRepair(CStructCGM* element) {
  CStructCGM* last = lstElements.empty() ? nullptr : lstElements.back();
  element->SetPrevStruct(last);
  if (last) last->SetNextStruct(element);
  lstElements.push_back(element);
}

// Works from the innermost level outward, so the added END elements nest properly: with a picture
// open inside a metafile, END PICTURE is appended before END METAFILE.
void CFileCGM::tryAutoFixCgmStack() {
  while (!lstOpenStructs.empty()) {
    CStructCGM* open = lstOpenStructs.back();
    lstOpenStructs.pop_back();
    AddCgmMessage(globalParams, metafold_msg::kStructureNotClosed, sGetKeyword(open->eGetType()).c_str());
    eCGMElem end = eCGMUnknown;
    switch (open->eGetType()) {
      case eCGMBeginMetafile: AppendRepair(new CStrctEndMetaFile(eCGMEndMetafile, globalParams)); continue;
      case eCGMBeginPicture: end = eCGMEndPicture; break;
      case eCGMBeginSegment: end = eCGMEndSegment; break;
      case eCGMBeginFigure: end = eCGMEndFigure; break;
      case eCGMBeginProtectionRegion: end = eCGMEndProtectionRegion; break;
      case eCGMBeginTileArray: end = eCGMEndTileArray; break;
      case eCGMBeginApplicationStructure: end = eCGMEndApplicationStructure; break;
      // Gives up on a type without a known END; levels still on the stack then make
      // CheckIfCgmStructStackBroken throw.
      default: return;
    }
    auto* closing = new CStructCGMZero(end, globalParams, open);
    closing->SetParent(open);
    AppendRepair(closing);
  }
}
