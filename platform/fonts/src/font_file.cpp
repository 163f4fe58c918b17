// Font files found by fontconfig, read by FreeType (names and boxes) and
// HarfBuzz (character map, advances, shaping, subsets), bidi by FriBidi.
#include "fonts/font_file.h"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace fonts {

// Filled once by pCLoad and only read afterwards. vBmp then has 65536 entries, where 0 means no
// glyph; characters from U+10000 up go into the hash map, which holds only those with a glyph.
struct CFontFile::SData {
  hb_face_t* pFace = nullptr;
  hb_font_t* pFont = nullptr;
  std::vector<std::uint16_t> vBmp;  // glyph by BMP character
  std::unordered_map<char32_t, std::uint16_t> mAstral;
};

namespace {

// The families tried for a character the chosen face does not have.
const char* const kFallbackFamilies[] = {
    "DejaVu Sans",       "Liberation Sans",  "Noto Sans",           "Noto Sans Arabic",
    "Noto Naskh Arabic", "Noto Sans Hebrew", "Noto Sans CJK JP",    "Noto Sans CJK SC",
    "Noto Sans CJK KR",  "Droid Sans Fallback", "NanumGothic",       "Noto Sans Symbols",
    "Noto Sans Symbols2",
};

// Every face is kept until the process ends; fontconfig is asked under one
// lock.
struct SRegistry {
  // Guards the configuration and the three maps below. It is not recursive, so a function holding
  // it must not call pCFindFamily.
  std::mutex mLock;
  FcConfig* pConfig = FcInitLoadConfigAndFonts();
  // This map owns the faces; the two below only point to them, and several of their keys may share
  // one face.
  std::map<std::pair<std::string, int>, CFontFile*> mFiles;  // null: not usable
  std::map<std::tuple<std::string, bool, bool>, const CFontFile*> mFamilies;
  std::map<std::tuple<char32_t, bool, bool>, const CFontFile*> mChars;
  // The faces and the configuration go at exit, when no thread lays out.
  ~SRegistry() {
    for (auto& file : mFiles) delete file.second;
    if (pConfig) FcConfigDestroy(pConfig);
  }
};

SRegistry& rSRegistry() {
  // Built at the first call; C++ makes this initialization safe between threads.
  static SRegistry registry;
  return registry;
}

std::string sLower(std::string text) {
  // The cast matters: tolower is undefined for negative values other than EOF, which a plain char
  // may hold for bytes from 0x80 up.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The file and index fontconfig matches, when the match is of that family.
bool oMatchFamily(FcConfig* config, const std::string& family, bool bold, bool italic, std::string& file,
                  int& index) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns the nearest font even when the family is not installed, so the match is no
  // proof that the family exists. The name comparison below turns a substitute away.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  bool same = false;
  FcChar8* name = nullptr;
  // A font may carry several family names, for instance in different languages; one equal name,
  // ignoring case, is enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    same = same || sLower(reinterpret_cast<const char*>(name)) == sLower(family);
  FcChar8* path = nullptr;
  same = same && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  // The path belongs to the match, so it is copied before the match is destroyed.
  if (same) file = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  FcPatternDestroy(match);
  return same;
}

std::size_t uSfntTableSize(FT_Face face, FT_ULong tag) {
  // With no buffer and a length of 0, FreeType only reports the table's size. A missing table
  // gives 0, the same as an empty one.
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0) return 0;
  return length;
}

}  // namespace

CFontFile::~CFontFile() {
  // mpData is still null when pCLoad gives up on a face before HarfBuzz has taken over the file.
  if (!mpData) return;
  hb_font_destroy(mpData->pFont);
  hb_face_destroy(mpData->pFace);
  delete mpData;
}

