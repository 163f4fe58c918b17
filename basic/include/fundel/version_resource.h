// The version resource of a binary of the system: one record in the ELF
// section ".zeran_version", written once per binary with
// ZERAN_VERSION_RESOURCE in one of its sources and read back by the
// functions of fundel/versions.h.
//
// The record is text: the line "ZERAN-VERSION 1", then "key=value" lines
// (UTF-8): "FileVersion=a.b.c.d", "Translation=LLLL CCCC" (hexadecimal
// language and code page, one line per translation), and per translation
// "LLLLCCCC/FileDescription=..." and "LLLLCCCC/LegalCopyright=...".
#pragma once

#define ZERAN_VERSION_RESOURCE(lines)                                                          \
  extern "C" __attribute__((section(".zeran_version"), used, visibility("hidden"))) const char \
      gZeranVersionResource[] = "ZERAN-VERSION 1\n" lines
