// The element table, what an element does when a block starts and ends it,
// and text nodes as 8-bit text commands of the standard fonts.
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo/message_ids.h"
#include "folivo/styles.h"
#include "fonts/bidi.h"
#include "fonts/font_file.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "helper/attribute_text.h"
#include "layout/operators.h"
#include "layout/print_date.h"
#include "layout/render.h"
#include "library/globals.h"
#include "win/utf8.h"
#include "xml/node.h"

// Turns markup into a block's command list mvCmds: names become kind numbers, inline formats are
// stacked, and text is split into runs of one font. The table has to be filled before uGetTagId is
// asked, or the lookup throws. BeginElement pushes a copy of the current format, lets presets and
// then styles change it, and records what the element itself shows; EndElement records the way
// back and pops. Text goes through AddWideText, which relies on the top format and on mpCLastText.
// Kinds are compared by number: those below eHtmlP are inline, the others are blocks.
void InitHtmlTagTable(SFolivoGlobals& globals) {
  globals.mHtmlTags = {
      {"b", eHtmlB},
      {"strong", eHtmlB},
      {"i", eHtmlI},
      {"em", eHtmlI},
      {"u", eHtmlU},
      {"a", eHtmlA},
      {"tt", eHtmlTT},
      {"code", eHtmlTT},
      {"span", eHtmlSpan},
      {"img", eHtmlImg},
      {"sup", eHtmlSup},
      {"sub", eHtmlSub},
      {"nobr", eHtmlNobr},
      {"lastPageMarker", eHtmlLastPageMarker},
      {"pagenum", eHtmlPageNum},
      {"pagecount", eHtmlPageCount},
      {"printdate", eHtmlPrintDate},
      {"attachlink", eHtmlAttachLink},
      {"filelink", eHtmlFileLink},
      {"note", eHtmlNote},
      {"p", eHtmlP},
      {"div", eHtmlDiv},
      {"details", eHtmlDetails},
      {"summary", eHtmlSummary},
      {"br", eHtmlBr},
      {"hr", eHtmlHr},
      {"ul", eHtmlUl},
      {"ol", eHtmlOl},
      {"li", eHtmlLi},
      {"input", eHtmlInput},
      {"table", eHtmlTable},
      {"tr", eHtmlTr},
      {"th", eHtmlTh},
      {"td", eHtmlTd},
      {"h1", 32},
      {"h2", 33},
      {"h3", 34},
      {"h4", 35},
      {"h5", 36},
      {"h6", 37},
      {"pagebreak", eHtmlPageBreak},
      {"headfoot", eHtmlHeadFoot},
  };
}

// An unknown name throws instead of yielding a default kind, and find leaves the shared table
// unchanged where operator[] would insert an entry.
DWORD uGetTagId(const std::string& name) {
  const auto& table = rSGetFolivoGlobals().mHtmlTags;
  const auto found = table.find(name);
  if (found == table.end()) throw CVXExceptionA(folivo_msg::kUnknownHTMLTag, name);
  return found->second;
}

namespace folivo_elements {

// The three colour bytes are equal in both greys, so the order of the channels does not matter.
constexpr DWORD kGreyDark = 0xA0A0A0u;
constexpr DWORD kGreyLight = 0xF0F0F0u;

// Sum of the character widths x size / 1000.
double dTextWidth(const CPDFObjFont& font, const std::string& text, double size) {
  // Widths count in thousandths of the font size: a sum of 1946 at size 10 gives 19.46. The lookup
  // goes byte by byte, which suits ASCII text such as the list indent.
  double width = 0;
  // Without the cast a byte from 0x80 up would turn negative where char is signed.
  for (char c : text) width += font.uGetCharWidth(static_cast<unsigned char>(c));
  return width * size / 1000;
}

// The direction of the first letter of a text node: 1 right to left, 0 left
// to right, -1 none. Its ASCII start is read as it stands (a letter there
// decides most texts); from its first other byte on it is read as UTF-16
// units.
int iDirectionOfText(const CXmlNode& text) {
  // libxml2 keeps node content as UTF-8, so the bytes can be examined without converting the whole
  // text; a node without content has no direction.
  const xmlNode* raw = text.pGetRaw();
  const char* content = raw != nullptr ? reinterpret_cast<const char*>(raw->content) : nullptr;
  if (content == nullptr) return -1;
  const std::string_view all(content);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto byte = static_cast<unsigned char>(all[i]);
    if (byte >= 0x80) {
      // All bytes before i were ASCII, so the substring starts at a character boundary and
      // converts cleanly.
      for (wchar_t c : sUtf8ToUtf16(all.substr(i)))
        if (const int direction = fonts::iGetStrongDirection(static_cast<char32_t>(c)); direction >= 0)
          return direction;
      return -1;
    }
    // Digits, spaces and punctuation have no strong direction and are passed over: in "12 abc" the
    // letter a decides.
    if (const int direction = fonts::iGetStrongDirection(byte); direction >= 0) return direction;
  }
  return -1;
}

