// The attribute finder and the schema location of S1000D files.
#include "fundel/attribute_finder.h"

#include <map>

#include "fundel/convert.h"
#include "xml_helpers.h"

namespace {

// Finds the first value of a named attribute by scanning text that is either handed over or read
// from a file in small blocks, only as far as the scan needs. The constructors do all the work: Go
// moves muCursor forward through msText, which grows through oAppendFromFile, and PostGo then lets
// a callback derive a value from the text read if none was found. sSchemaLoc uses this for the
// schema location: its callback takes the DTD name from the document type declaration and looks up
// the matching schema in a table.
template <class S>
struct SSets;
template <>
struct SSets<std::wstring> {
  static constexpr const wchar_t* blanks = L" \t\r\n";
  static constexpr const wchar_t* delimiters = L" \t\r\n<>!?[]=:";
  // The delimiters plus both quotes, so that a skipped word also ends at a quote.
  static constexpr const wchar_t* stops = L" \t\r\n<>!?[]=:'\"";
};
template <>
struct SSets<std::string> {
  static constexpr const char* blanks = " \t\r\n";
  static constexpr const char* delimiters = " \t\r\n<>!?[]=:";
  static constexpr const char* stops = " \t\r\n<>!?[]=:'\"";
};

template <class Char>
bool oIn(const Char* set, Char c) {
  // The sets end with a zero, so a zero character in the text is never a member.
  for (; *set != 0; ++set)
    if (*set == c) return true;
  return false;
}

// The overloads let the shared constructor open either kind of path: wide ones are converted from
// UTF-16, narrow ones from Latin-1. A null path gives no file.
std::FILE* pOpen(const wchar_t* path) { return path != nullptr ? pOpenRegularFile(sUtf16ToUtf8(path)) : nullptr; }
std::FILE* pOpen(const char* path) { return path != nullptr ? pOpenRegularFile(sLatin1ToUtf8(path)) : nullptr; }

void AppendUnits(std::wstring& text, const std::wstring& units) { text += units; }
void AppendUnits(std::string& text, const std::wstring& units) { text += sToString(units); }

struct SDtdRow {
  const char* folder;
  const char* dtd;
  const char* xsd;
};

// Names in the dtd column must be in lower case, because the lookup lowercases the name found in
// the document.
const SDtdRow kDtdRows[] = {
    {"S1000D_1-7", "dm_aecma_avee_af_170.dtd", "airfault.xsd"},
    {"S1000D_1-7", "dm_aecma_avee_d_170.dtd", "descript.xsd"},
    {"S1000D_1-7", "dm_aecma_avee_i_170.dtd", "ipd.xsd"},
    {"S1000D_1-7", "dm_aecma_avee_p_170.dtd", "proced.xsd"},
    {"S1000D_1-7", "dm_aecma_age_d_170.dtd", "descript.xsd"},
    {"S1000D_1-7", "dm_aecma_age_p_170.dtd", "proced.xsd"},
    {"S1000D_1-7", "dm_dasa_aecma_17_ext_avee_d_10.dtd", "descript-ext.xsd"},
    {"S1000D_1-7", "dm_dasa_aecma_17_ext_avee_d_11.dtd", "descript-ext.xsd"},
    {"S1000D_1-7", "dm_dasa_aecma_17_ext_avee_p_10.dtd", "proced-ext.xsd"},
    {"S1000D_1-7", "dm_dasa_aecma_17_ext_avee_p_12.dtd", "proced-ext.xsd"},
    {"S1000D_1-7", "dm_dasa_aecma_17_ext_age_d_10.dtd", "descript-ext.xsd"},
    {"S1000D_1-7", "dm_dasa_aecma_17_ext_age_p_10.dtd", "proced-ext.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_af_180.dtd", "airfault.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_c_180.dtd", "aircrew.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_d_180.dtd", "descript.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_i_180.dtd", "ipd.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_p_180.dtd", "proced.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_sch_180.dtd", "schedule.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_af_181.dtd", "airfault.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_c_181.dtd", "aircrew.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_d_181.dtd", "descript.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_i_181.dtd", "ipd.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_p_181.dtd", "proced.xsd"},
    {"S1000D_1-8", "dm_aecma_avee_sch_181.dtd", "schedule.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_af_190.dtd", "airfault.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_c_190.dtd", "aircrew.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_d_190.dtd", "descript.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_i_190.dtd", "ipd.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_p_190.dtd", "proced.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_sch_190.dtd", "schedule.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_d_190_ext_10.dtd", "descript.xsd"},
    {"S1000D_1-9", "dm_aecma_avee_p_190_ext_10.dtd", "proced.xsd"},
    {"S1000D_2-0", "dm_aecma_crew_200.dtd", "crew.xsd"},
    {"S1000D_2-0", "dm_aecma_descript_200.dtd", "descript.xsd"},
    {"S1000D_2-0", "dm_aecma_fault_200.dtd", "fault.xsd"},
    {"S1000D_2-0", "dm_aecma_ipd_200.dtd", "ipd.xsd"},
    {"S1000D_2-0", "dm_aecma_proced_200.dtd", "proced.xsd"},
    {"S1000D_2-0", "dm_aecma_process_200.dtd", "process.xsd"},
    {"S1000D_2-0", "dm_aecma_schedul_200.dtd", "schedul.xsd"},
    {"S1000D_2-0", "dm_aecma_wrngdata_200.dtd", "wrngdata.xsd"},
    {"S1000D_2-0", "dm_aecma_wrngflds_200.dtd", "wrngflds.xsd"},
    {"S1000D_2-2", "b_220.dtd", "brex.xsd"},
    {"S1000D_2-2", "c_220.dtd", "crew.xsd"},
    {"S1000D_2-2", "d_220.dtd", "descript.xsd"},
    {"S1000D_2-2", "f_220.dtd", "fault.xsd"},
    {"S1000D_2-2", "i_220.dtd", "ipd.xsd"},
    {"S1000D_2-2", "p_220.dtd", "proced.xsd"},
    {"S1000D_2-2", "ps_220.dtd", "process.xsd"},
    {"S1000D_2-2", "sch_220.dtd", "schedul.xsd"},
    {"S1000D_2-2", "wd_220.dtd", "wrngdata.xsd"},
    {"S1000D_2-2", "wf_220.dtd", "wrngflds.xsd"},
    {"S1000D_2-3", "b_230.dtd", "brex.xsd"},
    {"S1000D_2-3", "co_230.dtd", "container.xsd"},
    {"S1000D_2-3", "c_230.dtd", "crew.xsd"},
    {"S1000D_2-3", "d_230.dtd", "descript.xsd"},
    {"S1000D_2-3", "f_230.dtd", "fault.xsd"},
    {"S1000D_2-3", "i_230.dtd", "ipd.xsd"},
    {"S1000D_2-3", "p_230.dtd", "proced.xsd"},
    {"S1000D_2-3", "ps_230.dtd", "process.xsd"},
    {"S1000D_2-3", "pct_230.dtd", "prdcrossreftable.xsd"},
    {"S1000D_2-3", "sch_230.dtd", "schedul.xsd"},
    {"S1000D_2-3", "tct_230.dtd", "techcondcrossreftable.xsd"},
    {"S1000D_2-3", "tr_230.dtd", "techrep.xsd"},
    {"S1000D_2-3", "wd_230.dtd", "wrngdata.xsd"},
    {"S1000D_2-3", "wf_230.dtd", "wrngflds.xsd"},
};

constexpr const char* kSchemaHost = "http://www.s1000d.org";

std::map<std::string, std::string> BuildTableA() {
  std::map<std::string, std::string> m;
  // The row for d_230.dtd yields the host followed by "/S1000D_2-3/xml_schema_flat/descript.xsd".
  // For a repeated name, emplace would keep the first row.
  for (const auto& r : kDtdRows)
    m.emplace(r.dtd, std::string(kSchemaHost) + "/" + r.folder + "/xml_schema_flat/" + r.xsd);
  return m;
}

std::map<std::wstring, std::wstring> BuildTableW() {
  std::map<std::wstring, std::wstring> m;
  // Derived from the narrow table, so the two cannot differ.
  for (const auto& [k, v] : BuildTableA()) m.emplace(sToWString(k), sToWString(v));
  return m;
}

// Built at their first lookup: most processes never look one up.
const std::map<std::string, std::string>& rTable(const std::string&) {
  // The argument's value is unused; its type alone selects the narrow or the wide table.
  static const std::map<std::string, std::string> table = BuildTableA();
  return table;
}
const std::map<std::wstring, std::wstring>& rTable(const std::wstring&) {
  static const std::map<std::wstring, std::wstring> table = BuildTableW();
  return table;
}

template <class S>
S L(const char* ascii) {
  return S(ascii, ascii + std::char_traits<char>::length(ascii));
}

// The schema of the DTD that the document type declaration names.
template <class S>
S sSchemaFromDocType(const S& text) {
  if (text.size() <= 9) return {};
  std::size_t start = text.find(L<S>("<!DOCTYPE "));
  if (start == S::npos) return {};
  // The declaration is taken to end at the first ">" found from there on.
  std::size_t end = text.find(static_cast<typename S::value_type>('>'), start + 17);
  if (end == S::npos) return {};
  S decl = sToLower(text.substr(start, end - start));
  // The last match is wanted, because a public identifier stands before the file name. Only a name
  // closed by a double quote is recognised.
  std::size_t dtd = decl.rfind(L<S>(".dtd\""));
  if (dtd == S::npos) return {};
  std::size_t quote = decl.rfind(static_cast<typename S::value_type>('"'), dtd);
  if (quote == S::npos) return {};
  // The length runs from behind the opening quote to the end of ".dtd": the 4 adds the suffix and
  // the 1 leaves out the quote.
  S name = decl.substr(quote + 1, dtd + 4 - quote - 1);
  const auto& table = rTable(name);
  auto it = table.find(name);
  // A name that is not in the table is itself the answer.
  S answer = it != table.end() ? it->second : name;
  FindRepl(answer, L<S>("/xml_schema_flat/"), L<S>("/"));
  return answer;
}

template <class S>
S sSchemaLoc(const typename S::value_type* path) {
  // The callback is asked only when the attribute is missing or empty.
  CFindAttribT<S> finder(path, L<S>("noNamespaceSchemaLocation"), &sSchemaFromDocType<S>);
  S value = finder.rsGetValue();
  if (value.size() > 7 && value.compare(0, 7, L<S>("http://")) == 0) {
    std::size_t slash = value.find(static_cast<typename S::value_type>('/'), 7);
    if (slash != S::npos) return value.substr(slash + 1);
  }
  return value;
}

}  // namespace

