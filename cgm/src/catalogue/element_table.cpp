// The element table: class, id, bracket kind and name of every element.
#include "metafold/catalogue.h"

// Ties each element number to its class, id, bracket kind and name. The position of a row is the
// element's number: FindClassAndID casts it straight to eCGMElem, so a row inserted or moved
// without the same change in the enumeration mislabels the rows behind it. Positions can't be
// computed from ids, since the ids have gaps: row 10 is class 0, id 13, and row 77 follows id 12
// with id 17. Bracket kind 1 opens a structure, 2 closes one and 0 does neither, which includes
// the two BODY rows. InitClassAndID inverts the table for lookups by class and id.
const SElem gaSCGMElems[guCGMElemCount] = {
    {0, 0, 0, "NO OP"},  // 0
    {0, 1, 1, "BEGIN METAFILE"},  // 1
    {0, 2, 2, "END METAFILE"},  // 2
    {0, 3, 1, "BEGIN PICTURE"},  // 3
    {0, 4, 0, "BEGIN PICTURE BODY"},  // 4
    {0, 5, 2, "END PICTURE"},  // 5
    {0, 6, 1, "BEGIN SEGMENT"},  // 6
    {0, 7, 2, "END SEGMENT"},  // 7
    {0, 8, 1, "BEGIN FIGURE"},  // 8
    {0, 9, 2, "END FIGURE"},  // 9
    {0, 13, 1, "BEGIN PROTECTION REGION"},  // 10
    {0, 14, 2, "END PROTECTION REGION"},  // 11
    {0, 15, 1, "BEGIN COMPOUND LINE"},  // 12
    {0, 16, 2, "END COMPOUND LINE"},  // 13
    {0, 17, 1, "BEGIN COMPOUND TEXT PATH"},  // 14
    {0, 18, 2, "END COMPOUND TEXT PATH"},  // 15
    {0, 19, 1, "BEGIN TILE ARRAY"},  // 16
    {0, 20, 2, "END TILE ARRAY"},  // 17
    {0, 21, 1, "BEGIN APPLICATION STRUCTURE"},  // 18
    {0, 22, 0, "BEGIN APPLICATION STRUCTURE BODY"},  // 19
    {0, 23, 2, "END APPLICATION STRUCTURE"},  // 20
    {1, 1, 0, "METAFILE VERSION"},  // 21
    {1, 2, 0, "METAFILE DESCRIPTION"},  // 22
    {1, 3, 0, "VDC TYPE"},  // 23
    {1, 4, 0, "INTEGER PRECISION"},  // 24
    {1, 5, 0, "REAL PRECISION"},  // 25
    {1, 6, 0, "INDEX PRECISION"},  // 26
    {1, 7, 0, "COLOUR PRECISION"},  // 27
    {1, 8, 0, "COLOUR INDEX PRECISION"},  // 28
    {1, 9, 0, "MAXIMUM COLOUR INDEX"},  // 29
    {1, 10, 0, "COLOUR VALUE EXTENT"},  // 30
    {1, 11, 0, "METAFILE ELEMENT LIST"},  // 31
    {1, 12, 0, "METAFILE DEFAULTS REPLACEMENT"},  // 32
    {1, 13, 0, "FONT LIST"},  // 33
    {1, 14, 0, "CHARACTER SET LIST"},  // 34
    {1, 15, 0, "CHARACTER CODING ANNOUNCER"},  // 35
    {1, 16, 0, "NAME PRECISION"},  // 36
    {1, 17, 0, "MAXIMUM VDC EXTENT"},  // 37
    {1, 18, 0, "SEGMENT PRIORITY EXTENT"},  // 38
    {1, 19, 0, "COLOUR MODEL"},  // 39
    {1, 20, 0, "COLOUR CALIBRATION"},  // 40
    {1, 21, 0, "FONT PROPERTIES"},  // 41
    {1, 22, 0, "GLYPH MAPPING"},  // 42
    {1, 23, 0, "SYMBOL LIBRARY LIST"},  // 43
    {1, 24, 0, "PICTURE DIRECTORY"},  // 44
    {2, 1, 0, "SCALING MODE"},  // 45
    {2, 2, 0, "COLOUR SELECTION MODE"},  // 46
    {2, 3, 0, "LINE WIDTH SPECIFICATION MODE"},  // 47
    {2, 4, 0, "MARKER SIZE SPECIFICATION MODE"},  // 48
    {2, 5, 0, "EDGE WIDTH SPECIFICATION MODE"},  // 49
    {2, 6, 0, "VDC EXTENT"},  // 50
    {2, 7, 0, "BACKGROUND COLOUR"},  // 51
    {2, 8, 0, "DEVICE VIEWPORT"},  // 52
    {2, 9, 0, "DEVICE VIEWPORT SPECIFICATION MODE"},  // 53
    {2, 10, 0, "DEVICE VIEWPORT MAPPING"},  // 54
    {2, 11, 0, "LINE REPRESENTATION"},  // 55
    {2, 12, 0, "MARKER REPRESENTATION"},  // 56
    {2, 13, 0, "TEXT REPRESENTATION"},  // 57
    {2, 14, 0, "FILL REPRESENTATION"},  // 58
    {2, 15, 0, "EDGE REPRESENTATION"},  // 59
    {2, 16, 0, "INTERIOR STYLE SPECIFICATION MODE"},  // 60
    {2, 17, 0, "LINE AND EDGE TYPE DEFINITION"},  // 61
    {2, 18, 0, "HATCH STYLE DEFINITION"},  // 62
    {2, 19, 0, "GEOMETRIC PATTERN DEFINITION"},  // 63
    {2, 20, 0, "APPLICATION STRUCTURE DIRECTORY"},  // 64
    {3, 1, 0, "VDC INTEGER PRECISION"},  // 65
    {3, 2, 0, "VDC REAL PRECISION"},  // 66
    {3, 3, 0, "AUXILIARY COLOUR"},  // 67
    {3, 4, 0, "TRANSPARENCY"},  // 68
    {3, 5, 0, "CLIP RECTANGLE"},  // 69
    {3, 6, 0, "CLIP INDICATOR"},  // 70
    {3, 7, 0, "LINE CLIPPING MODE"},  // 71
    {3, 8, 0, "MARKER CLIPPING MODE"},  // 72
    {3, 9, 0, "EDGE CLIPPING MODE"},  // 73
    {3, 10, 0, "NEW REGION"},  // 74
    {3, 11, 0, "SAVE PRIMITIVE CONTEXT"},  // 75
    {3, 12, 0, "RESTORE PRIMITIVE CONTEXT"},  // 76
    {3, 17, 0, "PROTECTION REGION INDICATOR"},  // 77
    {3, 18, 0, "GENERALIZED TEXT PATH MODE"},  // 78
    {3, 19, 0, "MITRE LIMIT"},  // 79
    {3, 20, 0, "TRANSPARENT CELL COLOUR"},  // 80
    {4, 1, 0, "POLYLINE"},  // 81
    {4, 2, 0, "DISJOINT POLYLINE"},  // 82
    {4, 3, 0, "POLYMARKER"},  // 83
    {4, 4, 0, "TEXT"},  // 84
    {4, 5, 0, "RESTRICTED TEXT"},  // 85
    {4, 6, 0, "APPEND TEXT"},  // 86
    {4, 7, 0, "POLYGON"},  // 87
    {4, 8, 0, "POLYGON SET"},  // 88
    {4, 9, 0, "CELL ARRAY"},  // 89
    {4, 10, 0, "GENERALIZED DRAWING PRIMITIVE"},  // 90
    {4, 11, 0, "RECTANGLE"},  // 91
    {4, 12, 0, "CIRCLE"},  // 92
    {4, 13, 0, "CIRCULAR ARC POINT"},  // 93
    {4, 14, 0, "CIRCULAR ARC 3 POINT CLOSE"},  // 94
    {4, 15, 0, "CIRCULAR ARC CENTRE"},  // 95
    {4, 16, 0, "CIRCULAR ARC CENTRE CLOSE"},  // 96
    {4, 17, 0, "ELLIPSE"},  // 97
    {4, 18, 0, "ELLIPTICAL ARC"},  // 98
    {4, 19, 0, "ELLIPTICAL ARC CLOSE"},  // 99
    {4, 20, 0, "CIRCULAR ARC CENTRE REVERSED"},  // 100
    {4, 21, 0, "CONNECTING EDGE"},  // 101
    {4, 22, 0, "HYPERBOLIC ARC"},  // 102
    {4, 23, 0, "PARABOLIC ARC"},  // 103
    {4, 24, 0, "NON-UNIFORM B-SPLINE"},  // 104
    {4, 25, 0, "NON-UNIFORM RATIONAL B-SPLINE"},  // 105
    {4, 26, 0, "POLYBEZIER"},  // 106
    {4, 27, 0, "POLYSYMBOL"},  // 107
    {4, 28, 0, "BITONAL TILE"},  // 108
    {4, 29, 0, "TILE"},  // 109
    {5, 1, 0, "LINE BUNDLE INDEX"},  // 110
    {5, 2, 0, "LINE TYPE"},  // 111
    {5, 3, 0, "LINE WIDTH"},  // 112
    {5, 4, 0, "LINE COLOUR"},  // 113
    {5, 5, 0, "MARKER BUNDLE INDEX"},  // 114
    {5, 6, 0, "MARKER TYPE"},  // 115
    {5, 7, 0, "MARKER SIZE"},  // 116
    {5, 8, 0, "MARKER COLOUR"},  // 117
    {5, 9, 0, "TEXT BUNDLE INDEX"},  // 118
    {5, 10, 0, "TEXT FONT INDEX"},  // 119
    {5, 11, 0, "TEXT PRECISION"},  // 120
    {5, 12, 0, "CHARACTER EXPANSION FACTOR"},  // 121
    {5, 13, 0, "CHARACTER SPACING"},  // 122
    {5, 14, 0, "TEXT COLOUR"},  // 123
    {5, 15, 0, "CHARACTER HEIGHT"},  // 124
    {5, 16, 0, "CHARACTER ORIENTATION"},  // 125
    {5, 17, 0, "TEXT PATH"},  // 126
    {5, 18, 0, "TEXT ALIGNMENT"},  // 127
    {5, 19, 0, "CHARACTER SET INDEX"},  // 128
    {5, 20, 0, "ALTERNATE CHARACTER SET INDEX"},  // 129
    {5, 21, 0, "FILL BUNDLE INDEX"},  // 130
    {5, 22, 0, "INTERIOR STYLE"},  // 131
    {5, 23, 0, "FILL COLOUR"},  // 132
    {5, 24, 0, "HATCH INDEX"},  // 133
    {5, 25, 0, "PATTERN INDEX"},  // 134
    {5, 26, 0, "EDGE BUNDLE INDEX"},  // 135
    {5, 27, 0, "EDGE TYPE"},  // 136
    {5, 28, 0, "EDGE WIDTH"},  // 137
    {5, 29, 0, "EDGE COLOUR"},  // 138
    {5, 30, 0, "EDGE VISIBILITY"},  // 139
    {5, 31, 0, "FILL REFERENCE POINT"},  // 140
    {5, 32, 0, "PATTERN TABLE"},  // 141
    {5, 33, 0, "PATTERN SIZE"},  // 142
    {5, 34, 0, "COLOUR TABLE"},  // 143
    {5, 35, 0, "ASPECT SOURCE FLAGS"},  // 144
    {5, 36, 0, "PICK IDENTIFIER"},  // 145
    {5, 37, 0, "LINE CAP"},  // 146
    {5, 38, 0, "LINE JOIN"},  // 147
    {5, 39, 0, "LINE TYPE CONTINUATION"},  // 148
    {5, 40, 0, "LINE TYPE INITIAL OFFSET"},  // 149
    {5, 41, 0, "TEXT SCORE TYPE"},  // 150
    {5, 42, 0, "RESTRICTED TEXT TYPE"},  // 151
    {5, 43, 0, "INTERPOLATED INTERIOR"},  // 152
    {5, 44, 0, "EDGE CAP"},  // 153
    {5, 45, 0, "EDGE JOIN"},  // 154
    {5, 46, 0, "EDGE TYPE CONTINUATION"},  // 155
    {5, 47, 0, "EDGE TYPE INITIAL OFFSET"},  // 156
    {5, 48, 0, "SYMBOL LIBRARY INDEX"},  // 157
    {5, 49, 0, "SYMBOL COLOUR"},  // 158
    {5, 50, 0, "SYMBOL SIZE"},  // 159
    {5, 51, 0, "SYMBOL ORIENTATION"},  // 160
    {6, 1, 0, "ESCAPE"},  // 161
    {7, 1, 0, "MESSAGE"},  // 162
    {7, 2, 0, "APPLICATION DATA"},  // 163
    {8, 1, 0, "COPY SEGMENT"},  // 164
    {8, 2, 0, "INHERITANCE FILTER"},  // 165
    {8, 3, 0, "CLIP INHERITANCE"},  // 166
    {8, 4, 0, "SEGMENT TRANSFORMATION"},  // 167
    {8, 5, 0, "SEGMENT HIGHLIGHTING"},  // 168
    {8, 6, 0, "SEGMENT DISPLAY PRIORITY"},  // 169
    {8, 7, 0, "SEGMENT PICK PRIORITY"},  // 170
    {9, 1, 0, "APPLICATION STRUCTURE ATTRIBUTE"},  // 171
};

// Turns an element number into its row, or null when the number lies outside the table, so callers
// have to test the result before reading a name or id. Index 81 gives the POLYLINE row, while
// guCGMElemCount itself already gives null. The parameter is unsigned, so a negative number
// converted to it becomes very large and also ends in null. The pointer leads into the constant
// static table: it stays valid while the library is loaded and must not be freed. If
// guCGMElemCount exceeded the rows listed, the surplus rows would be zero-filled and carry a null
// name.
const SElem* pSGetCGMElement(DWORD index) { return index < guCGMElemCount ? &gaSCGMElems[index] : nullptr; }