// The direction of the first letter of the element's text: 1 right to
// left, 0 left to right, -1 none. Notes are not laid out.
int iTextDirection(const CXmlNode& element) {
  // Walks the children depth first in document order and stops at the first one that yields a
  // direction, so a nested element can decide for the whole block.
  for (CXmlNode child = element.firstChild(); child; child = child.nextSibling()) {
    int direction = -1;
    if (child.eType() == eXmlText) {
      direction = iDirectionOfText(child);
    } else if (child.eType() == eXmlElement && folivo_attributes::sElementName(child) != "note") {
      direction = iTextDirection(child);
    }
    if (direction >= 0) return direction;
  }
  // BeginElement takes -1 as no decision and keeps the direction the block already has.
  return -1;
}

// Empty text counts as blank; a no-break space does not, since it is meant to be shown.
bool oIsBlankText(const std::wstring& text) {
  for (wchar_t c : text)
    if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n') return false;
  return true;
}

}  // namespace folivo_elements

void CPDFRenderBlock::BeginElement(const CXmlNode& element, int kind, const std::string& name) {
  const CPDFInlFormat& previous = rCGetFormat();
  // The stack holds pointers, so its growth moves no format object and the reference to the
  // previous one stays usable below.
  mvFormats.push_back(new CPDFInlFormat(previous));
  CPDFInlFormat& format = *mvFormats.back();
  // This test needs the inline kinds to be numbered below eHtmlP; a new kind on the wrong side
  // would get the wrong treatment.
  if (kind < eHtmlP) {
    switch (kind) {
      case eHtmlB:
        format.meFont = CPDFObjFont::eGetFontStyleBold(format.meFont, true);
        break;
      case eHtmlI:
        format.meFont = CPDFObjFont::eGetFontStyleItalic(format.meFont, true);
        break;
      case eHtmlU:
        format.SetUnderline(true);
        break;
      case eHtmlTT:
        format.meFont = CPDFObjFont::eGetFontFrom(format.meFont, CPDFObjFont::eCourier);
        break;
      case eHtmlSup:
        format.AddRise(0.4);
        format.Shrink();
        break;
      case eHtmlSub:
        format.AddRise(-0.4);
        format.Shrink();
        break;
      default:
        break;
    }
  } else {
    // The block format is reset before the presets, so nothing set for it earlier remains. The
    // presets come before EvalStyle, which lets styles override them.
    mpBlkFormat->Reset();
    ApplyBlockPresets(element, kind);
    const int direction = folivo_elements::iTextDirection(element);
    if (direction >= 0) moRightToLeft = direction == 1;
  }
  const bool block = kind >= eHtmlP;
  // An inline element passes null for the block format, so its style can act on the inline format
  // alone.
  rCGetDoc().rCGetCSS().EvalStyle(element, block ? mpBlkFormat.get() : nullptr, &format, &mrCRender, name, false);
  // A hidden element records neither content nor format commands here, but its format stays on the
  // stack for EndElement to pop.
  if ((block && !mpBlkFormat->moDisplay) || !format.moDisplay) return;
  // The element's own content enters mvCmds ahead of the commands that change the format.
  AddElementContent(element, kind);
  if (format.meFont != previous.meFont) pCGetFont(format.meFont);
  // Called on the old format with the new one as target; EndElement makes the same call the other
  // way round.
  previous.AddChangeCmds(&format, mvCmds);
}

