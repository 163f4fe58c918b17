// The module's element lists, the graphics' hotspots and the IPC module's
// parts data as the checks read them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class CGraph;
class CMod;
class CModIPC;
class CTagApplic;
class CTagCSNRef;
class CTagFigure;
class CTagMedia;
class CTagRefWaCa;
class CTagRexDM;
class CTagSymbol;
class CTagTable;
class CTagTRRef;
class CTagXREF;

namespace pressel_checks {
// While set, the list reads of this thread enter their member's name
// ("CMod::rvGetFigures", ...) into the set: the checks' test hook.
void SetListTrace(std::set<std::wstring>* trace);

// The module's element lists, in document order.
std::vector<CTagFigure*> vModFigures(const CMod& module);
std::vector<CTagSymbol*> vModSymbols(const CMod& module);
std::vector<CTagMedia*> vModMultimedias(const CMod& module);
std::vector<CTagTable*> vModTables(const CMod& module);
std::vector<CTagXREF*> vModXREFs(const CMod& module);
std::vector<CTagRexDM*> vModRexDMs(const CMod& module);
std::vector<CTagRexDM*> vModContRefDMs(const CMod& module);
std::vector<CTagCSNRef*> vModCSNRefs(const CMod& module);
std::vector<CTagTRRef*> vModTRRefs(const CMod& module);
std::vector<CTagRefWaCa*> vModRefWaCas(const CMod& module);
// The module's status applicability (null when none) and its inline ones.
CTagApplic* pModApplic(const CMod& module);
std::vector<CTagApplic*> vModInlineApplics(const CMod& module);

// The hotspots (APSID to APSNAME) read from a graphic file; null when none.
const std::map<std::wstring, std::wstring>* pGraphHotspots(const CGraph& graphic);
bool oGraphHotspotExists(const CGraph& graphic, const std::wstring& name);

// Parts data of an IPC module and its items.
std::wstring sIPCOwnIPPN(const CModIPC& module);
// The ISNs of the items of the module's CSN under the IPP.
std::vector<std::wstring> vIPCItemISNs(const CModIPC& module, const std::wstring& csn, const std::wstring& ipp);
bool oIPCHasCSNISN(const CModIPC& module, const std::wstring& csn, const std::wstring& isn);
}  // namespace pressel_checks
