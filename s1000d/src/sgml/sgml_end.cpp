// The SGML event reader: end tags and character data.
#include "front/message_ids.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "sgml/sgml_reader.h"

namespace {

// Closes elements and sends character data to the field that is being read. endElement pops the
// stacks, lets oEndRules move finished work records into the result lists, and then gives a title
// to the parent's target. data and sdata convert their text and pass it to AppendData, which picks
// the destination from the open element names and miTextMode. The end rules test and reset that
// same mode, so both halves must agree on its values. Once mpCReaderError is set, these handlers
// ignore further events.
void CrToBlank(std::string& text) { FindRepl(text, '\r', ' '); }

bool oInListNoCase(const std::vector<std::string>& list, const std::string& name) {
  const std::string upper = sToUpper(name);
  for (const std::string& entry : list)
    if (sToUpper(entry) == upper) return true;
  return false;
}

}  // namespace

void CQuirevoReadXML::endElement(const EndElementEvent&) {
  if (mpCReaderError) return;  // halted
  const std::size_t depth = mvsElements.size();
  if (depth == 0) return;
  // The names are taken before the pop, because the rules also look at the parent and grandparent;
  // all are in upper case for the comparisons.
  const std::string name = sToUpper(mvsElements[depth - 1]);
  const std::string parent = depth >= 2 ? sToUpper(mvsElements[depth - 2]) : "";
  const std::string grandParent = depth >= 3 ? sToUpper(mvsElements[depth - 3]) : "";
  mvsElements.pop_back();
  // Outside a module only the count of open elements is kept, and no rule runs.
  if (!mbIsDModule) {
    --miOpenElements;
    return;
  }
  // This pop must come before parentId is read, so that the top is the entry below the closed
  // element.
  if (!mvsIdStack.empty()) mvsIdStack.pop_back();
  oEndRules(name, parent, grandParent);

  const std::string parentId = mvsIdStack.empty() ? "" : mvsIdStack.back();
  if ((name == "TITLE" || name == "NOMEN") && !parentId.empty()) {
    auto target = mmTargets.find(parentId);
    if (name == "NOMEN" && oIsSupplyKind(parent)) {
      if (target != mmTargets.end()) target->second.msTitle = msSupplyText;
      msSupplyText.clear();
    } else if (name == "TITLE" && parent != "FIGURE" && parent != "HOTSPOT" && target != mmTargets.end()) {
      // Only a TITLE collects the title text; a NOMEN elsewhere leaves the title.
      target->second.msTitle = msTitleText;
    }
    // Leaving the mode does not stop the other supply texts, since oSupplyData files them by
    // element name.
    miTextMode = 0;
  }
  --miOpenElements;
}

