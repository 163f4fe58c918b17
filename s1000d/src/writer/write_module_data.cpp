// The output file's name and opening lines of both writer engines.
#include "writer/write_module_data.h"

#include <algorithm>

#include "fundel/paths.h"
#include "writer/writer_text.h"

namespace {
// Builds the output path and opening lines from the bare name of the input file, so that both
// engines agree on them. A null file is treated as an empty path.
std::string sInputName(const char* file) {
  std::string name;
  SplitPath(file ? file : "", nullptr, &name, nullptr);
  return name;
}
}  // namespace

std::string sWriteModuleOutputPath(const std::string& folder, const char* file, bool frameMaker) {
  std::string trimmed = folder;
  TrimTrailingSeparators(trimmed);
  return trimmed + "/" + sInputName(file) + (frameMaker ? ".fxml" : ".xml");
}

std::string sWriteModuleOutputHead(const char* file, bool frameMaker, bool stylesheet, std::string href) {
  // Returns before the stylesheet is considered, so stylesheet and href have no effect here. An
  // input "a/b.sgm" gives "<?Fm Document b.fm?>".
  if (frameMaker) return "<?Fm Document " + sInputName(file) + ".fm?>";
  std::string head = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
  if (stylesheet && !href.empty()) {
    std::replace(href.begin(), href.end(), '\\', '/');
    head += "\n<?xml:stylesheet type='text/xsl' href='" + sEscapeWriterValue(href, '\'') + "'?>";
  }
  return head;
}
