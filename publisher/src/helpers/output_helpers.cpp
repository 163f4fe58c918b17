#include "helpers/output_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "helpers/not_built.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "tags/tag_applic.h"
#include "tags/tag_figure.h"
#include "win/utf8.h"
#include "xml/doctype.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_helpers {
std::array<DWORD, 13> vModStatCounts(const CMod& module) {
  const auto count = [](std::size_t n) { return static_cast<DWORD>(n); };
  DWORD csns = 0;
  if (const auto* catalogue = dynamic_cast<const CModIPC*>(&module)) csns = count(catalogue->rvGetCSNs().size());
  const CTagApplic* applic = module.pGetApplic();
  return {applic != nullptr ? count(applic->rvGetModels().size()) : 0,
          count(module.rvpGetInlineApplics().size()),
          count(module.rvGetTables().size()),
          count(module.rvGetFigures().size()),
          count(module.uCntGraphics()),
          count(module.uCntHotspots()),
          count(module.rvGetSymbols().size()),
          count(module.rvGetMultimedias().size()),
          count(module.rvGetXREFs().size()),
          count(module.rvGetRexDMs().size()),
          count(module.rvGetCSNRefs().size()),
          count(module.rvGetTRRefs().size()),
          csns};
}
void GetGraphHotspotCounts(const CGraph& graphic, DWORD& hotspots, DWORD& layers) {
  hotspots = layers = 0;
  const auto* withHotspots = graphic.oIsParsable() ? dynamic_cast<const CGraphHotspots*>(&graphic) : nullptr;
  if (withHotspots == nullptr) return;
  hotspots = static_cast<DWORD>(withHotspots->rvGetHotspots().size());
  layers = withHotspots->uGetLayerCnt();
}
}  // namespace pressel_helpers

namespace pressel_annot {
const wchar_t* const kXhtmlNamespace = L"http://www.w3.org/1999/xhtml";

void WriteTextFile(const std::string& path, const std::string& text) {
  const std::string nativePath = sUtf16ToUtf8(sToWString(path));
  std::FILE* file = std::fopen(nativePath.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fclose(file) == 0 && ok;
  }
  if (ok) {
    rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kStatisticsFileSuccessfullyCreated, path);
  } else {
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, path);
  }
}

// Appends ";" and the value to a statistics line.
void AddField(std::string& line, const std::string& value) {
  line += ';';
  line += value;
}

// Splits at the last "/"; without one the whole text is both parts.
void SplitAtLastSlash(const std::wstring& text, std::wstring& before, std::wstring& after) {
  const std::size_t slash = text.rfind(L'/');
  if (slash == std::wstring::npos) {
    before = after = text;
  } else {
    before = text.substr(0, slash);
    after = text.substr(slash + 1);
  }
}
}  // namespace pressel_annot

void WriteStatistics(const std::string& jobFolder, const CPubDataSet* dataSet) {
  using namespace pressel_annot;
  std::string modules = "No;File;Size;ModType;Entities;ApplicModels;InlineApplics;Tables;Figures;Graphics;Hotspots;"
                        "Symbols;Multimedias;XREFs;RefDMs;CSNRefs;TechRepRefs;CSNs;Corrections\r\n";
  std::vector<const CMod*> mods;
  if (dataSet != nullptr)
    for (const CMod* module : dataSet->rvGetMods())
      if (module != nullptr && module->pGetFileHead() != nullptr) mods.push_back(module);
  std::sort(mods.begin(), mods.end(), [](const CMod* a, const CMod* b) {
    return a->pGetFileHead()->rsGetFile() < b->pGetFileHead()->rsGetFile();
  });
  DWORD number = 0;
  for (const CMod* module : mods) {
    const CFileHead& head = *module->pGetFileHead();
    modules += std::to_string(++number);
    AddField(modules, sToString(head.rsGetFile()));
    AddField(modules, std::to_string(iGetFileSize(head.rsGetFileComplete())));
    AddField(modules, sToString(sToLower(head.rsGetModType())));
    AddField(modules, std::to_string(module->rvsGetEntities().size()));
    for (DWORD count : pressel_helpers::vModStatCounts(*module)) AddField(modules, std::to_string(count));
    AddField(modules, std::to_string(module->rvGetCorrections().size()));
    modules += "\r\n";
  }
  WriteTextFile(jobFolder + "/Log.Stats.Mod.csv", modules);
  std::string graphics = "No;File;Size;Ext;Width;Height;Hotspots;Layers;Defect\r\n";
  std::vector<const CGraph*> graphs;
  if (dataSet != nullptr)
    for (const CGraph* graphic : dataSet->rvGetGraphs())
      if (graphic != nullptr) graphs.push_back(graphic);
  std::sort(graphs.begin(), graphs.end(),
            [](const CGraph* a, const CGraph* b) { return a->rsGetFile() < b->rsGetFile(); });
  number = 0;
  for (const CGraph* graphic : graphs) {
    DWORD hotspots = 0, layers = 0;
    if (graphic->oIsParsable()) pressel_helpers::GetGraphHotspotCounts(*graphic, hotspots, layers);
    graphics += std::to_string(++number);
    AddField(graphics, sToString(graphic->rsGetFile()));
    AddField(graphics, std::to_string(graphic->oExists() ? iGetFileSize(graphic->rsGetFileComplete()) : 0));
    AddField(graphics, sToString(sToLower(graphic->rsGetFileExt())));
    AddField(graphics, sGetStrDblA(graphic->dGetSizeX(), "%.2lf"));
    AddField(graphics, sGetStrDblA(graphic->dGetSizeY(), "%.2lf"));
    AddField(graphics, std::to_string(hotspots));
    AddField(graphics, std::to_string(layers));
    AddField(graphics, graphic->oIsDefect() ? "yes" : "-");
    graphics += "\r\n";
  }
  WriteTextFile(jobFolder + "/Log.Stats.Grf.csv", graphics);
}

