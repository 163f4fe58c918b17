// Figures against their graphics, the graphic files and the legend; symbols
// and multimedia objects against the module's entities.
#include "checks/check_shared.h"
#include "checks/check_steps.h"
#include "dataset/data_set.h"
#include "fundel/text_tests.h"
#include "input/graph.h"
#include "input/notations.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "module/mod.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"

// A name no graphic is registered under yields null and leaves the term as it was; the figure
// itself is not changed, only the term.
void CTagFigure::AddGraphicsByApsName(const std::wstring& apsName, CTagLegTerm& term) const {
  if (const std::set<CTagFigGraph*>* graphics = pvGetFigGraphsByApsName(apsName))
    for (CTagFigGraph* graphic : *graphics) term.msetpCFigGraphs.insert(graphic);
}

namespace pressel_check_figures {
// Goes from the entity name to its file and from the file to the graphic. Null means there is no
// run, no data set or no graphic of that file, so callers test it first. The pointer is not const
// because the checks set the graphic's type and its defect mark through it.
CGraph* pGraphicOfEntity(const CMod& module, const std::wstring& name) {
  CPubDataSet* set = module.pGetRun() != nullptr ? module.pGetRun()->pCGetDataSet() : nullptr;
  return set != nullptr ? set->pCFindGraphicNotConst(module.rsGetEntiFile(name)) : nullptr;
}

// Whether the run takes files of the extension as figures (or symbols); true without a run.
bool oHasGraphicExt(const CPubMainBase* run, const std::wstring& extension, bool figure) {
  return run == nullptr || run->oHasGraphicExt(extension, figure);
}

// Names a hotspot in messages by the best thing it has: its id, then its ApsID, then its place.
// The position counts from 1, so the third hotspot with neither is "<No. 3>".
std::wstring sHotspotLabel(const CTagHotspot& hotspot, std::size_t position) {
  if (!hotspot.rsGetId().empty()) return hotspot.rsGetId();
  if (!hotspot.msApsID.empty()) return L"ApsID=" + hotspot.msApsID;
  return L"<No. " + std::to_wstring(position) + L">";
}

// The walk begins at the element itself, so a figure gives itself back. Null means the element
// lies in no figure.
const CTagFigure* pFigureOf(const CTagElement* element) {
  for (const CTagElement* e = element; e != nullptr; e = e->pGetParentTagElement())
    if (e->eGetType() == eTagFigure) return static_cast<const CTagFigure*>(e);
  return nullptr;
}

// The length is compared first, so a text shorter than the prefix fails at once; an empty prefix
// fits every text.
bool oStartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && oCompEqualNoCase(text.substr(0, prefix.size()), prefix);
}

// The legend term the hotspot's name designates, or null.
const CTagLegTerm* pMatchLegTerm(const CTagFigure& figure, const std::wstring& apsName) {
  for (const std::unique_ptr<CTagFigure::SLegendItem>& item : figure.rvGetLegend()) {
    const CTagLegTerm* term = item->mpCTerm.get();
    if (term == nullptr) continue;
    // A term with gathered references is judged by the first of them alone, by its text or its
    // target; its own text counts only when it has none. CheckFigure must therefore have filled
    // mvpCHotspotRefs before this is called. The first fitting term in legend order wins.
    if (!term->mvpCHotspotRefs.empty()) {
      const CTagXREF* first = term->mvpCHotspotRefs.front();
      if (first->msText == apsName || first->msTarget == apsName) return term;
    } else if (term->mpCText != nullptr && term->mpCText->rsGetText() == apsName) {
      return term;
    }
  }
  return nullptr;
}

// Looser than pMatchLegTerm: the term's text need only begin with the name, in any case, so "a1"
// is similar to "A12". It never links anything; CheckFigure uses it to choose between a warning
// and an error.
bool oHasSimilarRefTerm(const CTagFigure& figure, const std::wstring& apsName) {
  for (const std::unique_ptr<CTagFigure::SLegendItem>& item : figure.rvGetLegend()) {
    const CTagLegTerm* term = item->mpCTerm.get();
    if (term != nullptr && term->mpCText != nullptr && term->oHasRefs() &&
        oStartsWithNoCase(term->mpCText->rsGetText(), apsName))
      return true;
  }
  return false;
}

// Decides which names get links between their places in the figure. "A1" qualifies by its first
// letter, "12" does not, and an empty name is refused before substr looks at it.
bool oIsLinkable(const std::wstring& apsName) {
  return (!apsName.empty() && oIsAlpha(apsName.substr(0, 1))) || apsName.rfind(L"$_$", 0) == 0;
}
}  // namespace pressel_check_figures

