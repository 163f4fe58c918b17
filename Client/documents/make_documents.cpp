// quillon-documents OUTPUT_FOLDER HELP_FOLDER DEPENDENCIES
//
// Writes the documents of the client's ? menu into the output folder (the
// program's folder), each a PDF laid out by the PDF library: the user's help
// and the latest features of this version in English and German (from
// HELP_FOLDER: user_help.en.md, user_help.de.md, latest_features.en.md,
// latest_features.de.md), the status symbols of the lists, the keyboard keys
// of the command table, the start parameters and the acknowledgment of every
// library the client links with its licence. DEPENDENCIES is the table list_dependencies.py writes: one line
// per package, "name TAB version TAB licence". Exit code 1 when a document
// cannot be written.
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "markdown_xhtml.h"
#include "quillon/list/status_symbols.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/help_documents.h"
#include "quillon/shell/start_parameters.h"
#include "win/utf8.h"
#include "zeran_build_version.h"

namespace fs = std::filesystem;

namespace {

// Builds a set of PDF files from Markdown sources and from the tables the client itself uses. Each
// body function returns a piece of XHTML; oWriteDocument wraps it with this style sheet, header
// and footer, saves it as an XML source and has the PDF library lay it out. Text is escaped where
// a cell is made, because rows and bodies are inserted as markup. Language 2 is English and 1
// German throughout. main writes the documents one after the other and gathers their results into
// the exit code.
const char* const kStyle =
    "body { font-family: helvetica; font-size: 10pt; }\n"
    "h1 { font-size: 18pt; font-weight: bold; color: #00487A; margin-bottom: 8pt; }\n"
    "h2 { font-size: 13pt; font-weight: bold; color: #00487A; margin-top: 12pt; margin-bottom: 4pt; }\n"
    "h3 { font-size: 11pt; font-weight: bold; margin-top: 8pt; margin-bottom: 3pt; }\n"
    "p { margin-top: 3pt; margin-bottom: 3pt; }\n"
    "ul { margin-top: 3pt; margin-bottom: 3pt; }\n"
    "li { margin-top: 1pt; margin-bottom: 1pt; }\n"
    ".Command { margin-left: 12pt; font-size: 9pt; }\n"
    ".Lead { color: #404040; margin-bottom: 8pt; }\n"
    ".Hf { font-size: 7pt; color: #404040; }\n"
    "table { margin-top: 4pt; margin-bottom: 4pt; }\n"
    ".Head { font-weight: bold; background-color: #E0E6EE; border: 0.5pt solid #808080; padding: 2pt; }\n"
    ".Cell { border: 0.5pt solid #808080; padding: 2pt; font-size: 9pt; }\n";

// A null text becomes an empty string, so callers can look up texts that may not exist.
std::string sUtf8(const wchar_t* text) { return text ? sUtf16ToUtf8(text) : std::string(); }
std::string sEsc(const wchar_t* text) { return sXmlEscape(sUtf8(text)); }

// A file that cannot be opened gives an empty string, the same as an empty file; main relies on
// this to notice a missing help source.
std::string sReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A menu text without its mnemonic marks and without the key after the tab.
std::string sCommandText(std::uint32_t id, int language) {
  std::string text = sUtf8(pcGetCommandText(id, language));
  // Without a tab, find returns npos and substr keeps the whole text. A text such as "&Open", tab,
  // "Ctrl+O" comes out as "Open".
  text = text.substr(0, text.find('\t'));
  std::string plain;
  for (const char c : text)
    if (c != '&') plain += c;
  return plain;
}

// The cells go in as they are, since some hold markup such as bold keys or images; the caller must
// have escaped any plain text.
std::string sRow(const std::vector<std::string>& cells, const char* cellClass) {
  std::string row = "<tr>";
  for (const std::string& cell : cells) row += std::string("<td class='") + cellClass + "'>" + cell + "</td>";
  return row + "</tr>\n";
}

// Expects one weight per column, in the order of the head. A weight is a relative share: 2, 5, 5
// gives the first column two twelfths of the width.
std::string sTable(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<int>& weights) {
  std::string table = "<table><colgroup>";
  for (const int weight : weights) table += "<col width='" + std::to_string(weight) + "'/>";
  table += "</colgroup><thead>" + sRow(head, "Head") + "</thead><tbody>\n";
  for (const auto& row : rows) table += sRow(row, "Cell");
  return table + "</tbody></table>\n";
}

// One document: the running header and footer, the title, the body.
bool oWriteDocument(const fs::path& folder, std::int64_t document, const std::string& title, const std::string& body,
                    const fs::path& images = {}, int language = 2) {
  const fs::path pdf = folder / sUtf16ToUtf8(sHelpDocumentName(document, language));
  // The source is named after the PDF, so documents in different languages do not overwrite each
  // other's source.
  const fs::path source = folder / ".documents" / (pdf.stem().string() + ".xml");
  fs::create_directories(source.parent_path());
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the library reads it. The title is escaped here; the body has to arrive as finished
  // markup.
  std::ofstream(source, std::ios::binary)
      << "<?xml version='1.0' encoding='UTF-8'?>\n<html><head><style>" << kStyle << "</style></head><body>\n"
      << "<headfoot><header underline='1'><line><cell pos='left'><span class='Hf'>ZERAN \xe2\x80\x93 "
      << sXmlEscape(title) << "</span></cell><cell pos='right'><span class='Hf'>Version " ZERAN_VERSION_TEXT
      << "</span></cell></line></header><footer overline='1'><line><cell pos='right'><span class='Hf'>"
      << "<pagenum/> / <pagecount/></span></cell></line></footer></headfoot>\n"
      << "<h1>" << sXmlEscape(title) << "</h1>\n"
      << body << "</body></html>\n";
  try {
    CPDFMain writer;
    writer.SetStandardSizeParams();
    writer.SetCompress();
    // The bodies name their images without a folder, so the library must be told where to look.
    if (!images.empty()) writer.SetImagePath(images.string() + "/");
    // Throwing leads a failed open into the handler below, so it is reported like an error during
    // layout.
    if (!writer.oPrintOpen(pdf.string())) throw CVXExceptionA(fundel_msg::kFileCannotSaved, pdf.string());
    writer.GoFiles(std::vector<std::string>{}, std::vector<std::string>{source.string()}, nullptr);
    writer.PrintClose();
  } catch (const CVXExceptionA& error) {
    // The error goes to stderr and the caller gets false, which lets the remaining documents still
    // be written.
    std::fprintf(stderr, "quillon-documents: %s: %s\n", pdf.c_str(), error.sGetMsg(eLangEnglish).c_str());
    return false;
  } catch (const CVXExceptionW& error) {
    std::fprintf(stderr, "quillon-documents: %s: %s\n", pdf.c_str(), sUtf16ToUtf8(error.sGetMsg(eLangEnglish)).c_str());
    return false;
  }
  return true;
}

// The keys of the menus (after the tab of a menu text) and of the accelerator table.
std::string sHotkeysBody() {
  std::vector<std::vector<std::string>> rows;
  // Adds a row unless the same key with the same English text is there already. The comparison
  // uses the escaped and bold form because that is what the rows hold. One key with two different
  // commands keeps both rows.
  const auto add = [&](const std::string& keys, const std::string& english, const std::string& german) {
    for (const auto& row : rows)
      if (row[0] == "<b>" + sXmlEscape(keys) + "</b>" && row[1] == sXmlEscape(english)) return;
    rows.push_back({"<b>" + sXmlEscape(keys) + "</b>", sXmlEscape(english), sXmlEscape(german)});
  };
  // Walks the whole id range instead of a list of menus; an id without a text gives an empty
  // string, has no tab and is passed over.
  for (std::uint32_t id = 32768; id < 35000; ++id) {
    const std::string text = sUtf8(pcGetCommandText(id, 2));
    const std::size_t tab = text.find('\t');
    // The key is taken from the English text only, so the German column repeats the command but
    // not its own key name.
    if (tab != std::string::npos) add(text.substr(tab + 1), sCommandText(id, 2), sCommandText(id, 1));
  }
  // Runs after the menus, so an accelerator already shown there adds nothing. One whose command
  // has no menu text brings its own two descriptions.
  for (const SAccelerator& accelerator : rGetAccelerators())
    if (pcGetCommandText(accelerator.muCommand, 2))
      add(accelerator.mpcKeys, sCommandText(accelerator.muCommand, 2), sCommandText(accelerator.muCommand, 1));
    else
      add(accelerator.mpcKeys, sUtf8(accelerator.mpcEnglish), sUtf8(accelerator.mpcGerman));
  return "<p class='Lead'>The keys of the main window and the commands they run; in German Ctrl is Strg and Shift "
         "Umschalt.</p>\n" +
         sTable({"Key", "Command", "Befehl"}, rows, {2, 5, 5});
}

std::string sStartParametersBody() {
  std::vector<std::vector<std::string>> rows;
  // The form is escaped before it is put between the tt tags, so angle brackets in a parameter
  // show as text.
  for (const SStartParameter& parameter : rGetStartParameters())
    rows.push_back({"<tt>" + sEsc(parameter.mpcForm) + "</tt>", sEsc(parameter.mpcEnglish), sEsc(parameter.mpcGerman)});
  return "<p class='Lead'>quillon HOST:PORT [options]. Options are written with a leading '-' and compared with "
         "their case; -nosplash and -? in any case.</p>\n" +
         sTable({"Parameter", "Meaning", "Bedeutung"}, rows, {3, 5, 5});
}

// The status symbols drawn into PNG files of the image folder.
std::string sStatusSymbolsBody(const fs::path& images) {
  fs::create_directories(images);
  std::vector<std::vector<std::string>> rows;
  for (int state = 0; state < kStatusStateCount; ++state) {
    std::string pictures;
    // A state has its plain symbol at its own index and the one with a note kStatusStateCount
    // further on: state 0 uses images 0 and kStatusStateCount.
    for (const int image : {state, state + kStatusStateCount}) {
      // Leaves out indexes past the last symbol, and the second symbol of the last state, so such
      // a row shows one picture.
      if (image >= kStatusSymbolCount || (image >= kStatusStateCount && state == kStatusStateCount - 1)) continue;
      const std::string name = "status_" + std::to_string(image) + ".png";
      // Drawing a pixmap needs the QGuiApplication that main creates first. 32 pixels are scaled
      // to 12pt in the document, which keeps the symbol sharp in print.
      hStatusSymbol(image).pixmap(32, 32).save(QString::fromStdString((images / name).string()));
      pictures += "<img src='" + name + "' width='12pt' height='12pt'/> ";
    }
    rows.push_back({pictures, sEsc(pcStatusSymbolMeaning(state, 2)), sEsc(pcStatusSymbolMeaning(state, 1))});
  }
  return "<p class='Lead'>The symbol before a file's name in the lists of documents and graphics; the second "
         "symbol of a row marks a file with a note.</p>\n" +
         sTable({"Symbol", "Meaning", "Bedeutung"}, rows, {2, 5, 5});
}

std::string sAcknowledgmentBody(const fs::path& dependencies) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(sReadFile(dependencies));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(sXmlEscape(field));
    // Only lines with exactly three fields become rows, so blank lines and lines with a missing or
    // an extra column are passed over.
    if (fields.size() == 3) rows.push_back(fields);
  }
  return "<p class='Lead'>ZERAN is built on these libraries; each keeps its copyright and is used under its "
         "licence. The client links every one of them; the full texts are in /usr/share/doc/&lt;package&gt;/"
         "copyright.</p>\n" +
         sTable({"Package", "Version", "Licence"}, rows, {4, 3, 5});
}

