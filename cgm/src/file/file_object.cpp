// The CGM file object: construction, the element list, accessors and the
// debug log.
#include <cstdio>
#include <string>

#include "elements/descriptors.h"
#include "elements/structures.h"
#include "fundel/convert.h"
#include "metafold/file.h"

// Sets up the file object and manages its elements and debug log. The file name is kept in narrow
// and wide form, each constructor deriving the one it was not given. lstElements owns the
// elements, while the picture, hotspot and open-structure containers only point at them, so
// FreeElements empties those first.
CFileCGM::CFileCGM(const std::string& fileName) : sFileName(fileName), wsFileName(sToWString(fileName)) {}

CFileCGM::CFileCGM(const std::wstring& fileName) : sFileName(sToString(fileName)), wsFileName(fileName) {}

CFileCGM::~CFileCGM() {
  if (pDebugLog) std::fclose(pDebugLog);
  FreeElements();
}

void CFileCGM::FreeElements() {
  vHotspots.clear();
  lstOpenStructs.clear();
  vPictures.clear();
  // The elements one by one; the memory of those read and of their list
  // nodes goes back with the pool.
  while (!lstElements.empty()) {
    delete lstElements.front();
    lstElements.pop_front();
  }
  // Must follow the deletes: the destructors still need the memory that the pool gives back here.
  mElementPool.Release();
}

void CFileCGM::AddElem(CStructCGM* element) { lstElements.push_back(element); }

void CFileCGM::AddElem(TCgmElementList::iterator position, CStructCGM* element) {
  lstElements.insert(position, element);
}

void CFileCGM::AddBegPic(CStrctBegPicture* picture) { vPictures.push_back(picture); }

void CFileCGM::InitGlobalParams() { globalParams.SetDefaults(nullptr, false, false); }

void CFileCGM::ResetMetaData() {
  for (CStructCGM* element : lstElements) {
    if (auto* begin = dynamic_cast<CStrctBegMetaFile*>(element)) begin->ClearName();
    if (auto* description = dynamic_cast<CStrctFileDescr*>(element)) description->ClearText();
  }
  globalParams.vsMfDescriptions.clear();
}

void CFileCGM::dbgLog(const std::string& line) {
  if (!oDebugMode) return;
  // Opened at the first logged line, so no log file appears unless debug mode is on.
  if (!pDebugLog) {
    pDebugLog = std::fopen((sFileName + ".debug.log").c_str(), "wb");
    if (!pDebugLog) return;
  }
  std::fputs(line.c_str(), pDebugLog);
  std::fputs("\r\n", pDebugLog);
  // Flushed line by line, so the log survives up to the last step if the program crashes.
  std::fflush(pDebugLog);
}

void CleanUpCGM() {
  CFileCGM::CleanUp();
  CStrctFontList::CleanUp();
}
