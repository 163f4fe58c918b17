// A source of any bytes: laid out as text and as a file with notes placed.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "folivo/document.h"
#include "fundel/exception.h"
#include "xml/error.h"

// Lays the same bytes out twice with one document, first as text through GoXML and then from a
// file through GoFile, with five notes registered for that file's path. An exception of the listed
// kinds ends only its own pass, so the file is still tried after the text was rejected.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("folivo-fuzz-xml-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    std::ofstream(made / "a.css", std::ios::binary) << "p{}";
    return made;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = (folder / "src.xml").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) return 0;
  }
  // Declared before the document and so destroyed after it, because SetNoteInfos keeps the pointer
  // without owning it.
  CNoteInfos notes;
  for (const char* anchor : {"", "VX$1", "id1", "a'b", "missing"}) notes.AddNote(path, "d", "", anchor, "au", "t");
  CPDFMain doc;
  doc.SetStylePath(folder.string());
  doc.SetNoteInfos(&notes);
  for (int run = 0; run < 2; ++run) {
    try {
      if (run == 0)
        doc.GoXML(text);
      else
        doc.GoFile(path);
    } catch (const CVXExceptionA&) {
    } catch (const CVXExceptionW&) {
    } catch (const CXmlError&) {
    }
  }
  return 0;
}
