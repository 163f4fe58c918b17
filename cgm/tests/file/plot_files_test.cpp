// Drawings of a plotting program, saved as binary CGM of versions 1 to 4:
// each parses, every element becomes an object, and writing the objects back
// gives the file again.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "../cgm_test_support.h"
#include "fundel/messages.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "temp_folder.h"

namespace {

// Element counts by (class, id), walking the header words.
std::map<int, int> CountByHeaders(const std::string& bytes) {
  // The key packs the class above the low eight bits, so class 4 with id 1 counts under 0x401. The
  // map must match the one built from parsed objects key for key.
  std::map<int, int> counts;
  std::size_t pos = 0;
  auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
  };
  while (pos + 2 <= bytes.size()) {
    const int head = word(pos);
    std::size_t len = head & 0x1F;
    std::size_t next = pos + 2;
    // A short length of 31 is an escape: the true length follows in partition words, whose low 15
    // bits give a byte count and whose top bit says that another partition follows.
    if (len == 31) {
      len = 0;
      for (;;) {
        const int part = word(next);
        next += 2 + (part & 0x7FFF);
        if (!(part & 0x8000)) break;
      }
    } else {
      next += len;
    }
    // The pad byte is skipped once, after the last partition. An odd partition in the middle is
    // followed directly by the next partition word.
    if (next & 1) ++next;
    ++counts[((head >> 12) << 8) | ((head >> 5) & 0x7F)];
    pos = next;
  }
  return counts;
}

}  // namespace

TEST(MetafoldPlotFiles, ParseCountAndWriteBack) {
  for (const char* name : {"plot_v1.cgm", "plot_v2.cgm", "plot_v3.cgm", "plot_v4.cgm", "markers_v4.cgm"}) {
    const std::string path = std::string(ZERAN_METAFOLD_DATA) + "/" + name;
    const std::string bytes = GetFile(path);
    ASSERT_FALSE(bytes.empty()) << name;
    // Both outputs must leave the same elements and bytes behind, so each gets its own CFileCGM
    // and message set.
    for (auto output : {CStructCGM::eOutParseHotspots, CStructCGM::eOutSaveSvg}) {
      std::set<std::string> messages;
      CFileCGM file(path);
      const SThrown thrown = SThrownBy([&] { file.Parse(output, &messages); });
      ASSERT_EQ(thrown.uId, 0u) << name << " " << thrown.sParam1 << " " << thrown.sParam2;
      EXPECT_FALSE(messages.count(sCgmMessageText(metafold_msg::kMoreStructureLevelsClosedThan)));
      std::map<int, int> counts;
      for (const CStructCGM* e : file.rGetElements()) {
        const SElem* row = pSGetCGMElement(static_cast<DWORD>(e->eGetType()));
        ASSERT_NE(row, nullptr);
        ++counts[(row->iClass << 8) | static_cast<int>(row->uID)];
      }
      EXPECT_EQ(counts, CountByHeaders(bytes)) << name;

      CTempFolder out;
      FILE* f = std::fopen((out / "o.cgm").c_str(), "wb");
      // The elements are written in file order into one stream, which must be closed before the
      // comparison so that buffered bytes reach the disk.
      for (const CStructCGM* e : file.rGetElements()) e->Out(f);
      std::fclose(f);
      EXPECT_EQ(GetFile(out / "o.cgm"), bytes) << name;
    }
  }
}