template <class S>
CFindAttribT<S>::CFindAttribT(const Char* path, const S& name, Callback callback)
    : mpFile(pOpen(path)), moFirstBlock(true), mpCallback(callback) {
  // Without a file the value stays empty and the callback is not asked.
  if (mpFile == nullptr) return;
  Go(name);
  PostGo();
}

template <class S>
CFindAttribT<S>::CFindAttribT(const S& text, const S& name, Callback callback) : msText(text), mpCallback(callback) {
  Go(name);
  PostGo();
}

// The file handle is deliberately not copied, since both destructors would close it. The copy
// keeps the value and the text read so far.
template <class S>
CFindAttribT<S>::CFindAttribT(const CFindAttribT& other)
    : msText(other.msText),
      msValue(other.msValue),
      muCursor(other.muCursor),
      muPos(other.muPos),
      moUtf16(other.moUtf16),
      moBigEndian(other.moBigEndian),
      moFirstBlock(other.moFirstBlock),
      mpCallback(other.mpCallback),
      msPending(other.msPending) {}

template <class S>
CFindAttribT<S>& CFindAttribT<S>::operator=(const CFindAttribT& other) {
  // Needed because the next step closes the file, which would cut off an object assigned to
  // itself.
  if (this == &other) return *this;
  if (mpFile != nullptr) std::fclose(mpFile);
  mpFile = nullptr;
  msText = other.msText;
  msValue = other.msValue;
  muCursor = other.muCursor;
  muPos = other.muPos;
  moUtf16 = other.moUtf16;
  moBigEndian = other.moBigEndian;
  moFirstBlock = other.moFirstBlock;
  mpCallback = other.mpCallback;
  msPending = other.msPending;
  return *this;
}