void CPDFRenderBlock::ApplyBlockPresets(const CXmlNode& element, int kind) {
  CPDFBlkFormat& f = *mpBlkFormat;
  switch (kind) {
    case eHtmlP:
      f.mdMargin[0] = f.mdMargin[2] = 14;
      break;
    case eHtmlHr:
      f.mdMargin[0] = f.mdMargin[2] = 5;
      f.mdBorderWidth[0] = 1;
      f.muBorderColor[0] = folivo_elements::kGreyDark;
      f.mdBorderWidth[2] = 1;
      f.muBorderColor[2] = folivo_elements::kGreyLight;
      break;
    case eHtmlUl:
    case eHtmlOl: {
      f.mdMargin[0] = f.mdMargin[2] = 14;
      // The list type is passed on unchanged to the CPDFCmdListSign that AddListItem makes.
      f.muListType = kind == eHtmlUl ? 1 : 4;
      // The counter holds one less than the first number, because AddListItem raises it before
      // use: start="5" stores 4 and the first item shows 5. A missing or non-numeric start parses
      // as 0, so counting begins at 1. The upper bound keeps the cast to 32 bits exact.
      const long start = std::strtol(folivo_attributes::sAttribText(element, "start").c_str(), nullptr, 10);
      // Item numbers are unsigned: a start below 1 counts from 1.
      f.miListCounter = start > 0 && start <= 0x7FFFFFFF ? static_cast<std::int32_t>(start - 1) : 0;
      break;
    }
    case eHtmlLi:
      // Leaves room for a three-digit number with its period and space, measured in the block's
      // own font and size because the element's style is not evaluated yet.
      f.mdMargin[3] = folivo_elements::dTextWidth(*pCGetFont(meFont), "000. ", mdFontSize);
      break;
    case eHtmlTable:
      // A table gets the input's border on all four sides when its border attribute has a value;
      // what the value says is not looked at.
      if (folivo_attributes::sAttribText(element, "border").empty()) break;
      [[fallthrough]];
    case eHtmlInput:
      for (int side = 0; side < 4; ++side) {
        f.mdBorderWidth[side] = 1;
        f.muBorderColor[side] = folivo_elements::kGreyDark;
      }
      break;
    case eHtmlTh:
    case eHtmlTd: {
      const std::string valign = folivo_attributes::sAttribText(element, "valign");
      // Without the attribute the alignment stays as Reset left it.
      if (!valign.empty()) f.muVerticalAlign = static_cast<std::int32_t>(uParseVerticalAlign(valign, "valign"));
      break;
    }
    default:
      break;
  }
}

// Called once per shown element from BeginElement. Kinds without a case here bring no content of
// their own.
void CPDFRenderBlock::AddElementContent(const CXmlNode& element, int kind) {
  switch (kind) {
    case eHtmlImg: {
      const std::string source = folivo_attributes::sAttribText(element, "src");
      const std::string dummy = folivo_attributes::sAttribText(element, "dummy");
      // With neither a source nor a dummy there is nothing to show, so no command is made.
      if (source.empty() && dummy.empty()) break;
      PushText(new CPDFCmdImage(source, folivo_attributes::sAttribText(element, "width"),
                                folivo_attributes::sAttribText(element, "height"), dummy, mpCLastText));
      break;
    }
    case eHtmlPageNum:
      // The real digits are known only when the pages are numbered, so layout works with a
      // six-digit text until then.
      PushText(new CPDFCmdPageNum("999999", mpCLastText));
      break;
    case eHtmlPageCount:
      PushText(new CPDFCmdPageCount("999999", mpCLastText));
      break;
    case eHtmlPrintDate:
      AddPrintDate(element);
      break;
    case eHtmlAttachLink:
    case eHtmlFileLink:
      AddLink(element, kind);
      break;
    case eHtmlNote:
      AddNote(element);
      break;
    case eHtmlLi:
      AddListItem(element);
      break;
    case eHtmlInput: {
      const std::wstring value = sXMLGetAttrib(element, L"value");
      // A field without a value still gets one space, so that it has a text command to lay out.
      if (value.empty())
        AddTextCmd(" ");
      else
        AddWideText(value);
      break;
    }
    case eHtmlPageBreak: {
      // Allows the break while the output has at most one output above it that has no parent
      // itself; deeper nesting throws.
      const CPDFObjBase* parentOutput = mpCOutput ? mpCOutput->pCGetParent() : nullptr;
      if (parentOutput && parentOutput->pCGetParent()) throw CVXExceptionA(folivo_msg::kPagebreakMustImmediatelyWithinBody, nullptr, nullptr, nullptr, nullptr);
      // A format other than "land", or none, passes false.
      mvCmds.push_back(new CPDFCmdPageBreak(folivo_attributes::sAttribText(element, "format") == "land"));
      break;
    }
    default:
      break;
  }
}