// FreeType supplies names, flags and boxes and is closed again on return; HarfBuzz opens the file
// itself and stays for the life of the face. The caller owns the result, and both callers put it
// into mFiles, null included, so a file that failed is not tried again.
CFontFile* CFontFile::pCLoad(const std::string& file, int index) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, &FT_Done_FreeType);
  FT_Face ft = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &ft) != 0) return nullptr;
  // Declared after the library's owner, hence destroyed before it: a face must be closed before
  // its library.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(ft, &FT_Done_Face);
  // Only TrueType outlines are embedded.
  if (!FT_IS_SFNT(ft) || uSfntTableSize(ft, TTAG_glyf) == 0 || uSfntTableSize(ft, TTAG_loca) == 0) return nullptr;
  auto* face = new CFontFile;
  face->msFile = file;
  const char* ps = FT_Get_Postscript_Name(ft);
  face->msPostScriptName = ps ? ps : "Font";
  // Blanks, bytes outside printable ASCII and characters that delimit or escape PDF names become
  // hyphens: "My Font(1)" turns into "My-Font-1-". A byte from 0x80 up is caught whether char is
  // signed (negative, so below the blank) or not (above the tilde).
  for (char& c : face->msPostScriptName)
    if (c <= ' ' || c > '~' || c == '/' || c == '(' || c == ')' || c == '[' || c == ']' || c == '<' || c == '>' ||
        c == '{' || c == '}' || c == '%' || c == '#')
      c = '-';
  face->moBold = (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  face->moItalic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  face->moFixedPitch = FT_IS_FIXED_WIDTH(ft);
  // A face that states no em size is taken as 1000 units, which also avoids dividing by zero.
  const double upem = ft->units_per_EM ? ft->units_per_EM : 1000;
  face->mdScale = 1000.0 / upem;
  // Rounds to the nearest integer, halves away from zero, since the cast alone cuts towards zero.
  // At 2048 units per em, 1901 gives 928.2 and so 928, and -483 gives -235.8 and so -236.
  auto scaled = [&](double v) { return static_cast<int>(v * face->mdScale + (v >= 0 ? 0.5 : -0.5)); };
  face->miAscent = scaled(ft->ascender);
  face->miDescent = scaled(ft->descender);
  face->maiBox[0] = scaled(static_cast<double>(ft->bbox.xMin));
  face->maiBox[1] = scaled(static_cast<double>(ft->bbox.yMin));
  face->maiBox[2] = scaled(static_cast<double>(ft->bbox.xMax));
  face->maiBox[3] = scaled(static_cast<double>(ft->bbox.yMax));
  // The ascent stands in for the cap height unless the OS/2 table has one; that field exists only
  // from version 2 of the table.
  face->miCapHeight = face->miAscent;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)))
    if (os2->version >= 2 && os2->sCapHeight > 0) face->miCapHeight = scaled(os2->sCapHeight);
  // The angle is a 16.16 fixed-point number: -786432 becomes -12 degrees.
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
    face->mdItalicAngle = static_cast<double>(post->italicAngle) / 65536.0;

  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (!blob) {
    delete face;
    return nullptr;
  }
  face->mpData = new SData;
  face->mpData->pFace = hb_face_create(blob, static_cast<unsigned>(index));
  // The HarfBuzz face holds its own reference to the blob, so only the local one is given up here.
  hb_blob_destroy(blob);
  face->mpData->pFont = hb_font_create(face->mpData->pFace);
  // With the scale equal to the em size, HarfBuzz reports positions in font units, and mdScale
  // turns them into thousandths just as it does for mvAdvances.
  const int units = static_cast<int>(upem);
  hb_font_set_scale(face->mpData->pFont, units, units);
  // Threads share this font in Shape, so nothing may change it from here on.
  hb_font_make_immutable(face->mpData->pFont);
  const unsigned count = hb_face_get_glyph_count(face->mpData->pFace);
  // One entry for each glyph, held to 0 to 65535 so that the 16-bit value cannot wrap round.
  face->mvAdvances.resize(count);
  for (unsigned g = 0; g < count; ++g)
    face->mvAdvances[g] =
        static_cast<std::uint16_t>(std::clamp<hb_position_t>(hb_font_get_glyph_h_advance(face->mpData->pFont, g), 0,
                                                              0xFFFF));
  face->mpData->vBmp.assign(0x10000, 0);
  hb_set_t* unicodes = hb_set_create();
  hb_face_collect_unicodes(face->mpData->pFace, unicodes);
  // The invalid value makes hb_set_next start at the smallest character; it returns false after
  // the last one.
  for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(unicodes, &u);) {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph shape and counts as not having the character. Numbers above
    // 0xFFFF do not fit the tables.
    if (!hb_font_get_nominal_glyph(face->mpData->pFont, u, &glyph) || glyph == 0 || glyph > 0xFFFF) continue;
    if (u < 0x10000)
      face->mpData->vBmp[u] = static_cast<std::uint16_t>(glyph);
    else
      face->mpData->mAstral[u] = static_cast<std::uint16_t>(glyph);
  }
  hb_set_destroy(unicodes);
  return face;
}