template <class S>
CFindAttribT<S>::~CFindAttribT() {
  if (mpFile != nullptr) std::fclose(mpFile);
}

template <class S>
bool CFindAttribT<S>::oAppendFromFile() {
  // False means that no more text will come. True does not promise new characters: a single
  // leftover byte of UTF-16 adds none, so callers check the length again.
  if (mpFile == nullptr) return false;
  unsigned char block[64];
  std::size_t n = std::fread(block, 1, sizeof block, mpFile);
  if (n == 0) return false;
  // The encoding is judged once, from the first block, and kept for the rest of the file.
  if (moFirstBlock) {
    moFirstBlock = false;
    bool mark = false;
    moUtf16 = oIsUnicodeByte(block, static_cast<DWORD>(n), moBigEndian, mark);
  }
  if (!moUtf16) {
    AppendUnits(msText, sToWString(std::string(reinterpret_cast<const char*>(block), n)));
    return true;
  }
  // A block may end in the middle of a two-byte unit. The odd byte waits here for the next block,
  // and the erase below removes just the bytes already decoded.
  msPending.append(reinterpret_cast<const char*>(block), n);
  std::wstring units;
  std::size_t count = msPending.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    auto b0 = static_cast<unsigned char>(msPending[2 * i]), b1 = static_cast<unsigned char>(msPending[2 * i + 1]);
    // The bytes 00 3C in big-endian order and 3C 00 in little-endian order both give "<".
    units += static_cast<wchar_t>(moBigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
  }
  msPending.erase(0, count * 2);
  // Only big-endian text has its line breaks rewritten. A lone CR or LF, or the two together in
  // either order, becomes one CR LF; two equal characters remain two breaks.
  if (moBigEndian) {
    std::wstring fixed;
    for (std::size_t i = 0; i < units.size(); ++i) {
      wchar_t c = units[i];
      if (c == L'\r' || c == L'\n') {
        if (i + 1 < units.size() && (units[i + 1] == L'\r' || units[i + 1] == L'\n') && units[i + 1] != c) ++i;
        fixed += L"\r\n";
      } else {
        fixed += c;
      }
    }
    units = fixed;
  }
  AppendUnits(msText, units);
  return true;
}

