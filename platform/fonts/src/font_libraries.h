#pragma once

// The system's font libraries (fontconfig, FreeType, HarfBuzz and its
// subsetter, FriBidi, ICU's breakers), each loaded when its first function
// is first called: with their own libraries they are a good part of a
// program's start, which most programs reach long before they draw text.
//
// Each accessor answers the library's functions, loading it on the first
// call (the calls beside it wait); it throws std::runtime_error naming the
// library when the library or one of its functions is missing.
#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb-subset.h>
#include <hb.h>
#include <unicode/ubrk.h>

#define ZERAN_FREETYPE_FUNCTIONS(X)                                                                             \
  X(FT_Done_Face) X(FT_Done_FreeType) X(FT_Get_Char_Index) X(FT_Get_Postscript_Name) X(FT_Get_Sfnt_Table)     \
  X(FT_Init_FreeType) X(FT_Load_Glyph) X(FT_Load_Sfnt_Table) X(FT_New_Face) X(FT_New_Memory_Face)             \
  X(FT_Set_Charmap) X(FT_Set_Pixel_Sizes)

#define ZERAN_FONTCONFIG_FUNCTIONS(X)                                                                           \
  X(FcCharSetAddChar) X(FcCharSetCreate) X(FcCharSetDestroy) X(FcConfigDestroy) X(FcConfigSubstitute)         \
  X(FcDefaultSubstitute) X(FcFontList) X(FcFontMatch) X(FcFontSetDestroy) X(FcInitLoadConfigAndFonts)         \
  X(FcObjectSetBuild) X(FcObjectSetDestroy) X(FcPatternAddCharSet) X(FcPatternAddInteger) X(FcPatternAddString) \
  X(FcPatternCreate) X(FcPatternDestroy) X(FcPatternGetInteger) X(FcPatternGetString)

#define ZERAN_FRIBIDI_FUNCTIONS(X)                                                                              \
  X(fribidi_get_bidi_type) X(fribidi_get_bidi_types) X(fribidi_get_bracket_types) X(fribidi_get_mirror_char)  \
  X(fribidi_get_par_embedding_levels_ex) X(fribidi_reorder_line)

#define ZERAN_HARFBUZZ_FUNCTIONS(X)                                                                             \
  X(hb_blob_create_from_file_or_fail) X(hb_blob_destroy) X(hb_blob_get_data) X(hb_buffer_add_utf8)            \
  X(hb_buffer_clear_contents) X(hb_buffer_create) X(hb_buffer_destroy) X(hb_buffer_get_glyph_infos)           \
  X(hb_buffer_get_glyph_positions) X(hb_buffer_guess_segment_properties) X(hb_buffer_set_cluster_level)       \
  X(hb_buffer_set_direction) X(hb_face_collect_unicodes) X(hb_face_create) X(hb_face_destroy)                 \
  X(hb_face_get_glyph_count) X(hb_face_reference_blob) X(hb_font_create) X(hb_font_destroy)                   \
  X(hb_font_get_glyph_h_advance) X(hb_font_get_nominal_glyph) X(hb_font_make_immutable) X(hb_font_set_scale)  \
  X(hb_ft_font_create_referenced) X(hb_set_add) X(hb_set_create) X(hb_set_destroy) X(hb_set_next) X(hb_shape) \
  X(hb_unicode_funcs_get_default) X(hb_unicode_general_category) X(hb_unicode_script)

#define ZERAN_HARFBUZZ_SUBSET_FUNCTIONS(X)                                                                      \
  X(hb_subset_input_create_or_fail) X(hb_subset_input_destroy) X(hb_subset_input_glyph_set)                   \
  X(hb_subset_input_set) X(hb_subset_input_set_flags) X(hb_subset_or_fail)

// ICU's names carry its version (its headers map them): the table's too.
#define ZERAN_ICU_BREAK_FUNCTIONS(X) X(ubrk_close) X(ubrk_next) X(ubrk_open) X(ubrk_setText)

#define ZERAN_FONT_LIBRARY_MEMBER(name) decltype(&::name) name;
struct SFreeTypeApi {
  ZERAN_FREETYPE_FUNCTIONS(ZERAN_FONT_LIBRARY_MEMBER)
};
struct SFontconfigApi {
  ZERAN_FONTCONFIG_FUNCTIONS(ZERAN_FONT_LIBRARY_MEMBER)
};
struct SFriBidiApi {
  ZERAN_FRIBIDI_FUNCTIONS(ZERAN_FONT_LIBRARY_MEMBER)
};
struct SHarfBuzzApi {
  ZERAN_HARFBUZZ_FUNCTIONS(ZERAN_FONT_LIBRARY_MEMBER)
};
struct SHarfBuzzSubsetApi {
  ZERAN_HARFBUZZ_SUBSET_FUNCTIONS(ZERAN_FONT_LIBRARY_MEMBER)
};
struct SIcuBreakApi {
  ZERAN_ICU_BREAK_FUNCTIONS(ZERAN_FONT_LIBRARY_MEMBER)
};
#undef ZERAN_FONT_LIBRARY_MEMBER

namespace fonts {
const SFreeTypeApi& FreeType();
const SFontconfigApi& Fontconfig();
const SFriBidiApi& FriBidi();
const SHarfBuzzApi& HarfBuzz();
const SHarfBuzzSubsetApi& HarfBuzzSubset();
const SIcuBreakApi& IcuBreaks();
}  // namespace fonts
