// The numbers of the modules in the generated table of contents.
#include "book/toc_numbers.h"

#include "fdk/host_api.h"

namespace {

struct SCursor {
  std::size_t uFrame = 0;
  std::size_t uItem = 0;
};

// The number cut after its last letter or digit (bytes from 0x80 on are
// the host's letters).
std::string sCutNumber(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0) {
    const unsigned char c = static_cast<unsigned char>(text[end - 1]);
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) break;
    --end;
  }
  return text.substr(0, end);
}

bool oSkipped(const CModuleEntry& module) {
  const std::string& title = module.msTitle;
  return module.miLevel < 0 || title.empty() || title[0] == '<' || title == " ";
}

// Moves to the first item of the next frame that has items; false when
// there is none.
bool oNextFrame(const CTocFrames& frames, SCursor& cursor, bool debug) {
  for (std::size_t frame = cursor.uFrame + 1; frame < frames.size(); ++frame) {
    if (frames[frame].empty()) continue;
    if (debug) FdkConsole("\t... naechste Seite...\n");
    cursor = {frame, 0};
    return true;
  }
  cursor = {frames.size(), 0};
  return false;
}

bool oFind(const CTocFrames& frames, SCursor& cursor, CModuleEntry& module, bool debug) {
  while (true) {
    if (cursor.uFrame >= frames.size()) return false;
    const std::vector<std::string>& items = frames[cursor.uFrame];
    // An entry needs its number and its title line; one whose items end
    // after its number ends the reading of its frame.
    if (cursor.uItem + 1 >= items.size()) {
      if (!oNextFrame(frames, cursor, debug)) return false;
      continue;
    }
    const std::string number = sCutNumber(items[cursor.uItem]);
    const std::string& line = items[cursor.uItem + 1];
    if (debug) FdkPrintf("\t\t... %s\n", line.c_str());
    std::size_t next = cursor.uItem + 2;
    while (next < items.size()) {
      const std::string& item = items[next];
      if (debug) FdkPrintf("\t\t... %d - %s\n", static_cast<int>(next), item.c_str());
      ++next;
      if (!item.empty() && item.back() == '\x08') break;
    }
    cursor.uItem = next;
    if (line.compare(0, module.msTitle.size(), module.msTitle) == 0) {
      module.msTocNumber = number;
      if (debug) FdkPrintf("\tNr-%s-\n", number.c_str());
      return true;
    }
  }
}

}  // namespace

void AssignTocNumbers(const CTocFrames& frames, CBookNodeList& modules, bool debug) {
  SCursor cursor;
  if (!frames.empty() && frames[0].empty()) oNextFrame(frames, cursor, false);
  for (CNode* node = modules.pFirst(); node != nullptr; node = node->pNext()) {
    CModuleEntry& module = *static_cast<CModuleEntry*>(node);
    if (oSkipped(module)) continue;
    if (debug) FdkPrintf("\t%s\n", module.msTitle.c_str());
    const SCursor start = cursor;
    if (!oFind(frames, cursor, module, debug)) cursor = start;
  }
}
