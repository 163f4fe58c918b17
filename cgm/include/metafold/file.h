// The CGM file object: loads a file, builds its element list, repairs the
// nesting of BEGIN and END elements and keeps the pictures, hotspots, state
// and size of the graphic. Its static half holds the clear-text keyword maps,
// the class/id map of the binary reader and the element factories.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "metafold/catalogue.h"
#include "metafold/cgm_info.h"
#include "metafold/element.h"
#include "metafold/element_pool.h"
#include "metafold/state.h"
#include "win/types.h"

class CStrctBegPicture;
class CStrctBegAppStr;
class CStrctTextCGM;

class CFileCGM {
 public:
  // A file object of that name (Latin-1 or UTF-16); nothing is read before
  // Parse. The destructor frees every element.
  explicit CFileCGM(const std::string& fileName);
  explicit CFileCGM(const std::wstring& fileName);
  CFileCGM(const CFileCGM&) = delete;
  CFileCGM& operator=(const CFileCGM&) = delete;
  ~CFileCGM();

  // Loads and parses the file; messages (may be null) receives the texts.
  // A second call frees what the first built and starts afresh. Data that
  // end before END METAFILE, a file cut short, throw 38901.
  void Parse(CStructCGM::eOutput output, std::set<std::string>* messages);

  // Appends (or inserts before the position) an element the file then owns;
  // AddBegPic also lists a picture that is already an element.
  void AddElem(CStructCGM* element);
  void AddElem(TCgmElementList::iterator position, CStructCGM* element);
  void AddBegPic(CStrctBegPicture* picture);

  // Element writers of the CGM creator, on the file's own state: hotspot
  // structures (also added to the hotspot list) and tile arrays.
  void AddHotspot(const std::vector<SPoint>& polygon, const std::string& id, const std::string& name);
  void AddHotspot(TCgmElementList::iterator position, double x1, double y1, double x2, double y2,
                  const std::string& id, const std::string& name, const std::string& text);
  void AddHotspot(double x1, double y1, double x2, double y2, const std::string& id, const std::string& name,
                  const std::string& text);
  // Encoded image data: compression 2 (T6) a bitonal tile, 7 (JPEG) and 9
  // (PNG) a tile; no tile for others.
  void AddImage(double x, double y, double width, double height, unsigned long columns, unsigned long rows,
                const unsigned char* data, unsigned long length, int compression);
  // Uncompressed 24-bit cells (red, green, blue), rows upward.
  void AddImageBitmap(double x, double y, double width, double height, unsigned long columns, unsigned long rows,
                      const unsigned char* data);

  void GetSize(double& width, double& height) const {
    width = ptSize.x;
    height = ptSize.y;
  }
  const SPoint* pSGetVdcExtent() const { return globalParams.aSVdcExtent; }
  SGlobalParams& rSGetGlobalParams() { return globalParams; }
  const char* pcGetFileBeg() const { return pcFileBeg; }
  bool oIsBinary() const { return oBinary; }
  void SetDebugMode(bool on) { oDebugMode = on; }
  bool isDebugMode() const { return oDebugMode; }
  void SetOutputFile(const std::string& path) {
    if (&path != &sOutPath) sOutPath = path;
  }
  const std::string& rsGetOutPath() const { return sOutPath; }
  void SetSvgOptimizer(bool on) { moSvgOptimizer = on; }
  bool oSvgOptimizer() const { return moSvgOptimizer; }
  void SetWritePlotmorphGeneratorStr(bool on) { moWriteGenerator = on; }
  bool oWritePlotmorphGeneratorStr() const { return moWriteGenerator; }
  // The state's defaults.
  void InitGlobalParams();
  // Clears the metafile's name and descriptions.
  void ResetMetaData();
  // Closes structures left open (message 38971 each, tryAutoFixCgmStack);
  // throws 38952 when one cannot be closed.
  void CheckIfCgmStructStackBroken();
  void tryAutoFixCgmStack();
  // In debug mode, a line of "<file>.debug.log"; nothing otherwise.
  void dbgLog(const std::string& line);

