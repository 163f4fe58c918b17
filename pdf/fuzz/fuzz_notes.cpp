// A notes file of any bytes, read as UTF-8 lines into a notes collection.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "folivo/helper.h"
#include "folivo/objects.h"

// Writes the input to a per-process text file, lets ParseNotesFile fill a notes collection from
// it, then reads the same file again as lines and looks up notes by the start of each line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("folivo-fuzz-notes-" + std::to_string(getpid()) + ".txt")).string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return 0;
  CNoteInfos notes;
  CPDFHelper::ParseNotesFile(path, &notes);
  std::vector<std::wstring> lines;
  CPDFHelper::ReadFileUTF8(path, lines);
  // Narrowing comes before the cut, so a line of twenty wide characters gives a key of its first
  // eight.
  for (const std::wstring& line : lines) (void)notes.rvGetNotes(std::string(line.begin(), line.end()).substr(0, 8));
  std::remove(path.c_str());
  return 0;
}