const CFontFile* CFontFile::pCFindFamily(const std::string& family, bool bold, bool italic) {
  SRegistry& registry = rSRegistry();
  // Held while the file is loaded too, so two threads cannot load the same face twice.
  std::lock_guard<std::mutex> guard(registry.mLock);
  const auto key = std::make_tuple(sLower(family), bold, italic);
  auto known = registry.mFamilies.find(key);
  // A null answer is remembered as well, so a missing family costs one search only.
  if (known != registry.mFamilies.end()) return known->second;
  const CFontFile* face = nullptr;
  std::string file;
  int index = 0;
  if (registry.pConfig && oMatchFamily(registry.pConfig, family, bold, italic, file, index)) {
    auto loaded = registry.mFiles.find({file, index});
    // Different families or styles can lead to the same file and index; they then share one face.
    if (loaded == registry.mFiles.end()) loaded = registry.mFiles.emplace(std::make_pair(file, index), pCLoad(file, index)).first;
    face = loaded->second;
  }
  registry.mFamilies[key] = face;
  return face;
}

// Three stages: the remembered answer, the fallback families in order, then all installed fonts.
// The lock is taken in two separate stretches because pCFindFamily, called between them, takes the
// same mutex and would deadlock otherwise. Two threads may therefore search for one character at
// the same time; mFiles still keeps each face single.
const CFontFile* CFontFile::pCFindFor(char32_t code, bool bold, bool italic) {
  {
    SRegistry& registry = rSRegistry();
    std::lock_guard<std::mutex> guard(registry.mLock);
    auto known = registry.mChars.find({code, bold, italic});
    if (known != registry.mChars.end()) return known->second;
  }
  const CFontFile* found = nullptr;
  for (const char* family : kFallbackFamilies) {
    const CFontFile* face = pCFindFamily(family, bold, italic);
    // The first family with the character wins, so the order of the list is the order of
    // preference.
    if (face && face->oHasChar(code)) {
      found = face;
      break;
    }
  }
  SRegistry& registry = rSRegistry();
  std::lock_guard<std::mutex> guard(registry.mLock);
  if (!found && registry.pConfig) {
    // Any installed face that has the character.
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, static_cast<FcChar32>(code));
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    // The listed fonts carry only the properties named here, so whatever the loop below reads has
    // to be in this set.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* list = FcFontList(registry.pConfig, pattern, objects);
    // The faces of the asked weight and slant first (the list is in no
    // order: a regular text would get a bold or display face), then any.
    auto styled = [&](FcPattern* font) {
      // These values stay when the font does not state its weight or slant, so it then counts as
      // regular and upright.
      int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(font, FC_SLANT, 0, &slant);
      return (weight >= FC_WEIGHT_DEMIBOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
    };
    const int count = list ? list->nfont : 0;
    // Two passes in one loop: the first count steps take only fonts of the asked style, the rest
    // only the others. With 3 fonts, step 4 looks at font 1 and skips it if it has the style,
    // since step 1 tried it already. An empty list never reaches the modulo.
    for (int i = 0; i < 2 * count && !found; ++i) {
      FcPattern* font = list->fonts[i % count];
      if ((i < count) != styled(font)) continue;
      FcChar8* path = nullptr;
      int index = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
      if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      const std::string file = reinterpret_cast<const char*>(path);
      auto loaded = registry.mFiles.find({file, index});
      if (loaded == registry.mFiles.end())
        loaded = registry.mFiles.emplace(std::make_pair(file, index), pCLoad(file, index)).first;
      // The face itself has the last word: it may be null for outlines that are not TrueType, or
      // have no usable glyph for the character.
      if (loaded->second && loaded->second->oHasChar(code)) found = loaded->second;
    }
    // The paths read above belong to this list, so it is freed only after the search.
    if (list) FcFontSetDestroy(list);
    FcObjectSetDestroy(objects);
    FcCharSetDestroy(set);
    FcPatternDestroy(pattern);
  }
  // Null is stored too, so a character no face has is not searched for again.
  registry.mChars[{code, bold, italic}] = found;
  return found;
}

unsigned CFontFile::uGetGlyph(char32_t code) const {
  // No bounds check is needed, as the table covers every value below 0x10000.
  if (code < 0x10000) return mpData->vBmp[code];
  auto found = mpData->mAstral.find(code);
  return found != mpData->mAstral.end() ? found->second : 0;
}