  const TCgmElementList& rGetElements() const { return lstElements; }
  const std::vector<CStrctBegPicture*>& rvGetPictures() const { return vPictures; }
  const std::vector<CStrctBegAppStr*>& rvGetHotspots() const { return vHotspots; }
  const SPoint& rSGetExtent1() const { return ptExtent1; }
  const SPoint& rSGetExtent2() const { return ptExtent2; }
  double dGetMetricScale() const { return dMetricScale; }

  // Queries after Parse. None clears what the caller passes in: results are
  // appended or inserted. Before Parse the lists are empty and numbers 0.
  void GetCgmInfo(CCgmInfo& info) const;
  // Identifier to name per hotspot; a repeated identifier keeps the later name.
  void GetHotspotIdNames(std::map<std::string, std::string>& names) const;
  void GetHotspotIdNames(std::map<std::wstring, std::wstring>& names) const;
  // The hotspots' names (wide: Latin-1 widened).
  void GetHotspotNames(std::set<std::string>& names) const;
  void GetHotspotNames(std::set<std::wstring>& names) const;
  // In list order, or with unique sorted and without repeats.
  void GetHotspotNames(std::vector<std::string>& names, bool unique) const;
  void GetLayerCnt(DWORD& count) const { count = uCountPictures(); }
  DWORD uCountPictures() const { return static_cast<DWORD>(vPictures.size()); }
  // Per hotspot in list order: its region's points, its region type.
  void GetRegionList(std::vector<std::vector<SPoint>>& regions) const;
  void GetRegionTypeList(std::vector<int>& types) const;
  // One listing line per element.
  void GetStructure(CStructCGM::eOutput flags, std::string& text) const;
  // Adds one per element to the counter of its type; a file with an element
  // unknown to the table appends its name once.
  void CountStructures(DWORD (&counters)[guCGMElemCount], std::vector<std::string>& unknownFiles) const;
  // A tab-separated table of the hotspots.
  void ListHotspots(CStructCGM::eListHS flags, CStructCGM::eCompareType compare, std::string& text) const;
  // By name: leading numbers numerically, then byte order.
  void SortHotspots();
  // The ICN codes of the texts, sorted, unique, without "ICN-".
  std::vector<std::string> vGetIcnList() const;
  // The ICN code (trimmed, without case, "ICN-" optional) is one of the texts'.
  bool oHasEmbeddedICN(const std::string& name) const;
  DWORD uGetFileSize() const { return static_cast<DWORD>(pcEnd - pcFileBeg); }

  // Writes binary CGM (16, into a file only) or SVG (32). With a string the
  // SVG is appended to it and no file is touched; without one it goes to the
  // path. The path-less form writes to the output file set, else over the
  // input file. Throws 39018 when the file cannot be opened or for string
  // output other than 32, 38954 and 38952 for a file without complete
  // pictures; a failed SVG conversion leaves neither file nor text behind.
  void SaveFile(const wchar_t* path, CStructCGM::eOutput output, std::string* text);
  void SaveFile(const std::string& path, CStructCGM::eOutput output, std::string* text);
  void SaveFile(CStructCGM::eOutput output, std::string* text);

  // Binary factories: the element object of info.eType, owned by the caller;
  // null when the variant (every element, hotspots and what they need, the
  // metafile description alone) does not read that element. The element
  // comes from the store given, else from the heap.
  static CStructCGM* pCCreateStructAll(const SInfo& info, std::pmr::memory_resource* store = nullptr);
  static CStructCGM* pCCreateStructOnlyHS(const SInfo& info, std::pmr::memory_resource* store = nullptr);
  static CStructCGM* pCCreateStructOnlyMeta(const SInfo& info);
  // Clear-text factories: the parser of the record whose parameters run from
  // pos to the terminator at end, for info.eType; null when the variant does
  // not read that element. The caller owns the parser.
  static CStrctTextCGM* pCCreateTextStructAll(const char* pos, const char* end, const SInfo& info);
  static CStrctTextCGM* pCCreateTextStructOnlyHS(const char* pos, const char* end, const SInfo& info);
  static CStrctTextCGM* pCCreateTextStructOnlyMeta(const char* pos, const char* end, const SInfo& info);

