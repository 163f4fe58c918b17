// The SGML conversion engine: setup, the parse, routing of output text and
// the character events.
#include <cctype>
#include <cstdio>

#include "convert/text_helpers.h"
#include "convert/write_xml.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "writer/write_module_data.h"

namespace {

// The parser's text as Latin-1; a character above U+00FF becomes its own
// character reference.
std::string sWriterText(const SGMLApplication::CharString& chars) {
  std::string out;
  out.reserve(chars.len);
  for (std::size_t i = 0; i < chars.len; ++i) {
    const unsigned long c = static_cast<unsigned long>(chars.ptr[i]);
    if (c <= 0xFF) {
      out += static_cast<char>(c);
    } else {
      char ref[24];
      // A character such as U+2014 comes out as the text "&#x2014;", so the result can be longer
      // than the input.
      std::snprintf(ref, sizeof ref, "&#x%lX;", c);
      out += ref;
    }
  }
  return out;
}

// "]]>" may not stand in character data.
void EscapeCdataEnd(std::string& text) {
  // The search resumes at pos + 2, on the reference just put in: "]]>" becomes "]]&#x3E;", and the
  // two brackets stay as they are.
  for (std::size_t pos = text.find("]]>"); pos != std::string::npos; pos = text.find("]]>", pos + 2))
    text.replace(pos + 2, 1, "&#x3E;");
}

bool oIsCodeWord(const std::string& text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '_') return true;
  }
  return false;
}

}  // namespace

CQuirevoWriteXML::CQuirevoWriteXML() : CParserBase(true) {
  CQuirevoReadBase::InitChapNum(mvuChapLevels);
  CQuirevoReadBase::InitChapNum(mvuSeqLevels);
}

CQuirevoWriteXML::~CQuirevoWriteXML() = default;

void CQuirevoWriteXML::Init(const SIniParsS1000DToXML& settings, const std::string& outputFolder,
                            const std::string& language) {
  mSettings = settings;
  msOutputFolder = outputFolder;
  msLanguage = language;
}

// Parser events go through here so that an exception does not pass through the parser. The first
// one is kept in mpError, the parse is told to halt, and events still arriving return at once.
// ParseEdit rethrows it after Parse returns.
template <class F>
void CQuirevoWriteXML::Guarded(F&& handler) {
  if (mpError) return;  // halted
  try {
    handler();
  } catch (...) {
    mpError = std::current_exception();
    if (mpCGenerator) mpCGenerator->halt();
  }
}

std::string CQuirevoWriteXML::sCurrentUpper() const {
  return mvsElements.empty() ? std::string() : sToUpper(mvsElements.back());
}

// Keeps the address of the caller's chapter counter without zeroing it, so numbering can run on
// from one module to the next. miFigure and miSheet start at -1 because StartRules increments them
// before they serve as indexes.
void CQuirevoWriteXML::Reset(DWORD& chapter) {
  mpuChapter = &chapter;
  muFigure = muTable = muCsnCount = 0;
  miFigure = miSheet = -1;
  CQuirevoReadBase::InitChapNum(mvuChapLevels);
  CQuirevoReadBase::InitChapNum(mvuSeqLevels);
  miSeqDepth = -1;
  mmCsnValues.clear();
  mmItemValues.clear();
  muFoldoutCount = 0;
  mbInFoldout = mbCollectFoldout = mbInContent = mbInRefs = mbInCsn = false;
  muFoldoutDepth = muCollectDepth = muCsnDepth = muCsnTableDepth = 0;
  msFoldoutText.clear();
  miCollect = 0;
  miCodeBlock = 0;
  msBuffer.clear();
  msRefCode.clear();
  msXrefText.clear();
  msXrefTarget.clear();
  msIppText.clear();
  mbBlank = false;
  mpError = nullptr;
}

void CQuirevoWriteXML::ParseEdit(const char* file, SWriteModuleData module, DWORD& chapter, bool stylesheet,
                                 bool dropWhiteData, bool frameMaker, bool foldoutsInline) {
  mvsElements.clear();
  mbFoldoutsInline = foldoutsInline;
  mbDropWhite = dropWhiteData;
  mModule = std::move(module);
  miXref = -1;

  Reset(chapter);
  mbFrame = frameMaker;

  // Opening stands outside the try block, so a failure here leaves directly, without the Abort
  // below.
  mCOut.Open(sWriteModuleOutputPath(msOutputFolder, file, mbFrame));
  try {
    Write(sWriteModuleOutputHead(file, mbFrame, stylesheet, mSettings.msStylesheet));
    CParserBase::Parse(file, nullptr);
    // Must come before Commit: a handler's exception then reaches the catch block and the output
    // is aborted.
    if (mpError) std::rethrow_exception(mpError);
    mCOut.Commit();
  } catch (...) {
    // The next module starts clean; the output is not left half-written.
    miTableDepth = 0;
    mGrid.EndGroup();
    mpError = nullptr;
    mCOut.Abort();
    throw;
  }
}