// Leaves the cursor on the character found, not behind it. Positions are indexes because appending
// may move the buffer of msText.
template <class S>
bool CFindAttribT<S>::oFind(const Char* set) {
  while (true) {
    while (muCursor < msText.size()) {
      if (oIn(set, msText[muCursor])) return true;
      ++muCursor;
    }
    if (!oAppendFromFile()) return false;
  }
}

// The counterpart of oFind: stops on the first character outside the set, and fails only when the
// text runs out.
template <class S>
bool CFindAttribT<S>::oSkip(const Char* set) {
  while (true) {
    while (muCursor < msText.size()) {
      if (!oIn(set, msText[muCursor])) return true;
      ++muCursor;
    }
    if (!oAppendFromFile()) return false;
  }
}

template <class S>
void CFindAttribT<S>::Go(const S& name) {
  const std::size_t n = name.size();
  // An empty name has no first character to compare with.
  if (n == 0) return;
  const Char quotes[] = {'\'', '"', 0};
  muCursor = 0;
  while (true) {
    if (msText.size() - muCursor < n && !oAppendFromFile()) return;
    // One block may be too little for a long name, so the loop reads on until n characters lie
    // ahead or the file ends.
    if (msText.size() - muCursor < n) continue;
    Char c = msText[muCursor];
    // A quoted string is skipped whole, so the name is not found inside another attribute's value.
    if (oIn(quotes, c)) {
      const Char close[] = {c, 0};
      ++muCursor;
      if (!oFind(close)) return;
      ++muCursor;
    } else if (oIn(SSets<S>::delimiters, c)) {
      ++muCursor;
    } else if (c == name[0]) {
      if (msText.compare(muCursor, n, name) != 0) {
        ++muCursor;
        continue;
      }
      // The character behind the name is needed next to tell whether the name ends there, so more
      // text must be read if the name ends the buffer.
      if (msText.size() - muCursor == n && !oAppendFromFile()) return;
      muCursor += n;
      if (!oIn(SSets<S>::delimiters, msText[muCursor])) {
        // The name is only the beginning of a longer word, as "id" is of "idref". The cursor stays
        // on the stop character for the next round to judge.
        if (!oFind(SSets<S>::stops)) return;
        continue;
      }
      // The name as a whole word without "=" ends the search with no value; later occurrences are
      // not tried.
      if (!oSkip(SSets<S>::blanks) || msText[muCursor] != '=') return;
      ++muCursor;
      if (!oSkip(SSets<S>::blanks) || !oIn(quotes, msText[muCursor])) return;
      // Only the same kind of quote closes the value, so an apostrophe may stand between double
      // quotes.
      const Char close[] = {msText[muCursor], 0};
      std::uint64_t start = ++muCursor;
      if (!oFind(close)) return;
      // Reached only with the closing quote found; an unclosed value leaves msValue empty. The
      // text is taken as it stands, with entities unresolved.
      msValue = msText.substr(start, muCursor - start);
      // Counts characters of the decoded text, not bytes of the file.
      muPos = start;
      return;
    } else {
      // The word starts with another letter than the name, so the scan jumps to its end.
      if (!oFind(SSets<S>::stops)) return;
      ++muCursor;
    }
  }
}

template <class S>
void CFindAttribT<S>::PostGo() {
  // An attribute present with an empty value is treated like a missing one. The callback sees the
  // text read so far, which is not always the whole file.
  if (msValue.empty() && mpCallback != nullptr && !msText.empty()) msValue = mpCallback(msText);
}

// The member bodies are in this source file, so other sources can link only against the two string
// types instantiated here.
template class CFindAttribT<std::wstring>;
template class CFindAttribT<std::string>;

std::wstring sGetSchemaLoc(const wchar_t* path) { return sSchemaLoc<std::wstring>(path); }
std::string sGetSchemaLoc(const char* path) { return sSchemaLoc<std::string>(path); }