void CPDFRenderBlock::AddPrintDate(const CXmlNode& element) {
  // The date comes from the document and not from the clock, so repeated elements agree with each
  // other.
  const std::string text =
      folivo_print_date::sPrintDateText(rCGetDoc().dGetPrintDate(), folivo_attributes::sAttribText(element, "lang"));
  PushText(new CPDFCmdText(text, mpCLastText));
}

void CPDFRenderBlock::AddLink(const CXmlNode& element, int kind) {
  // A block without a parent ignores the element. The link kinds are inline, so miKind below is
  // the kind of the enclosing block, which has to be a div.
  if (!mpCParent) return;
  if (miKind != eHtmlDiv) throw CVXExceptionA(folivo_msg::kAttachlinkMustImmediatelyWithinDiv, nullptr, nullptr, nullptr, nullptr);
  const std::string ref = folivo_attributes::sAttribText(element, "ref");
  if (ref.empty()) return;
  // A block holds one link: a second element in the same div replaces the first.
  mpLink = std::make_unique<SLink>();
  mpLink->sName = ref;
  mpLink->sRelPath = folivo_attributes::sAttribText(element, "relPath");
  mpLink->oIsFileLink = false;
  if (kind == eHtmlFileLink) {
    mpLink->oIsFileLink = true;
    mpLink->oShowPage = folivo_attributes::sAttribText(element, "pagenum") == "right";
  } else if (sXMLGetNodeText(element, L".").empty()) {
    // An attachment link without text of its own shows its ref; a file link adds no text here.
    PushText(new CPDFCmdText(ref, mpCLastText));
  }
}

void CPDFRenderBlock::AddNote(const CXmlNode& element) {
  const std::wstring raw = sXMLGetNodeText(element, L".");
  std::wstring text;
  CPDFHelper::MultiLineStr(raw.c_str(), text);
  // A note whose text comes out empty leaves no command behind.
  if (text.empty()) return;
  // The unique_ptr keeps the note from leaking if making or storing the command throws; release
  // then leaves it to the command.
  auto note = std::make_unique<SNote>(sXMLGetAttrib(element, L"date"), sXMLGetAttrib(element, L"color"),
                                      std::wstring(), sXMLGetAttrib(element, L"author"), text);
  mvCmds.push_back(new CPDFCmdNote(note.get()));
  note.release();
}

void CPDFRenderBlock::AddListItem(const CXmlNode& element) {
  // This block is the item itself, so its list is the parent block. An item outside a list gets no
  // sign.
  if (!mpCParent || (mpCParent->miKind != eHtmlUl && mpCParent->miKind != eHtmlOl)) return;
  CPDFBlkFormat& list = *mpCParent->mpBlkFormat;
  // The counter lives in the list's format, which is how successive items share it.
  ++list.miListCounter;
  mvCmds.push_back(new CPDFCmdListSign(list.muListType, static_cast<DWORD>(list.miListCounter)));
  const CXmlNode first = element.firstChild();
  // An item with no child, or with just one whitespace text, gets a space so that its sign has
  // text beside it.
  const bool empty = !first || (!first.nextSibling() && first.eType() == eXmlText &&
                                folivo_elements::oIsBlankText(first.sNodeValue()));
  if (empty) AddTextCmd(" ");
}

void CPDFRenderBlock::EndElement() {
  // The bottom format belongs to the block and is never popped.
  if (mvFormats.size() < 2) return;
  CPDFInlFormat* top = mvFormats.back();
  // The commands are written while both formats still exist; the stack holds raw pointers, so the
  // popped one is deleted by hand.
  top->AddChangeCmds(mvFormats[mvFormats.size() - 2], mvCmds);
  mvFormats.pop_back();
  delete top;
}

void CPDFRenderBlock::AddSpecialChar(std::string& pending, const SSpecChar& record) {
  // Text collected so far has to go out first, or it would land after the special character and in
  // its font.
  if (!pending.empty()) {
    AddTextCmd(pending);
    pending.clear();
  }
  const CPDFInlFormat& format = rCGetFormat();
  const auto font = static_cast<CPDFObjFont::eFontID>(record.iFontID);
  mvCmds.push_back(new CPDFCmdFont(font, format.mdFontSize));
  auto* text = new CPDFCmdText(std::string(1, static_cast<char>(record.uCode)), mpCLastText);
  PushText(text);
  // A command with a hex font counts as a single object when lines are put into visual order.
  if (font == CPDFObjFont::eMSMincho || font == CPDFObjFont::eGulim ||
      (font == CPDFObjFont::eLucidaSansUnicode && record.uCode == 0x0D))
    text->SetHexFont(font);
  // Goes back to the style's font, so a caller has to have its run in that font already.
  mvCmds.push_back(new CPDFCmdFont(format.meFont, format.mdFontSize));
}

