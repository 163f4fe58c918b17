// The modules of a client update: the files of DIR/Modules that are newer
// than the versions the client reported, and the argument text for its
// updater (the setting `module_update_arguments`).
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "fundel/versions.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// A server version above the reported one; a file without a version only
// when the client has none either.
bool oIsNewer(const std::filesystem::path& file, const std::wstring& reported) {
  char version[64] = {};
  if (!oGetFileVersion(file.string().c_str(), version)) return reported.empty();
  return reported.empty() || uGetVersionID(version) > uGetVersionID(reported.c_str());
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetModuleUpdates, std::int32_t, const wchar_t*,
                                const SStringList* reported, SStringList** updates, wchar_t** arguments,
                                wchar_t** error) {
  std::string argumentText;
  if (!oInTransaction(error, [&](CTransaction&) {
        argumentText = mDatabase.sSetting("module_update_arguments", "");
        return true;
      }))
    return false;
  const std::filesystem::path modules = mDataDir / "Modules";
  std::vector<std::string> names;
  for (std::int32_t i = 0; i + 1 < reported->miCount; i += 2) {
    const std::wstring name = rpcmain::sTextOf(reported->pItems()[i]);
    // Names from the network: a bare file name only.
    if (name.empty() || name.find_first_of(L"/\\:") != std::wstring::npos || name == L"." || name == L"..")
      continue;
    const std::filesystem::path file = modules / sEncodeUTF8(name);
    if (std::filesystem::is_regular_file(file) && oIsNewer(file, rpcmain::sTextOf(reported->pItems()[i + 1])))
      names.push_back(sEncodeUTF8(name));
  }
  *updates = pNewList<wchar_t*>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) (*updates)->pItems()[i] = pWire(names[i]);
  *arguments = pWire(argumentText);
  return true;
}

}  // namespace devserver
