// Fuzz target over the job files and the ignore text. The first byte picks
// the reader: 0 publish.xml, 1 PubInfo.xml, 2 PubInfo_Parts.xml, 3 the
// IgnoreWarnings text; the rest is the file's content.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fundel/exception.h"
#include "pressel/messages.h"
#include "pressel/settings.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace {
class CSilentListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

std::string& rFuzzFolder() {
  // The lambda initialises a static, so one folder is made per process and later inputs overwrite
  // its files. mkdtemp replaces the X characters in place and therefore needs the writable buffer
  // of a local string.
  static std::string folder = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pressel-fuzz-XXXXXX";
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CSilentListener silent;
  // The comma expression ties the registration to the initialisation of a static, so the listener
  // is added once and not again for each input.
  static bool registered = (rCGetMsgInst().AddListener(&silent), true);
  (void)registered;
  if (size == 0) return 0;
  const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string folder = rFuzzFolder();
  const std::wstring wideFolder = sUtf8ToUtf16(folder);
  CMessage& hub = rCGetMsgInst();
  hub.Init();
  // Three exception types count as normal outcomes; one of another type leaves the function and
  // ends the fuzz run.
  try {
    CPubSettings settings;
    // The selector byte is not part of the content: 6 % 4 is 2, so an input starting with byte 6
    // is read as PubInfo_Parts.xml.
    switch (data[0] % 4) {
      case 0: {
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the reader opens the file.
        std::ofstream(folder + "/publish.xml", std::ios::binary) << content;
        settings.ReadIni(wideFolder + L"/publish.xml");
        break;
      }
      case 1: {
        std::ofstream(folder + "/PubInfo.xml", std::ios::binary) << content;
        // This reader is handed the folder, not a file path as in the other cases. The kind and
        // debug flag it leaves behind then steer LogInit and CheckSettings, which is why it runs
        // first.
        std::wstring job = wideFolder;
        bool debug = false, existing = false;
        eCreation kind = CREA_NONE;
        std::string version;
        settings.ReadExternal(job, debug, kind, version, existing);
        settings.LogInit(kind, debug, 0xFFFFFFFFu);
        settings.CheckSettings(kind);
        break;
      }
      case 2: {
        std::ofstream(folder + "/PubInfo_Parts.xml", std::ios::binary) << content;
        eCreation kind = CREA_Part;
        settings.ReadParts(wideFolder + L"/PubInfo_Parts.xml", 1, kind);
        break;
      }
      default:
        hub.SetIgnoreWarnings(sUtf8ToUtf16(content));
        break;
    }
  } catch (const CVXAbort&) {
  } catch (const CVXExceptionW&) {
  } catch (const CXmlError&) {
  }
  return 0;
}