// The first matching rule wins and returns true, so the order matters: the mode and DMC rules come
// before those for particular elements. endElement does not use the result.
bool CQuirevoReadXML::oEndRules(const std::string& name, const std::string& parent,
                                const std::string& grandParent) {
  // The next end tag of whatever name closes these two texts.
  if (miTextMode == 1 || miTextMode == 2) {
    CrToBlank(miTextMode == 1 ? msTechName : msInfoName);
    miTextMode = 0;
    return true;
  }
  if (name == "AVEE" || name == "AGE") {
    if (miDmcMode == 5) {
      // An empty target is stored only for the first reference to a module. References without
      // target and then with F1 give both entries; in the reverse order only F1 is kept.
      auto entry = mmRefdm.find(msRefDmc);
      if (entry == mmRefdm.end())
        mmRefdm[msRefDmc].insert(msRefTarget);
      else if (!msRefTarget.empty())
        entry->second.insert(msRefTarget);
      msRefTarget.clear();
    }
    if (miDmcMode == 5 || miDmcMode == 11) miDmcMode = miPartIndex = 0;
    return true;
  }
  if (miDmcMode == 11 || miDmcMode == 5) {
    TrimBlanks(msPart);
    // These parts join the next one directly. For example, ABC as part 3 adds "ABC-", while as
    // part 4 it adds "ABC".
    const bool noSeparator = miPartIndex == 4 || miPartIndex == 7 || miPartIndex == 9 || miPartIndex == 11 ||
                             miPartIndex < 1 || miPartIndex > 15;
    const char* separator = noSeparator ? "" : "-";
    if (miDmcMode == 11) {
      if (msPart.empty()) {
        // The error is only kept here, and the first one wins; ThrowReaderError throws it after
        // the parser has returned.
        if (!mpCReaderError) mpCReaderError = std::make_unique<CVXExceptionA>(tessaly_msg::kParserErrorDMCNotValid, nullptr, nullptr, nullptr,
                                                                              nullptr, eLogError);
        if (mpCGenerator) mpCGenerator->halt();
        return true;
      }
      msDmc += msPart + separator;
      mvsDmcParts.push_back(msPart);
    } else {
      msRefDmc += msPart + separator;
    }
    return true;
  }
  if (name == "ORIG" || name == "RFU") {
    TrimBlanks(name == "ORIG" ? msOrig : msRfu);
    miTextMode = 0;
    return true;
  }
  if (meModType == eModAfi && miTextMode == 10 && name == "FDESC") {
    msFaultDesc = msTitleText;
    miTextMode = 0;
    return true;
  }
  if (name == "CSNREF" && oIsSupplyKind(parent)) {
    EndCsnRef();
    return true;
  }
  if (oIsSupplyKind(name)) {
    EndSupply();
    return true;
  }
  if (name == "FOLDOUT") {
    mFoldout.moFigureAndTable = mbFigInFoldout && mbTableInFoldout;
    mvFoldouts.push_back(mFoldout);
    return true;
  }
  if (name == "TITLE" && miTextMode == 7) {
    CrToBlank(mFigure.msTitle);
    miTextMode = 0;
    return true;
  }
  if (name == "FIGURE") {
    // The figure title reaches its target here, because endElement leaves out a TITLE inside a
    // FIGURE. The index operator creates the target if there is none yet.
    if (!mFigure.msId.empty()) mmTargets[mFigure.msId].msTitle = mFigure.msTitle;
    mvFigures.push_back(mFigure);
    return true;
  }
  if (name == "TERM" && miTextMode == 8) {
    CrToBlank(mFigure.msLegendTerm);
    mFigure.mvsLegendTerms.push_back(mFigure.msLegendTerm);
    miTextMode = 0;
    return true;
  }
  if (name == "DEF" && miTextMode == 9) {
    CrToBlank(mFigure.msLegendDef);
    mFigure.mvsDefs.push_back(mFigure.msLegendDef);
    miTextMode = 0;
    return true;
  }
  if (miPartIndex == 16) {
    if (name == "ISN") {
      // Definitions that found no element are dropped, so that StartIsn can queue a full set for
      // the next ISN without duplicates.
      mvpPendingIsnDefs.clear();
      mCsnRow.mvIsnFields.push_back(mmIsnFields);
      mmIsnFields.clear();
      miPartIndex = 0;
      // With -1, AppendData stops adding to ISN fields and EndIsnField does nothing.
      miFieldIndex = -1;
    } else {
      EndIsnField(name);
    }
    return true;
  }
  if (name == "CSN" && miTextMode == 12) {
    mvCsnRows.push_back(mCsnRow);
    // A fresh row keeps the fields of this CSN out of the next one.
    mCsnRow = SCsnRow{};
    miTextMode = 0;
    return true;
  }
  if (name == "XREF" && miTextMode == 6) {
    if (miSavedTextMode == 8) {
      miTextMode = parent == "TERM" || grandParent == "TERM" ? 8 : 0;
    } else if (miSavedTextMode == 9 && (parent == "DEF" || grandParent == "DEF")) {
      // In mode 6 the text went to mXref alone, so it is added here to keep the definition
      // complete; mode 9 then collects the text after the reference.
      mFigure.msLegendDef += mXref.msText;
      miTextMode = 9;
    } else {
      miTextMode = 0;
    }
    mvXrefs.push_back(mXref);
    return true;
  }
  if (name == "QA") {
    miTextMode = 0;
    return true;
  }
  return false;
}

void CQuirevoReadXML::data(const DataEvent& event) {
  if (!mbIsDModule || mpCReaderError) return;
  AppendData(sConvertA(event.data));
}

void CQuirevoReadXML::sdata(const SdataEvent& event) {
  if (!mbIsDModule || mpCReaderError) return;
  // The event carries only the entity name, so the reference is rebuilt with ampersand and
  // semicolon for ReplaceCharSGML.
  std::string text = "&" + sConvertA(event.entityName) + ";";
  ReplaceCharSGML(text, true);
  AppendData(text);
}

// Text is appended rather than assigned, since the parser may deliver one element's text in
// several events. Modes 1, 2 and 10 stand outside the switch, so they collect even when the text
// is also a DMC part or supply data.
void CQuirevoReadXML::AppendData(const std::string& text) {
  if (miTextMode == 1) msTechName += text;
  if (miTextMode == 2) msInfoName += text;
  const std::size_t depth = mvsElements.size();
  const std::string element = depth >= 1 ? sToUpper(mvsElements[depth - 1]) : "";
  const std::string parent = depth >= 2 ? sToUpper(mvsElements[depth - 2]) : "";
  const std::string grandParent = depth >= 3 ? sToUpper(mvsElements[depth - 3]) : "";
  if (parent == "AVEE" || parent == "AGE") {
    const std::string trimmed = sTrimBlanks(text);
    msPart += trimmed;
    if (miDmcMode == 11) {
      // An element named in both lists adds its text to both selections, without a separator.
      if (oInListNoCase(mvsSelList1, element)) msDmcPartsSel1 += trimmed;
      if (oInListNoCase(mvsSelList2, element)) msDmcPartsSel2 += trimmed;
    }
  } else if (!oSupplyData(element, parent, grandParent, text)) {
    switch (miTextMode) {
      case 3: msOrig += text; break;
      case 4: msRfu += text; break;
      case 7: mFigure.msTitle += text; break;
      case 8: mFigure.msLegendTerm += text; break;
      case 9: mFigure.msLegendDef += text; break;
      case 12:
        // Mode 12 serves the CSN and its ISNs: part index 16 sends the text to the current ISN's
        // map, where -1 means that no field matched and the text is dropped.
        if (miPartIndex != 16)
          mCsnRow.mmFields[miFieldIndex] += text;
        else if (miFieldIndex != -1)
          mmIsnFields[miFieldIndex] += text;
        break;
      case 13: msSupplyText += text; break;
      case 6: mXref.msText += text; break;
      default: break;
    }
  }
  if (miTextMode == 10) msTitleText += text;
}
