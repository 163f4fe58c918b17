// The SVG conversion driver of the file object and the binary save.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "svg/optimizer_text.h"
#include "svg/svg_optimizer.h"

namespace metafold_svg_driver {

// The application structure an element's parent is, whose visibility the
// element has; null for every other parent.
const CStrctBegAppStr* pVisibilityOf(const CStructCGM* parent) {
  if (!parent || parent->eGetType() != eCGMBeginApplicationStructure) return nullptr;
  return dynamic_cast<const CStrctBegAppStr*>(parent);
}

}  // namespace metafold_svg_driver

bool CStructCGM::oIsVisible(const CStructCGM* element) {
  if (!element) return false;
  const CStrctBegAppStr* structure = metafold_svg_driver::pVisibilityOf(element->pCGetParent());
  return !structure || structure->oIsVisible();
}

void CFileCGM::SaveFile(const std::string& path, CStructCGM::eOutput output, std::string* text) {
  const std::wstring wide = sToWString(path);
  SaveFile(wide.c_str(), output, text);
}

void CFileCGM::SaveFile(CStructCGM::eOutput output, std::string* text) {
  if (text) return SaveFile(static_cast<const wchar_t*>(nullptr), output, text);
  const std::wstring target = sOutPath.empty() ? wsFileName : sToWString(sOutPath);
  SaveFile(target.c_str(), output, text);
}

void CFileCGM::LineConcatenation() {
  // Each element is looked at as a polyline once: the second of a pair is
  // the first of the next.
  const auto polyline = [](CStructCGM* element) {
    return element->eGetType() == eCGMPolyline ? dynamic_cast<CStrctPolyline*>(element) : nullptr;
  };
  CStrctPolyline* first = lstElements.empty() ? nullptr : polyline(lstElements.front());
  for (auto it = lstElements.begin(); it != lstElements.end();) {
    auto next = std::next(it);
    if (next == lstElements.end()) break;
    CStrctPolyline* second = polyline(*next);
    if (!first || !second || first->rvGetPoints().empty() || second->rvGetPoints().empty() ||
        first->rvGetPoints().back() != second->rvGetPoints().front() || !first->oJoinPoints(*second)) {
      ++it;
      first = second;
      continue;
    }
    first->SetNextStruct(second->pCGetNext());
    if (second->pCGetNext()) second->pCGetNext()->SetPrevStruct(first);
    delete second;
    lstElements.erase(next);
  }
}

void CFileCGM::TextConcatenation() {
  for (auto it = lstElements.begin(); it != lstElements.end();) {
    auto next = std::next(it);
    if (next == lstElements.end()) break;
    const eCGMElem type = (*it)->eGetType();
    auto* append = (*next)->eGetType() == eCGMAppendText ? dynamic_cast<CStrctAppText*>(*next) : nullptr;
    CStrctText* plain = type == eCGMText ? dynamic_cast<CStrctText*>(*it) : nullptr;
    CStrctResText* restricted = type == eCGMRestrictedText ? dynamic_cast<CStrctResText*>(*it) : nullptr;
    if (!append || (!plain && !restricted)) {
      ++it;
      continue;
    }
    if (plain) {
      plain->AppendText(append->rsGetText());
      plain->SetFinal(append->oIsFinal());
    } else {
      restricted->AppendText(append->rsGetText());
      restricted->SetFinal(append->oIsFinal());
    }
    (*it)->SetNextStruct(append->pCGetNext());
    if (append->pCGetNext()) append->pCGetNext()->SetPrevStruct(*it);
    delete append;
    lstElements.erase(next);
  }
}

std::vector<CStructCGM*> CFileCGM::vGetSvgStructsOrdered() const {
  if (vPictures.empty()) throw CVXExceptionA(metafold_msg::kCGMGraphicNoGraphicalContent, eLogError);
  std::vector<CStructCGM*> ordered;
  CStructCGM* element = lstElements.empty() ? nullptr : lstElements.front();
  for (; element && element->eGetType() != eCGMBeginPicture; element = element->pCGetNext())
    ordered.push_back(element);
  for (auto picture = vPictures.rbegin(); picture != vPictures.rend(); ++picture) {
    ordered.push_back(nullptr);
    CStructCGM* e = reinterpret_cast<CStructCGM*>(*picture);
    for (; e; e = e->pCGetNext()) {
      ordered.push_back(e);
      if (e->eGetType() == eCGMEndPicture) break;
    }
    if (!e) throw CVXExceptionA(metafold_msg::kMoreStructureLevelsOpenedThan, eLogError);
  }
  CStructCGM* last = lstElements.empty() ? nullptr : lstElements.back();
  CStructCGM* end = last;
  while (end && end->eGetType() != eCGMEndPicture) end = end->pCGetPrev();
  if (end)
    for (CStructCGM* e = end->pCGetNext(); e; e = e->pCGetNext()) ordered.push_back(e);
  return ordered;
}

