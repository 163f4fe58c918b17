// Process-wide objects of the library, built at load in this order.
#include "metafold/catalogue.h"

const std::string gsEmptyFileName;
const std::vector<SPoint> gvEmptyPoints;
CCritSectObj gCritSectCGM;

const std::map<int, DWORD> gmpDefaultColorTable = {
    {0, 0x000000},  // black
    {1, 0xFFFFFF},  // white
    {2, 0x0000FF},  // red
    {3, 0x00FF00},  // green
    {4, 0xFF0000},  // blue
    {5, 0x00FFFF},  // yellow
    {6, 0xFF00FF},  // magenta
    {7, 0xFFFF00},  // cyan
};