// A help source from its first second-level heading on (the title is the
// document's own).
std::string sHelpBody(const std::string& markdown) {
  // What stands before the heading is dropped, as oWriteDocument prints its own title. Without
  // such a heading the whole text is used.
  const std::size_t first = markdown.find("## ");
  return sMarkdownToXhtml(first == std::string::npos ? markdown : markdown.substr(first));
}

}  // namespace

int main(int argc, char** argv) {
  // Three arguments after the program name. Wrong usage exits with 2, a failed document with 1.
  if (argc != 4) {
    std::fputs("usage: quillon-documents OUTPUT_FOLDER HELP_FOLDER DEPENDENCIES\n", stderr);
    return 2;
  }
  // Qt chooses its platform when the application object is constructed, so this has to be set
  // before; it lets the program run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);  // draws the status symbols
  const fs::path folder = argv[1];
  const fs::path help = argv[2];
  struct SSource {
    std::int64_t iDocument;
    int iLanguage;
    const char* pcFile;
    const char* pcTitle;
  };
  const SSource sources[] = {{eDocHelp, 2, "user_help.en.md", "Help"},
                             {eDocHelp, 1, "user_help.de.md", "Hilfe"},
                             {eDocNewFeatures, 2, "latest_features.en.md", "Latest Features"},
                             {eDocNewFeatures, 1, "latest_features.de.md", "Neuste Features"}};
  bool ok = true;
  for (const SSource& source : sources) {
    const std::string text = sReadFile(help / source.pcFile);
    // A missing source ends the run at once, unlike a failed PDF; documents written before it stay
    // in the folder.
    if (text.empty()) {
      std::fprintf(stderr, "quillon-documents: %s is empty or missing\n", (help / source.pcFile).c_str());
      return 1;
    }
    std::string body = sHelpBody(text);
    if (source.iDocument == eDocNewFeatures) body = "<p class='Lead'>Version " ZERAN_VERSION_TEXT "</p>\n" + body;
    // The call stands before "&& ok", so it is still made after an earlier failure; in the other
    // order the first failure would skip all that follow.
    ok = oWriteDocument(folder, source.iDocument, source.pcTitle, body, {}, source.iLanguage) && ok;
  }
  const fs::path images = folder / ".documents" / "images";
  // The body is an argument and so is built before oWriteDocument starts, which means the PNG
  // files exist when the layout looks for them in the same folder.
  ok = oWriteDocument(folder, eDocStatusSymbols, "File Status Symbols", sStatusSymbolsBody(images), images) && ok;
  ok = oWriteDocument(folder, eDocHotkeys, "Keyboard Hotkeys", sHotkeysBody()) && ok;
  ok = oWriteDocument(folder, eDocStartParameters, "Start Parameters", sStartParametersBody()) && ok;
  ok = oWriteDocument(folder, eDocAcknowledgment, "Open Source Acknowledgment", sAcknowledgmentBody(argv[3])) && ok;
  return ok ? 0 : 1;
}
