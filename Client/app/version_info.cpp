// The version resource of the client program, shown by its About box.
#include "fundel/version_resource.h"

#ifndef ZERAN_FILE_VERSION
#define ZERAN_FILE_VERSION "1.0.0.0"
#endif

ZERAN_VERSION_RESOURCE("FileVersion=" ZERAN_FILE_VERSION "\n"
                       "Translation=0409 04b0\n"
                       "040904b0/FileDescription=ZERAN client\n"
                       "040904b0/LegalCopyright=Copyright (C) 2008-2026 ZERAN\n");