CStructCGM* CFileCGM::pCGetMetaDefRepl() const {
  for (CStructCGM* e = lstElements.empty() ? nullptr : lstElements.front(); e; e = e->pCGetNext()) {
    if (e->eGetType() == eCGMBeginPicture) break;
    if (e->eGetType() == eCGMMetafileDefaultsReplacement) return e;
  }
  return nullptr;
}

void CFileCGM::WriteCgmStruct2Svg(CStructCGM* element, FILE* file, std::string* text) {
  const std::string svg = element->sConvertSVG();
  if (svg.empty() || !CStructCGM::oIsVisible(element)) return;
  if (text) {
    text->append(svg);
  } else if (file && std::fwrite(svg.data(), 1, svg.size(), file) != svg.size()) {
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
  }
}

namespace metafold_svg_driver {

constexpr std::size_t kManyEntries = 32000;

// CStructCGM::oIsVisible over the elements in writing order, where runs of
// elements share a parent: the parent's structure is looked up once a run,
// its visibility each time.
class CVisibility {
 public:
  bool oIsVisible(const CStructCGM* element) {
    const CStructCGM* parent = element->pCGetParent();
    if (parent != mpParent) {
      mpParent = parent;
      mpStructure = pVisibilityOf(parent);
    }
    return !mpStructure || mpStructure->oIsVisible();
  }

 private:
  const CStructCGM* mpParent = nullptr;
  const CStrctBegAppStr* mpStructure = nullptr;
};

// round((ratio - 1) * 100) as a signed percentage; -100 shows as -99.
std::string sPercent(double ratio) {
  long long value = std::llround((ratio - 1) * 100);
  if (value == -100) value = -99;
  return std::to_string(value);
}

}  // namespace metafold_svg_driver

