// The plug-in's version resource.
#include "fundel/version_resource.h"

#ifndef ZERAN_FILE_VERSION
#define ZERAN_FILE_VERSION "1.0.0.0"
#endif

ZERAN_VERSION_RESOURCE("FileVersion=" ZERAN_FILE_VERSION "\n"
                       "Translation=0407 04e4\n"
                       "040704e4/FileDescription=QuillonFM FrameMaker plug-in\n"
                       "040704e4/LegalCopyright=Copyright (C) 2008-2026 ZERAN\n");
