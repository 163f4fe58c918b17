// The graphic and multimedia annotations over a lookup of the run's files,
// so that the files can come from the data set or from elsewhere.
#pragma once

#include <functional>
#include <string>

#include "win/types.h"

class CGraph;
class CMedia;
class CMod;
class CPubMainBase;
class CXmlNode;

namespace pressel_annot {
struct SFileLookup {
  std::function<const CGraph*(const std::wstring& file)> mFindGraphic;
  std::function<const CMedia*(const std::wstring& file)> mFindMedia;
};
// The run's data set; nothing is found outside a run.
SFileLookup GetRunFileLookup(CPubMainBase* run);

// What Write_attimg and Write_attmedia do, with the files, the symbol scale
// (percent) and the HTML-preview flag given.
void WriteAttImg(const CMod& module, const CXmlNode& body, const SFileLookup& files, DWORD symScale,
                 bool previewHtml);
void WriteAttMedia(const CMod& module, const CXmlNode& node, const SFileLookup& files);
}  // namespace pressel_annot
