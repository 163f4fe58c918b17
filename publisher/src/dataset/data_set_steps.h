// Calls of the data set into the module, TOC and writer classes.
#pragma once

#include <string>
#include <vector>

class CElectric;
class CFileHead;
class CGraph;
class CMedia;
class CMod;
class CPubSettings;
class CSuppl;
class CTagISN;
class CTagModel;
class CThreadPoolBase;
class CXmlNode;
class ITagModule;
struct SGraphRun;

namespace pressel_dataset {
enum eGraphKind : int { eGraphPlain = 0, eGraphCGM = 1, eGraphSVG = 2 };
// A graphic of the kind made from the full path (the caller owns it).
CGraph* pCNewGraphic(eGraphKind kind, const std::wstring& path, const SGraphRun& run);
CMedia* pCNewMedia(const std::wstring& path, const CPubSettings* settings);
// An applicability model of the module's element (text null without
// display text); deleting one.
CTagModel* pCNewModel(ITagModule* module, const CXmlNode& node, const std::wstring* text, bool modelFlag);
void DeleteModel(CTagModel* model);
// A reference-level 1 or 2 model.
bool oIsReferenceLevelModel(const CTagModel& model);
// The keys of a catalogue item: manufacturer code, part number, its stock
// number and the text that decides between two items of one stock number
// (the provisioning project of its CSN).
struct SItemKeys {
  std::wstring sMfc;
  std::wstring sPnr;
  std::wstring sNsn;
  std::wstring sCsnNsn;
};
bool oGetItemKeys(const CTagISN* item, SItemKeys& keys);
// The wiring-data collector of a data set (deleted by SElectricDelete).
CElectric* pCNewElectric();
// Hands a QOR file to its slot of the wiring-data collector; a slot taken
// already keeps its file, with a warning naming both.
void SetElectricFile(CElectric& electric, const CFileHead& head);
void ElectricCleanUp(CElectric& electric);
bool oElectricHasEntries(const CElectric& electric);

// The costs of the phases' items: the size of the input file in bytes (0
// when there is none), the larger started first.
std::uint64_t uModuleCost(const CMod* module);
std::uint64_t uGraphicCost(const CGraph* graphic);

// The per-item operations of the runners whose classes come later.
bool oParseGraphic(CGraph* graphic);
bool oAnalyseGraphic(CGraph* graphic);
bool oAnalyseMedia(CMedia* medium);
bool oMustBeConverted(const CGraph& graphic, int kind);
bool oGraphicToPNG(CGraph* graphic);
bool oGraphicToSVG(CGraph* graphic);
void SetDstPathPNG(const std::wstring& folder, const std::vector<CGraph*>& graphs);
void SetDstPathSVG(const std::wstring& folder, const std::vector<CGraph*>& graphs);
bool oParseSuppl(CSuppl* suppl);
bool oCheckSuppl(CSuppl* suppl);
bool oWriteSuppl(CSuppl* suppl);
// Where the supplements' pool is published while it runs.
CThreadPoolBase** ppSupplPool();
// The supplement's code and issue number for the duplicate pass.
void GetSupplKey(const CSuppl& suppl, std::wstring& code, std::wstring& issNo);
}  // namespace pressel_dataset