void AppendCsvField(std::string& out, std::wstring_view text) {
  if (text.empty()) return;
  // Room for the quotes and every unit doubled; the ASCII units go straight in.
  const std::size_t at = out.size();
  out.resize(at + 2 * text.size() + 2);
  char* p = out.data() + at;
  *p++ = '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (static_cast<std::uint32_t>(c) >= 0x80u) {
      // From the first unit above ASCII on, the rest goes through the codec.
      out.resize(static_cast<std::size_t>(p - out.data()));
      std::wstring doubled;
      doubled.reserve(text.size() - i + 2);
      for (const wchar_t d : text.substr(i)) {
        doubled += d;
        if (d == L'"') doubled += d;
      }
      out += sEncodeUTF8(doubled);
      out += '"';
      return;
    }
    *p++ = static_cast<char>(c);
    if (c == L'"') *p++ = '"';
  }
  *p++ = '"';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string sCsvField(const std::wstring& text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

void AppendNarrow(std::string& out, std::wstring_view text) {
  const std::size_t at = out.size();
  out.resize(at + text.size());
  char* p = out.data() + at;
  for (const wchar_t c : text) *p++ = static_cast<std::uint32_t>(c) < 256u ? static_cast<char>(c) : '?';
}

void AppendLatin1Refs(std::string& out, std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<std::uint32_t>(text[i]);
    if (code < 256u) {
      out += static_cast<char>(code);
      continue;
    }
    if (code >= 0xD800u && code <= 0xDBFFu && i + 1 < text.size() && static_cast<std::uint32_t>(text[i + 1]) >= 0xDC00u &&
        static_cast<std::uint32_t>(text[i + 1]) <= 0xDFFFu) {
      code = 0x10000u + ((code - 0xD800u) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00u);
      ++i;
    } else if (code >= 0xD800u && code <= 0xDFFFu) {
      code = 0xFFFDu;
    }
    char reference[16];
    out.append(reference, static_cast<std::size_t>(std::snprintf(reference, sizeof reference, "&#x%X;", code)));
  }
}

int uGetApplModelDBNum(unsigned long model) {
  switch (model) {
    case 1: return 1;
    case 2: return 2;
    case 16: return 3;
    case 32: return 4;
    case 256: return 5;
    case 512: return 6;
    default: return 0;
  }
}

void SetMultipleErrorMessages(CXmlDocument& document) { document.SetMultipleErrorMessages(true); }

std::wstring sGetXsltPolyfillURL(const std::wstring& styleSheet) {
  using namespace pressel_annot;
  const std::wstring url = sFileToURL(sNormalizeFilePath(styleSheet));
  std::wstring folder, name, parent, last;
  SplitAtLastSlash(url, folder, name);
  SplitAtLastSlash(folder, parent, last);
  return parent + L"/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/" + name;
}

std::wstring sGetXsltPolyfillScript(const std::wstring& styleSheet) {
  return L"<script src=\"" + sGetXsltPolyfillURL(styleSheet) + L"\" xmlns=\"" + pressel_annot::kXhtmlNamespace +
         L"\"></script>\r\n";
}

void InsertXsltPolyfillScript(std::wstring& text, std::size_t start, const std::wstring& styleSheet) {
  const std::size_t open = text.find(L'<', start);
  const std::size_t close = text.find(L'>', open == std::wstring::npos ? 0 : open);
  std::size_t point = close == std::wstring::npos ? 0 : close + 1;
  if (point + 1 < text.size() && text[point] == L'\r') ++point;
  if (point + 1 < text.size() && text[point] == L'\n') ++point;
  text.insert(point, sGetXsltPolyfillScript(styleSheet));
}

void AddXsltPolyfillScript(CXmlDocument& document, const std::wstring& styleSheet) {
  CXmlNode root = document.documentElement();
  CXmlNode script = document.createElement(L"script");
  script.SetAttribute(L"src", sGetXsltPolyfillURL(styleSheet));
  script.SetAttribute(L"xmlns", pressel_annot::kXhtmlNamespace);
  CXmlNode first = root.firstChild();
  while (first && first.eType() != eXmlElement) first = first.nextSibling();
  if (first) {
    root.insertBefore(script, first);
  } else {
    root.appendChild(script);
  }
  root.insertBefore(document.createTextNode(L"\r\n\t"), script.nextSibling());
}

void RemoveDocTypeDecls(CXmlDocument& document) {
  const CXmlDocType docType = CXmlDocType::FromDocument(document);
  if (!docType || (docType.vEntities().empty() && docType.vNotations().empty())) return;
  CXmlDocument copy = CXmlDocument::create();
  copy.SetAsync(false);
  copy.SetValidateOnParse(false);
  copy.SetResolveExternals(false);
  copy.SetProhibitDTD(false);
  const CXmlNode root = document.documentElement();
  if (!copy.loadXML(L"<?xml version='1.0'?>" + (root ? root.sXml() : std::wstring()))) return;
  document = copy;
}