// Collects characters in pending as long as they share runFont, and records the text whenever the
// font changes. At the end the style's font is in force again, as later commands expect.
void CPDFRenderBlock::AddWideText(const std::wstring& input) {
  std::wstring_view text = input;
  // Collapses a space across element borders: in "a <b> b</b>" the second one is dropped. At the
  // start of the block there is no text before it, so a leading space goes too.
  if (!text.empty() && text[0] == L' ' && (!mpCLastText || mpCLastText->oEndsWithSpace())) text.remove_prefix(1);
  const CPDFInlFormat& format = rCGetFormat();
  // A font of a system face takes the text as UTF-8; each character goes to
  // the first font that has it, the style's font first.
  const bool unicode = pCGetFont(format.meFont)->oIsUnicode();
  // The no-break space takes two bytes in UTF-8 and one in the standard fonts; the wider and
  // narrower spaces below are built from it.
  const std::string nbsp = unicode ? std::string("\xC2\xA0") : std::string(1, static_cast<char>(0xA0));
  CPDFObjFont::eFontID runFont = format.meFont;
  std::string pending;
  // Text with right-to-left characters keeps a run in one font where it
  // can, so that its bidi runs are ordered within one piece.
  const bool rightToLeft = std::any_of(text.begin(), text.end(), [](wchar_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFC);
  });
  wchar_t highSurrogate = 0;
  // A fallback face without a bold of its own shows a bold style's text
  // stroked; the font command back ends that.
  bool synthetic = false;
  auto pushFont = [&](CPDFObjFont::eFontID font) {
    auto* command = new CPDFCmdFont(font, format.mdFontSize);
    const bool bold = CPDFObjFont::oNeedsSyntheticBold(format.meFont, font);
    // Bold is also set when it goes off, once, on the first command after a stroked run; fonts
    // that never need it get no call.
    if (bold || synthetic) command->SetSyntheticBold(bold);
    synthetic = bold;
    mvCmds.push_back(command);
  };
  auto switchFont = [&](CPDFObjFont::eFontID font) {
    if (font == runFont) return;
    // Pending text belongs to the old font, so it is recorded before the new font command.
    AddTextCmd(pending);
    pending.clear();
    pushFont(font);
    pCGetFont(font);
    runFont = font;
  };
  for (wchar_t unit : text) {
    // UTF-16 surrogate pairs become one character.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate = unit;
      continue;
    }
    // A high surrogate waits for its partner: D83D then DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. One without a partner is dropped when the next unit arrives.
    wchar_t c = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate)
      c = static_cast<wchar_t>(0x10000 + ((static_cast<std::uint32_t>(highSurrogate) - 0xD800) << 10) +
                               (static_cast<std::uint32_t>(unit) - 0xDC00));
    highSurrogate = 0;
    const auto code = static_cast<std::uint32_t>(c);
    // Tested before the Latin branch, which would pass these codes on as plain bytes.
    if (code == 0x7F || (code >= 0x80 && code < 0xA0)) {
      // A control character in the text has no glyph in any face: the
      // replacement character, noted for the run's report as a missing one.
      rCGetDoc().NoteMissingChar(static_cast<char32_t>(code));
      const CPDFObjFont::eFontID font =
          unicode ? CPDFObjFont::eGetFontFor(U'\uFFFD', format.meFont) : CPDFObjFont::eFontNone;
      switchFont(font == CPDFObjFont::eFontNone ? format.meFont : font);
      if (font == CPDFObjFont::eFontNone)
        pending += '?';
      else
        fonts::AppendUtf8(U'\uFFFD', pending);
    } else if (code < 0x100 && !unicode) {
      // Codes below 0x100 serve directly as bytes. Without a Unicode face the run stays in the
      // style's font throughout.
      pending += static_cast<char>(code);
    } else if (code < 0x80) {
      // In right-to-left text a space or digit stays in the fallback font if that takes UTF-8, so
      // it does not split the run; otherwise ASCII returns to the style's font.
      if (!rightToLeft || !pCGetFont(runFont)->oIsUtf8()) switchFont(format.meFont);
      pending += static_cast<char>(code);
    } else if (code == 0x2002 || code == 0x2007) {
      switchFont(format.meFont);
      pending += nbsp + nbsp;
    } else if (code == 0x2003) {
      switchFont(format.meFont);
      pending += nbsp + nbsp + nbsp;
    } else if (code == 0x2004 || code == 0x2008) {
      switchFont(format.meFont);
      pending += nbsp;
    } else if (code == 0x2005 || code == 0x2006 || code == 0x2009 || code == 0x200A) {
      switchFont(format.meFont);
      // The size is about to change, and switchFont flushes nothing when the font is already
      // right.
      AddTextCmd(pending);
      pending.clear();
      // The narrow spaces are no-break spaces at a reduced size: at 12 points, U+2009 is set at 6,
      // and the size is restored right after.
      const double factor = code == 0x2005 ? 0.75 : code == 0x2006 ? 0.4 : code == 0x2009 ? 0.5 : 0.25;
      mvCmds.push_back(new CPDFCmdFont(format.meFont, format.mdFontSize * factor));
      PushText(new CPDFCmdText(nbsp, mpCLastText));
      mvCmds.push_back(new CPDFCmdFont(format.meFont, format.mdFontSize));
    } else if (code >= 0x200B && code <= 0x200F) {
      // Zero-width characters and direction marks are dropped.
    } else if (code >= 0xE000 && code <= 0xF8FF) {
      // AddSpecialChar ends in the style's font, so the run has to be there first. The same sign
      // is shown for every private-use code.
      switchFont(format.meFont);
      AddSpecialChar(pending, SSpecChar{CPDFObjFont::eArialEX, static_cast<BYTE>('/'), nullptr});
    } else if (unicode) {
      // A combining mark stays with its base character when that font has
      // it, and so does a character of no script that the style's font
      // lacks (a danda after the letters of a fallback face).
      const char32_t wide = static_cast<char32_t>(code);
      CPDFObjFont::eFontID font = CPDFObjFont::eGetFontFor(wide, format.meFont);
      const bool follows = rightToLeft || fonts::oIsCombining(wide) || (font != format.meFont && fonts::oIsOfNoScript(wide));
      // With runFont as the preferred font, getting it back means that it has the character.
      if (follows && CPDFObjFont::eGetFontFor(wide, runFont) == runFont) font = runFont;
      // The character noted as missing is the original one; what is drawn falls back to U+FFFD and
      // then to a question mark in the style's font.
      char32_t shown = wide;
      if (font == CPDFObjFont::eFontNone) {
        // No installed face has it: the replacement character, noted for
        // the run's report.
        rCGetDoc().NoteMissingChar(wide);
        shown = U'\uFFFD';
        font = CPDFObjFont::eGetFontFor(shown, format.meFont);
        if (font == CPDFObjFont::eFontNone) {
          font = format.meFont;
          shown = U'?';
        }
      }
      switchFont(font);
      fonts::AppendUtf8(shown, pending);
    } else {
      // The record gives one of three results: a byte in the current font, a replacement text, or
      // a byte in another font.
      const SSpecChar& record = CPDFObjFont::rSGetSpecChar(c);
      if (record.iFontID == CPDFObjFont::eFontNone) {
        pending += static_cast<char>(record.uCode);
        // A real question mark is below 0x100 and never gets here, so this code means the table
        // has no entry; U+4E00 is logged as 0x4E00.
        if (record.uCode == '?') {
          char hex[16];
          std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
          rCGetDoc().LogIntern(std::string("Unknown special char 0x") + hex);
        }
      } else if (record.iFontID == CPDFObjFont::eFontReplaced) {
        // A record without a text drops the character.
        if (record.pcText) pending += record.pcText;
      } else {
        AddSpecialChar(pending, record);
      }
    }
  }
  if (runFont != format.meFont) {
    AddTextCmd(pending);
    pending.clear();
    pushFont(format.meFont);
  }
  // Nothing is left when the last run was recorded just above or the text ended in a special
  // character.
  if (pending.empty()) return;
  if (rCGetFormat().moRotated) {
    // Rotated text is pushed as one command and sized in columns of up to 16 bytes: 40 bytes make
    // 3 columns of 14 rows and a width of 3 x 14 x 0.5 = 21. Pending is not empty here, so columns
    // is at least 1.
    const auto n = static_cast<float>(pending.size());
    const float columns = std::ceil(n / 16.0f);
    const float rows = std::ceil(n / columns);
    PushText(new CPDFCmdText(pending, mpCLastText));
    mdWidth = static_cast<double>(columns * rows * 0.5f);
    return;
  }
  AddTextCmd(pending);
}