void CQuirevoWriteXML::Write(const std::string& text) {
  if (mCOut.oIsOpen()) std::fwrite(text.data(), 1, text.size(), mCOut.pGet());
}

// The first matching destination takes the text: catalog fields, foldout text, a collected module
// reference (miCollect 5), a collected XREF (6), then the file. The buffers receive text whose
// high bytes are still unconverted, whatever bRaw says.
void CQuirevoWriteXML::CopyInto(const std::string& text, bool bData, bool bRaw) {
  if (mbFrame && mbInCsn) {
    if (bData && oIsCatalogField(sCurrentUpper())) msBuffer += text;
    return;
  }
  if (mbCollectFoldout) {
    msFoldoutText += text;
    return;
  }
  if (miCollect == 5) {
    msBuffer += text;
    // Character data also builds the module code. In FrameMaker mode a hyphen follows each part
    // except in the four elements named below: "AB", "12" and then "3" in SECTION give "AB-12-3".
    // Pieces without a letter, digit or underscore add nothing to the code.
    if (bData && miCodeBlock == 1) {
      const std::string code = sTrimBlanks(text);
      if (oIsCodeWord(code)) {
        msRefCode += code;
        const std::string current = sCurrentUpper();
        if (mbFrame && current != "SECTION" && current != "DISCODE" && current != "INCODE" && current != "ITEMLOC")
          msRefCode += "-";
      }
    }
    return;
  }
  // Data and markup are kept apart so that XrefEnd can replace the text and still use the start
  // tag.
  if (miCollect == 6) {
    (bData ? msXrefText : msBuffer) += text;
    return;
  }
  Write(bRaw ? text : sReplaceCharForXML(text, false, true));
}

void CQuirevoWriteXML::WriteCrlfTab(unsigned long /*depth*/) {
  if (mbFrame) CopyInto("\n", false);
}

void CQuirevoWriteXML::TextData(std::string text) {
  if (text == "&") {
    text = "&amp;";
    ReplaceCharSGML(text, true);
  } else if (text.find('<') != std::string::npos) {
    FindRepl(text, "<", "&lt;");
    ReplaceCharSGML(text, true);
  }
  EscapeLooseAmpersands(text);
  EscapeCdataEnd(text);
  // mbBlank carries a trailing blank over to the next event, so "a " followed by " b" gives "a b".
  // The white-space test leaves out the blank itself, so mbDropWhite removes line ends and tabs
  // but not a text of blanks.
  if (mbFrame) {
    if (mbDropWhite && text.find_first_not_of("\t\r\n") == std::string::npos)
      text.clear();
    else
      text = sCollapseWhiteSpace(text);
    if (mbBlank && !text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!text.empty()) mbBlank = text.back() == ' ';
  }
  if (!text.empty()) CopyInto(text, true);
}

void CQuirevoWriteXML::data(const DataEvent& event) {
  Guarded([&] { TextData(sWriterText(event.data)); });
}

void CQuirevoWriteXML::sdata(const SdataEvent& event) {
  Guarded([&] {
    // The entity's name is used, written as a reference, and not the text the parser supplies for
    // it.
    std::string text = "&" + sWriterText(event.entityName) + ";";
    ReplaceCharSGML(text, true);
    EscapeLooseAmpersands(text);
    CopyInto(text, true);
    if (mbFrame) mbBlank = false;
  });
}

void CQuirevoWriteXML::nonSgmlChar(const NonSgmlCharEvent& event) {
  Guarded([&] {
    std::string text(1, static_cast<char>(event.c & 0xFF));
    if (text == "&" || text == "<") text = text == "&" ? "&#x26;" : "&#x3C;";
    CopyInto(text, true);
    if (mbFrame) mbBlank = false;
  });
}

void CQuirevoWriteXML::generalEntity(const GeneralEntityEvent& /*event*/) {}

void CQuirevoWriteXML::startElement(const StartElementEvent& event) {
  Guarded([&] { StartElement(event); });
}

void CQuirevoWriteXML::endElement(const EndElementEvent& event) {
  Guarded([&] { EndElement(sWriterText(event.gi)); });
}