double CFontFile::dGetGlyphAdvance(unsigned glyph) const {
  // For example, 1139 units in a face of 2048 per em give about 556.2. A glyph number past the end
  // gives 0.
  return glyph < mvAdvances.size() ? mvAdvances[glyph] * mdScale : 0;
}

double CFontFile::dGetCharAdvance(char32_t code) const { return dGetGlyphAdvance(uGetGlyph(code)); }

namespace {

struct SRun {
  std::size_t uStart;  // bytes
  std::size_t uLength;
  // Odd levels run right to left, even ones left to right.
  int iLevel;
};

// The runs of one embedding level in logical order, with their levels.
std::vector<SRun> vBidiRuns(const std::string& utf8) {
  // ASCII has no right-to-left character.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return {{0, utf8.size(), 0}};
  // chars and offsets grow together: offsets[i] is the byte where character i starts, which leads
  // from FriBidi's character indexes back to the UTF-8 text.
  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> offsets;
  bool rtl = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    offsets.push_back(pos);
    const char32_t c = cDecodeUtf8(utf8, pos);
    chars.push_back(c);
    rtl = rtl || FRIBIDI_IS_RTL(fribidi_get_bidi_type(c));
  }
  // Without a right-to-left character the whole text stays one run at level 0, and the level
  // analysis is spared.
  if (!rtl || chars.empty()) return {{0, utf8.size(), 0}};
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  // A neutral base lets FriBidi take the paragraph's direction from its first strong character,
  // left to right if there is none.
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
    return {{0, utf8.size(), 0}};
  std::vector<SRun> runs;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // A change of level opens a run, and each character stretches the last run up to the next
    // character's offset. The letter "a" followed by two Hebrew letters of two bytes each gives a
    // run of 1 byte at level 0 and one of 4 bytes at level 1.
    if (runs.empty() || runs.back().iLevel != levels[i]) runs.push_back({offsets[i], 0, levels[i]});
    runs.back().uLength = (i + 1 < chars.size() ? offsets[i + 1] : utf8.size()) - runs.back().uStart;
  }
  // Visual order: from the highest level down to the lowest odd one, every
  // sequence of runs at that level or above is turned round.
  int highest = 0, lowestOdd = 255;
  for (const SRun& run : runs) {
    highest = std::max(highest, run.iLevel);
    if (run.iLevel % 2) lowestOdd = std::min(lowestOdd, run.iLevel);
  }
  // Only whole runs change places here; the glyphs inside a right-to-left run are put in order by
  // HarfBuzz. Runs A, B, C at levels 1, 2, 1: level 2 turns B alone, which changes nothing, then
  // level 1 turns all three into C, B, A.
  for (int level = highest; level >= lowestOdd && level > 0; --level)
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i].iLevel < level) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < runs.size() && runs[end].iLevel >= level) ++end;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  return runs;
}

}  // namespace

void CFontFile::Shape(const std::string& utf8, std::vector<SShapedGlyph>& glyphs, eShapeDirection direction) const {
  glyphs.clear();
  // Only these three features are switched off. Others that HarfBuzz applies by default, such as
  // the joining forms of Arabic, remain in force.
  static const hb_feature_t kFeatures[] = {
      {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  // One buffer per thread, kept for its next text.
  struct SBuffer {
    hb_buffer_t* pBuffer = hb_buffer_create();
    ~SBuffer() { hb_buffer_destroy(pBuffer); }
  };
  // Each thread has a buffer of its own, which lets several threads shape with one face at once;
  // it is freed when the thread ends.
  thread_local SBuffer owned;
  hb_buffer_t* buffer = owned.pBuffer;
  const std::vector<SRun> runs = direction == eShapeBidi
                                     ? vBidiRuns(utf8)
                                     : std::vector<SRun>{{0, utf8.size(), direction == eShapeRightToLeft ? 1 : 0}};
  for (const SRun& run : runs) {
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with the run marked inside it. HarfBuzz thus sees the neighbouring
    // characters, which matter for joining, and counts clusters from the start of the text and not
    // of the run.
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), static_cast<unsigned>(run.uStart),
                       static_cast<int>(run.uLength));
    // At this level a base and its combining mark are not merged into one cluster from the outset,
    // so each can keep its own byte offset.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_guess_segment_properties(buffer);
    // Script and language are guessed from the run's text, but the direction must follow the
    // level: with eShapeRightToLeft even Latin text is set from right to left.
    hb_buffer_set_direction(buffer, run.iLevel % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(mpData->pFont, buffer, kFeatures, sizeof kFeatures / sizeof kFeatures[0]);
    unsigned count = 0;
    // Both arrays lie inside the buffer and are valid only until it changes, so the glyphs are
    // copied out before the next run. HarfBuzz delivers a right-to-left run from left to right as
    // well, with falling clusters, so appending run after run keeps the drawn order.
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i)
      glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance * mdScale,
                        positions[i].x_offset * mdScale});
  }
}