  // Clear-text keyword to element type; built at load from 179 pairs
  // ("TRANSPARENCY" twice), 178 keys; exact, case-sensitive lookups.
  static const std::map<std::string, eCGMElem> gvKeywords;
  // Element type to keyword; empty until sGetKeyword first needs it, then
  // holds the keyword that sorts last for elements with two keywords.
  static std::map<eCGMElem, std::string> gvKeywordsInv;
  // The element row of each binary (class << 7) | id, 0xFF for none; null
  // until InitClassAndID.
  static std::vector<std::uint8_t>* mpClassIDTable;

  // Builds mpClassIDTable once, under gCritSectCGM.
  static void InitClassAndID();
  // The element type of a binary class and id; eCGMUnknown when the table
  // has no such element.
  static eCGMElem FindClassAndID(int iClass, DWORD id);
  // The clear-text keyword of an element type; empty for an unknown type.
  static std::string sGetKeyword(eCGMElem type);
  // Frees the class/id map and empties the inverse keyword map; the next use
  // builds them again. Not to be run while other threads use the maps.
  static void CleanUp();

 protected:
  // Joins each POLYLINE to the POLYLINE before it that ends where it starts.
  void LineConcatenation();
  // Appends each APPEND TEXT to the TEXT or RESTRICTED TEXT before it.
  void TextConcatenation();
  // Header, the pictures from the last to the first (each after a null
  // marker), trailer; throws 38954 without pictures, 38952 for one without END
  // PICTURE.
  std::vector<CStructCGM*> vGetSvgStructsOrdered() const;
  // The METAFILE DEFAULTS REPLACEMENT before the first picture, or null.
  CStructCGM* pCGetMetaDefRepl() const;
  // Converts the element and writes its text when it is visible.
  void WriteCgmStruct2Svg(CStructCGM* element, FILE* file, std::string* text);

  // Reads a clear-text file (ISO/IEC 8632-4); true when an END METAFILE
  // record was read.
  bool ParseTextCGM(SInfo& info, CStructCGM::eOutput output);
  bool PreCreation(SInfo& info, bool& closed);
  void PostCreation(SInfo& info, CStructCGM* element, bool closed, CStructCGM::eOutput output);

 private:
  void FreeElements();
  // Reads a binary file; true when it reached END METAFILE.
  bool ParseBinary(SInfo& info, CStructCGM::eOutput output);
  // 38901 for data that end before END METAFILE: the innermost open
  // structure (else the last element read) and the length of the data.
  [[noreturn]] void ThrowCutShort(eCGMElem lastRead) const;
  void AppendRepair(CStructCGM* element);

  std::string sFileName;
  std::wstring wsFileName;
  std::string sOutPath;
  // The file and a terminating 0 (uBufferBytes in all), not cleared first:
  // the read fills it.
  std::unique_ptr<char[]> pBuffer;
  std::size_t uBufferBytes = 0;
  const char* pcStart = nullptr;
  const char* pcFileBeg = nullptr;
  const char* pcEnd = nullptr;
  bool oBinary = false;
  bool moWriteGenerator = true;
  bool moSvgOptimizer = false;
  bool oDebugMode = false;
  FILE* pDebugLog = nullptr;
  // The elements a parse reads, their point lists and the list nodes of all
  // elements, given back at once when they are freed.
  CElementPool mElementPool;
  TCgmElementList lstElements{&mElementPool};
  std::vector<CStrctBegPicture*> vPictures;
  std::list<CStructCGM*> lstOpenStructs;
  std::vector<CStrctBegAppStr*> vHotspots;
  SGlobalParams globalParams;
  double dMetricScale = 0.0;
  SPoint ptSize;
  SPoint ptExtent1;
  SPoint ptExtent2;
};

// CFileCGM::CleanUp and the font-list clean-up; once, at shutdown.
void CleanUpCGM();