void CFileCGM::SaveFile(const wchar_t* path, CStructCGM::eOutput output, std::string* text) {
  dbgLog("Stage 'Prepare Convertion to SVG...'");
  if (text && output != CStructCGM::eOutSaveSvg) throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
  std::string narrowPath;
  FILE* file = nullptr;
  if (!text) {
    if (!path) throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
    narrowPath = sToString(path);
    CreatePathForFile(narrowPath);
    file = std::fopen(narrowPath.c_str(), "wb");
    if (!file) throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
    if (output & CStructCGM::eOutSaveBinary) {
      for (const CStructCGM* element : lstElements) element->Out(file);
      const bool failed = std::ferror(file) != 0;
      if (std::fclose(file) != 0 || failed) {
        std::remove(narrowPath.c_str());
        throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
      }
      return;
    }
  }
  if (!(output & CStructCGM::eOutSaveSvg)) {
    if (file) std::fclose(file);
    return;
  }
  const std::size_t textStart = text ? text->size() : 0;
  std::size_t entries = 0;
  // A file to optimise is written once, from the text the optimiser merged.
  const bool optimise = file && oSvgOptimizer();
  std::string buffered;
  // Binary drawings come to about four times their size as SVG text; room
  // that stays unused is not touched.
  if (optimise) buffered.reserve(std::min<std::size_t>(uBufferBytes * 4, std::size_t{1} << 26));
  std::string* sink = optimise ? &buffered : text;
  // The paths written in the conversion's plain form, which the optimiser
  // then takes as they stand.
  std::vector<CSvgOptimizer::SWrittenPath> writtenPaths;
  try {
    SGlobalParams& state = globalParams;
    const DWORD background = state.uBackgroundColor;
    const int isoDepth = state.iIsoStructDepth;
    const std::vector<std::string> descriptions = state.vsMfDescriptions;
    const std::map<std::string, int> escapes = state.mpEscapeTexts;
    std::set<std::string>* messages = state.pMessages;
    const std::string* fileName = state.psFileName;
    state.NormaliseVdcExtent();
    const SPoint extent[2] = {state.aSVdcExtent[0], state.aSVdcExtent[1]};
    state.SetDefaults(extent, state.SVdc.oVdcReal, false);
    state.uBackgroundColor = background;
    state.iIsoStructDepth = isoDepth;
    state.vsMfDescriptions = descriptions;
    state.mpEscapeTexts = escapes;
    state.pMessages = messages;
    state.psFileName = fileName;
    state.pCFileCGM = this;
    // An extent without width cannot be scaled.
    const double width = std::fabs(state.aSVdcExtent[0].x - state.aSVdcExtent[1].x);
    if (!(width > 0)) ThrowCgm(metafold_msg::kGraphicCannotParsed, "VDCEXT width = 0");
    state.dScale = static_cast<double>(state.uCanvasWidth) / width;

    dbgLog("Stage 'Line and Text Concatenation...'");
    LineConcatenation();
    TextConcatenation();
    dbgLog("Stage 'CGM Layer Ordering...'");
    const std::vector<CStructCGM*> ordered = vGetSvgStructsOrdered();
    entries = ordered.size();
    CStructCGM* defaults = pCGetMetaDefRepl();
    dbgLog("Stage 'Writing SVG Elements...'");
    metafold_svg_driver::CVisibility visibility;
    for (CStructCGM* element : ordered) {
      if (element) {
        if (oDebugMode) dbgLog(" - Processing Element Type: " + sGetKeyword(element->eGetType()));
        if (optimise) {
          // The paths the element did not note are found in what it wrote.
          const std::size_t before = buffered.size(), noted = writtenPaths.size();
          element->AppendSVG(buffered, &writtenPaths);
          if (!visibility.oIsVisible(element)) {
            buffered.resize(before);
            writtenPaths.resize(noted);
          } else if (writtenPaths.size() == noted && buffered.size() > before) {
            metafold_svg_text_merge::RecordWrittenPaths(buffered, before, writtenPaths);
          }
        } else {
          WriteCgmStruct2Svg(element, file, sink);
        }
        continue;
      }
      dbgLog(" - Setting New Defaults for new Picture/Layer");
      state.SetDefaults(nullptr, state.SVdc.oVdcReal, true);
      if (defaults) defaults->sConvertSVG();
    }
    if (file && std::ferror(file)) throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
  } catch (...) {
    if (text) text->resize(textStart);
    if (file) {
      std::fclose(file);
      std::remove(narrowPath.c_str());
    }
    throw;
  }
  if (entries > metafold_svg_driver::kManyEntries)
    AddCgmMessage(globalParams, metafold_msg::kCautionCGMGraphicContainsStructure, std::to_string(entries).c_str());
  if (!file) return;
  if (!optimise) {
    if (std::fclose(file) != 0) {
      std::remove(narrowPath.c_str());
      throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
    }
    return;
  }
  dbgLog("Stage 'Optimising SVG Structure...'");
  CSvgOptimizer optimizer(std::move(buffered), std::move(writtenPaths));
  optimizer.Optimize();
  if (optimizer.oIsOptimized()) optimizer.Save();
  const std::string& svg = optimizer.rsGetSvg();
  const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
  if (std::fclose(file) != 0 || !written) {
    std::remove(narrowPath.c_str());
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, sFileName, eLogError);
  }
  if (!optimizer.oIsOptimized()) {
    if (entries > metafold_svg_driver::kManyEntries) AddCgmMessage(globalParams, metafold_msg::kGeneratedSVGGraphicNotOptimised);
    return;
  }
  if (entries <= metafold_svg_driver::kManyEntries) return;
  const std::string figures = sGetErrorTextA(eGetBasicLanguage(), fundel_msg::kFileSize) + " " +
                              metafold_svg_driver::sPercent(optimizer.dCompressionFileSize()) + "% / " +
                              sGetErrorTextA(eGetBasicLanguage(), fundel_msg::kElementCount) + " " +
                              metafold_svg_driver::sPercent(optimizer.dCompressionElemCnt()) + "%";
  AddCgmMessage(globalParams, optimizer.oIsLossless() ? metafold_msg::kGeneratedSVGGraphicOptimisedLossless : metafold_msg::kGeneratedSVGGraphicOptimisedLossy, figures.c_str());
}