// A blank in the name does not end the check: the name is still looked up as it stands, so one
// name can draw both messages.
void CMod::CheckImgBoardno(const std::wstring& name, eTagType type) {
  CMessage& hub = rCGetMsgInst();
  if (name.find(L' ') != std::wstring::npos) hub.Write(MSG_ERROR, pressel_msg::kAttributeBoardnoContainsBlanks, name);
  if (mmapEntities.count(name) != 0) return;
  // The type only picks the wording; whatever is neither a symbol nor a multimedia object is
  // reported as a graphic.
  hub.Write(MSG_ERROR, type == eTagSymbol ? pressel_msg::kSymbolMissingEntities : type == eTagMediaObj ? pressel_msg::kMultimediaMissingEntities : pressel_msg::kGraphicMissingEntities, name);
}

void CMod::CheckMultimedias() { CheckMultimedias(pressel_checks::vModMultimedias(*this)); }

void CMod::CheckMultimedias(const std::vector<CTagMedia*>& media) {
  for (const CTagMedia* item : media)
    if (item != nullptr)
      for (const std::unique_ptr<CTagMediaObj>& object : item->rvGetObjects())
        CheckImgBoardno(object->rsGetICN(), object->eGetType());
}

void CMod::CheckSymbols() { CheckSymbols(pressel_checks::vModSymbols(*this)); }

void CMod::CheckSymbols(const std::vector<CTagSymbol*>& symbols) {
  using namespace pressel_check_figures;
  for (const CTagSymbol* symbol : symbols) {
    if (symbol == nullptr) continue;
    const std::wstring& name = symbol->rsGetICN();
    CheckImgBoardno(name, eTagSymbol);
    CGraph* graphic = pGraphicOfEntity(*this, name);
    // A name without a graphic has nothing more to test; CheckImgBoardno has already looked at the
    // name itself.
    if (graphic == nullptr) continue;
    graphic->SetGrfTypeSymbol();
    if (!oHasGraphicExt(mpRun, graphic->rsGetFileExt(), false)) {
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kSymbolGraphicInvalidFileType, name, graphic->rsGetFileExt());
      graphic->SetDefect();
    }
  }
}

void CMod::CheckFigures(bool notSchema1) { CheckFigures(pressel_checks::vModFigures(*this), notSchema1); }

void CMod::CheckFigures(const std::vector<CTagFigure*>& figures, bool notSchema1) {
  // Null entries are passed over but still counted, so the number in a figure's label stays its
  // place in the list.
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (figures[i] != nullptr) CheckFigure(*figures[i], static_cast<DWORD>(i), notSchema1);
}

// Compares both ways by ApsID: hotspots the module has and the file lacks are marked, those the
// file has and the module lacks are added. The map runs from ApsID to name. A name that differs
// under the same ApsID is not looked at here.
void CMod::CheckFigGraphHotspots(const std::wstring& label, CTagFigGraph& graphic,
                                 const std::map<std::wstring, std::wstring>& hotspots) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring& board = graphic.rsGetICN();
  const auto add = [&](const std::wstring& apsId, const std::wstring& apsName) {
    auto hotspot = std::make_unique<CTagHotspot>(this, apsId, apsName);
    // The id is copied before the move, because the local pointer is empty afterwards and the
    // corrections below still need it: one adds the element under the graphic, two set its
    // attributes.
    const std::wstring vxid = hotspot->rsGetVXId();
    graphic.AddHotspot(std::move(hotspot));
    AddCorrection(graphic.rsGetVXId(), eCorrAddPath, CTag::rsGet(CTag::eName(171), mpCFileHead), vxid);
    AddCorrection(vxid, eCorrAttr, CTag::rsGet(CTag::eName(172), mpCFileHead), apsId);
    AddCorrection(vxid, eCorrAttr, CTag::rsGet(CTag::eName(173), mpCFileHead), apsName);
  };
  // With no hotspot elements at all, everything is taken from the file under one message instead
  // of one for each hotspot.
  if (!hotspots.empty() && graphic.rvGetHotspots().empty()) {
    hub.Write(MSG_CORRECTION, pressel_msg::kFigureGraphicHotspotElementsCGM, label, board);
    for (const auto& [apsId, apsName] : hotspots) add(apsId, apsName);
    return;
  }
  const bool debug = mpRun != nullptr && mpRun->oIsDebug();
  DWORD missing = 0;
  for (const std::unique_ptr<CTagHotspot>& hotspot : graphic.rvGetHotspots()) {
    // Without an ApsID there is nothing to compare by, so such a hotspot is not counted as
    // missing.
    if (hotspot->msApsID.empty() || hotspots.count(hotspot->msApsID) != 0) continue;
    hotspot->mbNotInGraphic = true;
    ++missing;
    if (debug) hub.Write(MSG_WARN, pressel_msg::kFigureGraphicHotspotApsidApsnameNot, label, board, hotspot->msApsID + L"/" + hotspot->msApsName);
  }
  // Three missing hotspots give three warnings with their names in a debug run, otherwise this
  // single one with the number 3.
  if (!debug && missing > 0) hub.Write(MSG_WARN, pressel_msg::kFigureGraphicHotspotsMissingGraphic, label, board, std::to_wstring(missing));
  for (const auto& [apsId, apsName] : hotspots) {
    if (graphic.oHasHotspotWithApsID(apsId)) continue;
    hub.Write(MSG_CORRECTION, pressel_msg::kFigureGraphicHotspotApsidApsname, label, board, apsId + L"/" + apsName);
    add(apsId, apsName);
  }
}

