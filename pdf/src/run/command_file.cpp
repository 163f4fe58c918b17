// Command files (batches of sources with their style sheets, image folder
// and transformation) and the runs of one document on the calling thread.
#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "layout/operators.h"
#include "run/run_steps.h"

namespace folivo_single {

// Shortens a text for use in messages. The cut comes first: 300 characters become 256 plus the
// four of " ...", and removing line breaks can then make the result shorter still.
template <class S>
S sShortName(const S& text) {
  S name = text.size() <= 256 ? text : text.substr(0, 256);
  if (text.size() > 256) {
    const char more[] = " ...";
    for (const char c : std::string(more)) name += static_cast<typename S::value_type>(c);
  }
  for (std::size_t at = name.find(static_cast<typename S::value_type>('\r')); at != S::npos;
       at = name.find(static_cast<typename S::value_type>('\r'), at)) {
    // A CR LF pair vanishes without a blank, so two lines are joined directly. After the erase the
    // search goes on at the same place; a lone CR stays and must be stepped over, or the loop
    // would find it forever.
    if (at + 1 < name.size() && name[at + 1] == static_cast<typename S::value_type>('\n'))
      name.erase(at, 2);
    else
      ++at;
  }
  return name;
}

}  // namespace folivo_single

std::string sFolivoXmlTextName(const std::string& text) { return folivo_single::sShortName(text); }
std::wstring sFolivoXmlTextName(const std::wstring& text) { return folivo_single::sShortName(text); }

// Runs the lines one after another, so an error in a later line comes after the earlier ones have
// been carried out. With transformOnly no source is added or laid out.
void CPDFMain::GoCmdFile(const std::string& commandFile, const std::vector<std::wstring>& xslParameters,
                         std::vector<std::string>* tempFiles, unsigned char useTempFiles, bool transformOnly) {
  std::vector<std::wstring> lines;
  CPDFHelper::ReadFileUTF8(commandFile, lines);
  if (lines.empty()) throw CVXExceptionA(folivo_msg::kNoCommands, std::string());
  std::string folder;
  SplitPath(commandFile, &folder);
  std::wstring previousStyles;
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    std::vector<std::wstring> fields;
    SplitString(fields, lines[n - 1], std::wstring(L"\t"));
    // The tab-separated fields are the file list, the style list, the style path, the image
    // folder, the transformation and, optionally, a parameter value for it. The error names the
    // line, counted from 1, and the number of fields found.
    if (fields.size() != 5 && fields.size() != 6)
      throw CVXExceptionA(folivo_msg::kInvalidCommandCount, std::to_string(n), std::to_string(fields.size()));
    // Image folders add up over the lines: two different ones are accepted, a third makes
    // AddImagePath throw.
    AddImagePath(sToString(fields[3]));
    SetStylePath(sToString(fields[2]));
    // Neighbouring lines with the same style list share the parsed styles. A different list starts
    // from empty styles, so rules of the previous line don't carry over.
    if (previousStyles.empty() || previousStyles != fields[1]) {
      std::vector<std::string> styles;
      CPDFHelper::ReadStyleList(sToString(fields[1]), styles);
      mCSS.Clear();
      mParsedStyles.clear();
      ParseStyles(styles, nullptr, nullptr);
    }
    std::vector<std::string> files;
    CPDFHelper::ReadFileList(sToString(fields[0]), files);
    // A "-" means that the files are used without a transformation.
    if (fields[4] != L"-") {
      // The parameters are copied for each line, so that a sixth field applies to its own line
      // only.
      std::vector<std::wstring> parameters = xslParameters;
      if (fields.size() == 6) {
        parameters.push_back(L"RBSupplements");
        parameters.push_back(fields[5]);
      }
      std::string outputFolder = folder;
      // With temporary files no output folder is passed; otherwise it is the folder of the command
      // file.
      CPDFHelper::DoXSLT(files, sToString(fields[4]), parameters, tempFiles, mpCNotes,
                         useTempFiles ? nullptr : &outputFolder);
    }
    if (!transformOnly) {
      for (const std::string& file : files) pCAddSource(file);
      // The sources are laid out before the next line may replace the styles. File links are held
      // back here and made once, after the last line.
      ProcessFiles(nullptr, false);
    }
    previousStyles = fields[1];
  }
  if (!transformOnly) {
    CreateFileLinks();
    // Numbering walks the source list, so it has to come before ClearSources, and ProcessPageNums
    // comes after it because it writes those numbers.
    SortPages();
    ClearSources();
  }
  ProcessPageNums();
}

void CPDFMain::GoFile(const std::string& path) {
  CPDFSource source(*this, path);
  // Ties the calling thread to the source for the layout steps. Declared after the source, it is
  // undone first, also when loading or parsing throws.
  CFolivoThreadMapping mapping(*this, &source);
  CXmlDocument dom = FolivoNewSourceDom();
  if (!dom.load(sToWString(path))) XMLThrowParserErrorA(dom, path);
  const CXmlNode root = dom.documentElement();
  CXmlNode body = root.selectSingleNode(L"body");
  // The notes become part of the body before the layout reads it.
  AppendNotesToBody(dom, body);
  ParseStyles(root);
  GoXML(root);
}

void CPDFMain::GoXML(const std::string& xml) {
  CXmlDocument dom = FolivoNewSourceDom();
  // There is no path to report, so the error carries the shortened text itself.
  if (!dom.loadXML(sToWString(xml))) XMLThrowParserErrorA(dom, sFolivoXmlTextName(xml));
  const CXmlNode root = dom.documentElement();
  ParseStyles(root);
  GoXML(root);
}

void CPDFMain::GoXML(const std::wstring& xml) {
  CXmlDocument dom = FolivoNewSourceDom();
  if (!dom.loadXML(xml)) XMLThrowParserErrorW(dom, sFolivoXmlTextName(xml));
  const CXmlNode root = dom.documentElement();
  ParseStyles(root);
  GoXML(root);
}

// The source "-" counts as laid out, so a later run does not load it.
void CPDFMain::GoXML(const CXmlNode& element) {
  CPDFSource* source = pCAddSource("-");
  // The count marks how many sources from the start of the list are done, and ProcessFiles begins
  // there. With 3 done and this one the fourth, it moves to 4; if earlier sources still wait, it
  // stays so that they aren't skipped.
  if (muSourcesDone + 1 == mvSources.size()) ++muSourcesDone;
  CFolivoThreadMapping mapping(*this, source);
  CPDFRender render(*this, *source);
  FolivoLayoutBody(render, element);
  // All sources are numbered again from 1, including pages of earlier runs, and only then are the
  // page-number fields filled.
  SortPages();
  ProcessPageNums();
}
