// The version resource of the client program: the build's version.
#include "fundel/version_resource.h"
#include "zeran_build_version.h"

ZERAN_VERSION_RESOURCE("FileVersion=" ZERAN_FILE_VERSION "\n"
                       "Translation=0409 04b0\n"
                       "040904b0/FileDescription=ZERAN client\n"
                       "040904b0/ProductVersion=" ZERAN_VERSION_TEXT "\n"
                       "040904b0/LegalCopyright=Copyright (C) 2008-2026 ZERAN\n");