// The steps build on each other: the legend's references are gathered first, because matching
// hotspots to terms reads them; the hotspots are then registered by name, which the legend check
// at the end looks up. The gathered references are appended without clearing, so a figure is meant
// to pass through here once.
void CMod::CheckFigure(CTagFigure& figure, DWORD index, bool notSchema1) {
  using namespace pressel_check_figures;
  CMessage& hub = rCGetMsgInst();
  const std::wstring label =
      figure.rsGetId().empty() ? L"<No. " + std::to_wstring(index + 1) + L">" : figure.rsGetId();
  if (figure.rsGetTitle().empty()) hub.Write(MSG_WARN, pressel_msg::kFigureNoTitle, label);

  const std::size_t sheets = figure.rvGetFigSheets().size();
  for (std::size_t j = 1; j <= sheets; ++j) {
    CTagSheet& sheet = *figure.rvGetFigSheets()[j - 1];
    // Total and number are compared as integers with the count of sheets and the place from 1.
    // Sheets numbered 1, 3, 3 have only the second changed, to 2. Each message is written before
    // its assignment because it quotes the sheet number as found.
    if (pressel::iWtoi(sheet.msTotal) != static_cast<int>(sheets)) {
      hub.Write(MSG_CORRECTION, pressel_msg::kFigureSheetNoWrongAttributeTotal, label, sheet.msSheetNo);
      sheet.msTotal = std::to_wstring(sheets);
      AddCorrection(sheet.rsGetVXId(), eCorrAttr, CTag::rsGet(CTag::eName(169), mpCFileHead), sheet.msTotal);
    }
    if (pressel::iWtoi(sheet.msSheetNo) != static_cast<int>(j)) {
      hub.Write(MSG_CORRECTION, pressel_msg::kFigureSheetDigitsNotAscending, label, sheet.msSheetNo);
      sheet.msSheetNo = std::to_wstring(j);
      AddCorrection(sheet.rsGetVXId(), eCorrAttr, CTag::rsGet(CTag::eName(168), mpCFileHead), sheet.msSheetNo);
    }
  }

  const auto chosenKind = [](const CTagXREF* x) {
    return x != nullptr && (x->meTargetType == eXREFHotspot || x->meTargetType == eXREFFigure);
  };
  for (const std::unique_ptr<CTagFigure::SLegendItem>& item : figure.rvGetLegend()) {
    CTagLegTerm* term = item->mpCTerm.get();
    if (term == nullptr) continue;
    if (term->mpCText != nullptr)
      for (CTagXREF* x : term->mpCText->rvGetXREFs())
        if (chosenKind(x)) term->mvpCHotspotRefs.push_back(x);
    if (item->mpCDef == nullptr || item->mpCDef->mpCText == nullptr) continue;
    // The definition only steps in when the term's text brought no reference. With none in the
    // term and two in the definition, the first is taken and the second is warned about.
    for (CTagXREF* x : item->mpCDef->mpCText->rvGetXREFs()) {
      if (!chosenKind(x)) continue;
      if (term->mvpCHotspotRefs.empty())
        term->mvpCHotspotRefs.push_back(x);
      else
        hub.Write(MSG_WARN, pressel_msg::kFigureLegendEntryContainsXREFs, label, pressel_checks::rsGetLegendText(term));
    }
  }

  // Stays true only if each graphic has at least one hotspot, counting those added from the file.
  bool allHave = true;
  std::set<std::wstring> boards;
  std::map<std::wstring, std::vector<CTagHotspot*>> sheetLists;
  for (const std::unique_ptr<CTagFigGraph>& item : figure.rvGetFigGraphs()) {
    CTagFigGraph& graphic = *item;
    const std::wstring& board = graphic.rsGetICN();
    CheckImgBoardno(board, graphic.eGetType());
    // A repeated graphic is only warned about; its file and hotspots are still checked like the
    // first one's.
    if (!boards.insert(board).second) hub.Write(MSG_WARN, pressel_msg::kFigureGraphicNotUnique, label, board);
    CGraph* file = pGraphicOfEntity(*this, board);
    if (file != nullptr) {
      file->SetGrfTypeFigure();
      if (!oHasGraphicExt(mpRun, file->rsGetFileExt(), true)) {
        // An object of a notation the module declares itself (a 3D model) is valid data that the
        // pages show as a placeholder.
        const auto entity = mmapEntities.find(board);
        // A name without an entity counts as not declared by the module and so gets the error.
        const bool own =
            entity != mmapEntities.end() && !pressel_input::oIsStandardNotation(entity->second->rsGetNotation());
        hub.Write(own ? MSG_WARN : MSG_ERROR, pressel_msg::kFigureGraphicInvalidFileType, label, board, file->rsGetFileExt());
        file->SetDefect();
      }
      if (file->oIsParsable() && file->oExists()) {
        if (!file->oIsDefect()) {
          // Stands in when the file yields no hotspot map: each hotspot of the module that has an
          // ApsID is then marked as not in the graphic.
          static const std::map<std::wstring, std::wstring> none;
          const std::map<std::wstring, std::wstring>* hotspots = pressel_checks::pGraphHotspots(*file);
          CheckFigGraphHotspots(label, graphic, hotspots != nullptr ? *hotspots : none);
        } else if (!graphic.rvGetHotspots().empty()) {
          // A defective file, including one marked so just above, cannot be compared; that matters
          // only if the module states hotspots for it.
          hub.Write(MSG_WARN, pressel_msg::kFigureGraphicGraphicEmptyDefect, label, board);
        }
      }
    }
    std::size_t position = 0;
    // Runs after CheckFigGraphHotspots so that the hotspots added there are matched to the legend
    // too.
    for (const std::unique_ptr<CTagHotspot>& spot : graphic.rvGetHotspots()) {
      ++position;
      CTagHotspot& hotspot = *spot;
      const std::wstring& apsName = hotspot.msApsName;
      if (apsName.empty()) {
        hub.Write(MSG_ERROR, pressel_msg::kFigureGraphicHotspotNoEmpty, label, board, sHotspotLabel(hotspot, position));
        continue;
      }
      // One callout may be shown at several places of a graphic: a name
      // that repeats is no fault.
      figure.AddHs2Map(apsName, &graphic);
      // Collects the places of one name over all graphics of the figure. The pointers are
      // borrowed; the graphics own the hotspots.
      if (oIsLinkable(apsName)) sheetLists[apsName].push_back(&hotspot);
      const CTagLegTerm* term = figure.pGetLegTermByApsName(apsName);
      if (term == nullptr && figure.oHasLegend()) term = pMatchLegTerm(figure, apsName);
      if (term != nullptr) {
        hotspot.mpCLegTerm = term;
        figure.AddAps2Term(apsName, term);
      } else if (figure.oHasLegend()) {
        // A figure without a legend gets no message here, since there is no term the name could
        // miss.
        hub.Write(oHasSimilarRefTerm(figure, apsName) ? MSG_WARN : MSG_ERROR,
                  oHasSimilarRefTerm(figure, apsName) ? pressel_msg::kFigureGraphicHotspotApsnameNo : pressel_msg::kFigureGraphicHotspotApsnameMissing, label, board, apsName);
      }
    }
    if (graphic.rvGetHotspots().empty()) allHave = false;
  }

  for (const auto& sheetList : sheetLists) {
    const std::wstring& apsName = sheetList.first;
    const std::vector<CTagHotspot*>& list = sheetList.second;
    if (list.size() < 2) continue;
    hub.Write(MSG_CORRECTION, pressel_msg::kHotspotAppearsDifferentPagesFigure, apsName);
    // A link needs an id to point at. A hotspot without one gets an id made of the figure's and
    // its own internal id and the name, entered in mmapIDs; an existing id is kept.
    const auto ensureId = [&](CTagHotspot* hotspot) {
      if (!hotspot->rsGetId().empty()) return;
      hotspot->SetId(figure.rsGetVXId() + L"_" + hotspot->rsGetVXId() + L"_" + apsName);
      mmapIDs[hotspot->rsGetId()] = hotspot;
    };
    for (std::size_t a = 0; a < list.size(); ++a) {
      // Each pair is visited once and linked in both directions. Three places give the pairs 0-1,
      // 0-2 and 1-2, so six links, two on each hotspot. The id of the side pointed at is ensured
      // before its link is made.
      for (std::size_t b = a + 1; b < list.size(); ++b) {
        CTagHotspot* e = list[a];
        CTagHotspot* d = list[b];
        ensureId(d);
        e->mvpPageXREFs.push_back(pAddCheckXREF(eXREFHotspot, d->rsGetId(), e, apsName));
        ensureId(e);
        d->mvpPageXREFs.push_back(pAddCheckXREF(eXREFHotspot, e->rsGetId(), d, apsName));
      }
    }
  }

  // If even one graphic has no hotspots, a term could fail only for that reason, so one warning
  // replaces the check of the whole legend.
  if (figure.oHasLegend() && !allHave) {
    hub.Write(MSG_WARN, pressel_msg::kFigureGraphicsNoHotspotsTerms, label);
    return;
  }
  for (const std::unique_ptr<CTagFigure::SLegendItem>& item : figure.rvGetLegend()) {
    CTagLegTerm* term = item->mpCTerm.get();
    if (term == nullptr) continue;
    const std::vector<CTagXREF*>& chosen = term->mvpCHotspotRefs;
    if (chosen.size() == 1) {
      const CTagXREF& x = *chosen.front();
      // States 1 and 2 are set by the reference checks together with a message of their own, so
      // the legend adds none.
      if (x.miCheckState == 1 || x.miCheckState == 2) continue;
      const CTagElement* target = pGetTagElementById(x.msRefId);
      if (x.meTargetType == eXREFHotspot) {
        if (target == nullptr) continue;
        if (target->eGetType() == eTagHotspot || target->eGetType() == eTagFigure) {
          const CTagFigure* owner = pFigureOf(target);
          // A legend may only point into its own figure. For a target that is a figure, the owner
          // is that figure itself; without an owner the message carries an empty id.
          if (owner != &figure) {
            hub.Write(MSG_ERROR, pressel_msg::kLegendEntryFigureRefersFigure, x.msTarget, label, owner != nullptr ? owner->rsGetId() : std::wstring());
          } else if (target->eGetType() == eTagHotspot) {
            if (CTagElement* parent = target->pGetParentTagElement()) term->msetpCFigGraphs.insert(parent);
          } else {
            // The reference names the figure, so its target text has to tell which hotspot is
            // meant, and thereby which graphics belong to the term.
            figure.AddGraphicsByApsName(x.msTarget, *term);
          }
        }
      } else {
        hub.Write(MSG_ERROR, pressel_msg::kXREFXrefidLegendTypeHotspot, x.msRefId);
        if (target != nullptr && target->eGetXREFType() == eXREFHotspot)
          if (CTagElement* parent = target->pGetParentTagElement()) term->msetpCFigGraphs.insert(parent);
      }
    } else if (chosen.size() >= 2 || notSchema1) {
      // Reached with two or more references, or with none when notSchema1 is set. The entry is
      // named by its text, else by its inner markup, else by the engine's word for empty, so the
      // message can still point at something.
      std::wstring text = pressel_checks::rsGetLegendText(term);
      if (text.empty()) text = pressel_checks::sGetLegendInnerXML(term);
      if (text.empty()) text = pressel_checks::sEngineText(pressel_msg::kEmpty);
      hub.Write(MSG_ERROR, pressel_msg::kFigureNoXREFLegendTERM, label, text);
    } else {
      // Without notSchema1 a term needs no reference: its plain text is taken as the hotspot name.
      const std::wstring& text = pressel_checks::rsGetLegendText(term);
      if (text.empty())
        hub.Write(MSG_WARN, pressel_msg::kFigureLegendEntryWithoutTERM, label);
      else if (figure.oHasHSWithApsName(text))
        figure.AddGraphicsByApsName(text, *term);
      else
        hub.Write(MSG_WARN, pressel_msg::kFigureLegendContainsInvalidApsname, label, text);
    }
  }
}

// The new reference is stored in mvpCXREFs and also returned; the caller keeps a further pointer
// and must not delete it. Only the parent link is set here, so the caller puts it in the parent's
// own list, as CheckFigure does with mvpPageXREFs.
CTagXREF* CMod::pAddCheckXREF(eXREFType type, const std::wstring& refId, CTagElement* parent,
                              const std::wstring& target) {
  auto* xref = new CTagXREF(this, type, refId);
  mvpCXREFs.push_back(xref);
  xref->SetParent(parent);
  xref->msTarget = target;
  return xref;
}
