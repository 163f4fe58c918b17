// Dispatch notes as XML text for their dialog.
#include "fundel/message_ids.h"
#include "quillon/tools/ddn_input.h"

#include <cstdio>
#include <regex>

#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "parsimo/parser.h"
#include "parsimo/sgml2xml.h"
#include "tools/imports/import_messages.h"

using fundel_msg::kFileCannotSaved;

// Returns true only when the text was changed; without a DOCTYPE, or with a name already in lower
// case, the caller goes on with the original file. In "<!DOCTYPE DDN SYSTEM" group 1 is "DDN", and
// just those three characters are replaced.
bool oLowerDoctypeName(std::wstring& text) {
  static const std::wregex doctype(L"<!DOCTYPE\\s+\\b(\\w+)\\b", std::regex::ECMAScript);
  std::wsmatch match;
  if (!std::regex_search(text, match, doctype)) return false;
  const std::wstring name = match.str(1);
  const std::wstring lower = sToLower(name);
  if (name == lower) return false;
  text.replace(static_cast<std::size_t>(match.position(1)), name.size(), lower);
  return true;
}

CTempFileGuard::~CTempFileGuard() { Remove(); }

// Clearing the path makes a second call do nothing, such as the destructor's after an explicit
// one.
void CTempFileGuard::Remove() {
  if (msPath.empty()) return;
  std::remove(sEncodeUTF8(msPath).c_str());
  msPath.clear();
}

std::wstring sPrepareXmlDdn(const std::wstring& file, CTempFileGuard& copy) {
  eEncoding encoding = eEncodingUTF8;
  bool mark = false;
  std::wstring text = sFromEncoding(file.c_str(), encoding, mark);
  if (!oLowerDoctypeName(text)) return file;
  const std::wstring temp = sGetTempFilename(sGetTempPathW().c_str(), L"DDN", nullptr);
  if (temp.empty()) throw CVXExceptionW(MsgId{fundel_msg::kFileCannotSaved}, sGetTempPathW() + L"/DDN");
  // The guard gets the path before the file is written, so that it already knows the copy if the
  // write throws.
  copy.Set(temp);
  WriteFileEncoding(text, temp.c_str(), encoding, mark);
  return temp;
}

// An SGML file is parsed as it stands. For XML the parser may get the temporary copy, but the
// user's own file name still goes along as the second argument.
std::wstring sConvertDdn(const std::wstring& file, bool sgml, const std::wstring& dtdFolder, CTempFileGuard& copy) {
  const std::wstring parsed = sgml ? file : sPrepareXmlDdn(file, copy);
  CParserEnviron environ(!sgml);
  CParserSGML2XML converter(sgml);
  converter.AddCatalog((dtdFolder + L"/catalog.soc").c_str());
  converter.AddSearchDir(dtdFolder.c_str());
  converter.Parse(parsed.c_str(), file.c_str());
  return converter.rsGetXML();
}
