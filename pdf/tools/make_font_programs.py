#!/usr/bin/python3
"""Writes the embedded font programs (ids 14 to 20) as zlib-compressed byte
arrays with their descriptor metrics: subsets of Liberation Sans (the
Arial-metric characters of id 14) and DejaVu Sans (the rest).

Usage: make_font_programs.py > pdf/src/fonts/font_programs.inc
"""
import io
import re
import sys
import zlib

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

HERE = sys.path[0]
LIBERATION = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# Characters DejaVu Sans draws under another code point.
SUBSTITUTES = {0x3008: 0x27E8, 0x3009: 0x27E9, 0x02FD: 0x2423}


def read_tables():
    """Width tables and special characters from the library's own sources."""
    text = open(f"{HERE}/../src/fonts/embedded_widths.inc").read()
    blocks = re.findall(r"// id (\d+)\n\{([^}]*)\}", text)
    widths = {int(i): [int(w) for w in body.replace("\n", " ").split(",") if w.strip()] for i, body in blocks}
    specials = {}
    rows = open(f"{HERE}/../src/fonts/special_chars.cpp").read()
    for uv, font, code in re.findall(r"\{L'\\x([0-9A-F]{4})', \{(-?\d+), 0x([0-9A-F]{2}), nullptr\}\}", rows):
        specials.setdefault(int(font), {}).setdefault(int(code, 16), int(uv, 16))
    return widths, specials


class Source:
    def __init__(self, path):
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.scale = 1000.0 / self.font["head"].unitsPerEm

    def has(self, uv):
        return uv in self.cmap

    def glyph(self, uv, advance):
        """The outline of uv scaled to 1000 units, narrowed to fit advance."""
        name = self.cmap[uv]
        own = self.font["hmtx"][name][0] * self.scale
        sx = self.scale * (advance / own if own > advance and own > 0 else 1.0)
        recording = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(recording)
        pen = TTGlyphPen(None)
        recording.replay(TransformPen(pen, (sx, 0, 0, self.scale, 0, 0)))
        return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


def build(name, glyphs, advances, cmap_bytes, cmap_unicode):
    order = [".notdef"] + [g for g in glyphs if g != ".notdef"]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap_unicode)
    all_glyphs = {".notdef": empty_glyph(), **glyphs}
    fb.setupGlyf(all_glyphs)
    metrics = {g: (advances.get(g, 0), all_glyphs[g].xMin if hasattr(all_glyphs[g], "xMin") else 0) for g in order}
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=900, descent=-220)
    fb.setupNameTable({"familyName": name, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=900, sTypoDescender=-220, usWinAscent=900, usWinDescent=220)
    fb.setupPost()
    font = fb.font
    if cmap_bytes:
        from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
        for platform, encoding, offset in ((3, 0, 0xF000), (1, 0, 0)):
            sub = cmap_format_4(4)
            sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
            sub.cmap = {offset + code: glyph for code, glyph in cmap_bytes.items()}
            font["cmap"].tables.append(sub)
    font.recalcTimestamp = False
    font["head"].created = font["head"].modified = 3786825600  # fixed: the output is reproducible
    out = io.BytesIO()
    font.save(out)
    data = out.getvalue()
    reread = TTFont(io.BytesIO(data))
    head = reread["head"]
    return data, (reread["hhea"].ascent, reread["hhea"].descent, head.xMin, head.yMin, head.xMax, head.yMax)


def simple_font(fid, name, widths, specials, liberation, dejavu):
    last = {14: 255, 15: 47, 16: 24, 17: 255, 18: 1}[fid]
    glyphs, advances, cmap_bytes, cmap_unicode = {}, {}, {}, {}
    for code in range(1, last + 1):
        width = widths[code]
        uv = specials.get(code)
        if uv is None and width and code >= 0x20:
            uv = ord(bytes([code]).decode("latin-1"))
        gname = f"c{code:02X}"
        glyph = empty_glyph()
        # A special character whose code the width table leaves at 0 is still
        # drawn (unnarrowed, with no advance).
        if uv is not None and (width or code in specials):
            uv = SUBSTITUTES.get(uv, uv)
            source = liberation if fid == 14 and liberation.has(uv) else dejavu
            if not source.has(uv):
                raise SystemExit(f"id {fid}: no glyph for U+{uv:04X}")
            glyph = source.glyph(uv, width or 100000)
            cmap_unicode.setdefault(uv, gname)
        glyphs[gname] = glyph
        advances[gname] = width
        cmap_bytes[code] = gname
    return build(name, glyphs, advances, cmap_bytes, cmap_unicode)


def cid_font(name, gids, dejavu):
    """gids: glyph number -> (character, advance)."""
    count = max(gids) + 1
    glyphs, advances, cmap_unicode = {}, {}, {}
    for gid in range(1, count):
        gname = f"g{gid:04X}"
        if gid in gids:
            uv, width = gids[gid]
            glyphs[gname] = dejavu.glyph(uv, width)
            advances[gname] = width
            cmap_unicode.setdefault(uv, gname)
        else:
            glyphs[gname] = empty_glyph()
            advances[gname] = 0
    return build(name, glyphs, advances, None, cmap_unicode)


def emit(fid, resource, data, box):
    packed = zlib.compress(data, 9)
    rows = [", ".join(f"0x{b:02X}" for b in packed[i:i + 20]) for i in range(0, len(packed), 20)]
    body = ",\n    ".join(rows)
    ascent, descent, x0, y0, x1, y1 = box
    return (f"// id {fid}\nconst BYTE kFolivoProgram{resource}[] = {{\n    {body},\n}};\n"
            f"const SFolivoProgram kFolivoInfo{resource} = {{{resource}, kFolivoProgram{resource}, "
            f"sizeof kFolivoProgram{resource}, {len(data)}, {ascent}, {descent}, {{{x0}, {y0}, {x1}, {y1}}}}};\n")


def main():
    widths, specials = read_tables()
    liberation, dejavu = Source(LIBERATION), Source(DEJAVU)
    out = ["// Generated by pdf/tools/make_font_programs.py from Liberation Sans and DejaVu Sans"
           " (licences in this folder); do not edit.\n"]
    simple = [(14, "ArialMT", 1000), (15, "ArialEX", 1004), (16, "LucidaSansUnicode", 1001), (17, "SimSun", 1002),
              (18, "MSSansSerif", 1005)]
    for fid, name, resource in simple:
        data, box = simple_font(fid, name, widths[fid], specials.get(fid, {}), liberation, dejavu)
        out.append(emit(fid, resource, data, box))
    mincho_codes = [0x06BA, 0x06BE, 0x06C4, 0x06C8, 0x0771, 0x036C, 0x06B9, 0x06BC, 0x06BF, 0x06C6, 0x06FB]
    mincho = {gid: (specials[19][code], widths[19][code]) for code, gid in enumerate(mincho_codes, 1)}
    data, box = cid_font("MSMincho", mincho, dejavu)
    out.append(emit(19, 1003, data, box))
    gulim = {0x020B: (specials[20][1], widths[20][1]), 0x100C: (specials[20][2], widths[20][2])}
    data, box = cid_font("Gulim", gulim, dejavu)
    out.append(emit(20, 1006, data, box))
    sys.stdout.write("".join(out))


main()