std::string CFontFile::sSubset(const std::set<unsigned>& glyphs) const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return std::string();
  // This set, like the one of dropped tables below, belongs to the input and is freed with it.
  hb_set_t* set = hb_subset_input_glyph_set(input);
  for (unsigned glyph : glyphs) hb_set_add(set, glyph);
  // Keeping the glyph numbers means that those returned by Shape and uGetGlyph stay valid in the
  // subset. Hinting instructions are left out.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  // The PDF needs outlines and metrics, not the layout tables.
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                       HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'), HB_TAG('J', 'S', 'T', 'F'),
                       HB_TAG('B', 'A', 'S', 'E'), HB_TAG('M', 'A', 'T', 'H')})
    hb_set_add(drop, tag);
  hb_face_t* subset = hb_subset_or_fail(mpData->pFace, input);
  hb_subset_input_destroy(input);
  if (!subset) return std::string();
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  // The bytes belong to the blob, so they are copied before it is released. Blob and subset face
  // are separate references, and each needs its own release.
  std::string bytes(data ? data : "", data ? length : 0);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  return bytes;
}

// The caller must make sure that pos is below the size of the text. Each path moves pos by at
// least one byte, so a loop over the text comes to an end.
char32_t cDecodeUtf8(const std::string& text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  // Gives 0 for bytes that cannot start a character: the continuation bytes 0x80 to 0xBF, and 0xC0
  // and 0xC1, which could only begin overlong forms. Leads from 0xF5 up fall into the three-byte
  // case here and are set to 0 on the next line.
  int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5) length = 0;
  // This also catches a sequence cut off by the end of the text, so the reads below stay inside
  // it.
  if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead, 0x0F for three bytes. E2 82 AC goes from 0x2
  // through 0x82 to 0x20AC, the euro sign.
  char32_t code = lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read next as a possible
      // start of its own.
      ++pos;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // The smallest code that needs this length; anything below is an overlong form, such as E0 80 80
  // for 0. Surrogates and codes above U+10FFFF are refused along with it.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<std::size_t>(length);
  return code;
}

void AppendUtf8(char32_t code, std::string& out) {
  // Surrogates and values beyond Unicode are written as U+FFFD, so the bytes appended are valid
  // UTF-8.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC, which cDecodeUtf8 turns back
    // into the same code.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool oIsBreakAnywhere(char32_t c) {
  // The ranges take in whole Unicode blocks, so unassigned codes and the fullwidth Latin letters
  // are included as well.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool oIsNoLineStart(char32_t c) {
  static const std::u32string kClosing =
      U"!),.:;?]}\u00BB\u2019\u201D\u2010\u2013\u203A\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011"
      U"\u3015\u3017\u3019\u301F\u301C\u303B\u309B\u309C\u309D\u309E\u30A0\u30FB\u30FC\u30FD\u30FE"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
      U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
      U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF64\uFF65\uFF70";
  // The range added here holds the small katakana extensions, which are consecutive and need no
  // listing.
  return kClosing.find(c) != std::u32string::npos || (c >= 0x31F0 && c <= 0x31FF);
}

bool oIsNoLineEnd(char32_t c) {
  // Straight quotes stand in neither this list nor the closing one, as they do not show which side
  // they are on.
  static const std::u32string kOpening =
      U"([{\u00AB\u2018\u201C\u2039\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D"
      U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
  return kOpening.find(c) != std::u32string::npos;
}

bool oIsCombining(char32_t c) {
  // Unicode has no combining marks below U+0300, so Latin text is spared the lookup.
  if (c < 0x300) return false;
  const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool oIsOfNoScript(char32_t c) {
  const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  // A code HarfBuzz knows no script for is reported as unknown, which is neither of these two, so
  // the answer is false.
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
}

}  // namespace fonts
