"""Graphics of a given physical size in millimetres: PNG (its pixel
density in a pHYs chunk, at most MAX_PIXELS pixels on the longer side), SVG
(width and height in mm) and clear-text CGM (metric scaling, the picture's
extent in mm)."""
import struct
import zlib

MAX_PIXELS = 1200


def png(width_mm, height_mm, shade):
    longer = max(width_mm, height_mm)
    dots_per_mm = min(300 / 25.4, MAX_PIXELS / longer)
    width = max(1, round(width_mm * dots_per_mm))
    height = max(1, round(height_mm * dots_per_mm))
    # Horizontal bands of one row each: a row is made once per band.
    rows = []
    for band in range(8):
        row = b"\0" + bytes((shade % 256, (band * 32) % 256, 160)) * width
        rows.append(row * (height // 8 + (1 if band < height % 8 else 0)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    per_metre = round(dots_per_mm * 1000)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"pHYs", struct.pack(">IIB", per_metre, per_metre, 1)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def svg(width_mm, height_mm, shade):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
            'width="%dmm" height="%dmm" viewBox="0 0 %d %d">\n'
            '<rect x="0" y="0" width="%d" height="%d" fill="none" stroke="black" stroke-width="1"/>\n'
            '<line x1="0" y1="0" x2="%d" y2="%d" stroke="rgb(%d,80,160)"/>\n'
            '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="black"/>\n</svg>\n' % (
                width_mm, height_mm, width_mm, height_mm, width_mm, height_mm, width_mm, height_mm, shade % 256,
                width_mm // 2, height_mm // 2, max(1, min(width_mm, height_mm) // 3))).encode()


def cgm(width_mm, height_mm, shade):
    boxes = "".join("RECT %d %d %d %d; " % (width_mm * i // 5, height_mm // 4, width_mm * i // 5 + width_mm // 8,
                                            height_mm // 2 + shade % 7) for i in range(1, 5))
    return ("BEGMF 'g%d'; MFVERSION 1; BEGPIC 'p'; SCALEMODE METRIC 1.0; VDCEXT 0 0 %d %d; BEGPICBODY; "
            "LINE 0 0 %d 0 %d %d 0 %d 0 0; LINE 0 0 %d %d; %sENDPIC; ENDMF;" % (
                shade, width_mm, height_mm, width_mm, width_mm, height_mm, height_mm, width_mm, height_mm,
                boxes)).encode()


WRITERS = {"png": png, "svg": svg, "cgm": cgm}
NOTATIONS = {"png": "png", "svg": "svg", "cgm": "cgm"}
