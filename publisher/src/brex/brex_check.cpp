// Checking a module against the rules of its BREX: the notations of its
// entities and the structure rules on its DOM.
#include "brex/brex.h"
#include "brex/brex_path_names.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "library/message_ids.h"
#include "pressel/messages.h"

namespace pressel_brex_check {
// The keys of the value map, then the patterns: "-/-", or up to three in
// braces, or the first two, "...", and the last.
std::wstring sFormatValues(const CBrexObjRule::MValues& values, const std::set<CBrexPattern>& patterns) {
  std::vector<std::wstring> texts;
  for (const auto& entry : values) texts.push_back(entry.first);
  for (const CBrexPattern& pattern : patterns) texts.push_back(pattern.rsGetText());
  if (texts.empty()) return L"-/-";
  // Values come first in map order, patterns after them. Three texts a, b, c give "{a, b, c}";
  // five, a to e, give "{a, b, ..., e}", so the last one shown is a pattern whenever the rule has
  // one.
  if (texts.size() <= 3) return L"{" + sJoinW(texts, L", ") + L"}";
  return L"{" + texts[0] + L", " + texts[1] + L", ..., " + texts.back() + L"}";
}

// The rules or notations of the type, else of key 0; null when neither.
template <class TMap>
const typename TMap::mapped_type* pForType(const TMap& map, eModType type) {
  auto found = map.find(type);
  // A type with an entry of its own, even an empty one, does not fall back; the rules under NONE
  // are not added to it here, so they count for it only where they were merged in before.
  if (found == map.end()) found = map.find(NONE);
  return found == map.end() ? nullptr : &found->second;
}
}  // namespace pressel_brex_check

DWORD CBrex::uCheckDM(const CXmlNode& node, const std::map<std::wstring, std::wstring>& entityNotations,
                      eModType type) const {
  // A statement of its own, because the operands of | have no fixed order: the notation messages
  // are written before the structure rules run, and stay written if a path throws.
  const DWORD notations = uCheckDmNotations(type, MSG_WARN, entityNotations);
  return notations | uCheckDmStructRules(node, type, MSG_WARN);
}

DWORD CBrex::uCheckDmNotations(eModType type, eMessageType msgType,
                               const std::map<std::wstring, std::wstring>& entityNotations) const {
  const PNotations* notations = pressel_brex_check::pForType(mmNotations, type);
  if (notations == nullptr) return 0;
  CMessage& hub = rCGetMsgInst();
  DWORD bits = 0;
  for (const auto& [entity, notation] : entityNotations) {
    // The sets hold lower-case names, so "CGM" has to become "cgm" to be found; the messages show
    // the lowered form too.
    const std::wstring name = sToLower(notation);
    // A non-empty forbidden set decides alone. With "cgm" forbidden and "png" allowed, "tiff"
    // gives no finding, since the allowed set is consulted only when nothing is forbidden.
    if (!notations->second.empty()) {
      if (notations->second.count(name) != 0) {
        hub.Write(msgType, pressel_msg::kBREXNotationEntityNotationForbidden, name);
        bits |= 0x100;
      }
    } else if (!notations->first.empty() && notations->first.count(name) == 0) {
      hub.Write(msgType, pressel_msg::kBREXNotationEntityNotationNot, name);
      bits |= 0x200;
    }
  }
  return bits;
}

// Works in two passes over the same map: the first drops rules whose needed names the module lacks
// and gathers the first steps of the others, so that one walk serves all paths; the second selects
// the nodes and judges them.
DWORD CBrex::uCheckDmStructRules(const CXmlNode& node, eModType type, eMessageType msgType) const {
  using pressel_brex_check::sFormatValues;
  const MObjRules* rules = pressel_brex_check::pForType(mmObjRules, type);
  if (rules == nullptr) return 0;
  CMessage& hub = rCGetMsgInst();
  DWORD bits = 0;
  const pressel_brex::CDocumentNames names(node);
  // The paths that may select something, found in one walk of the module.
  std::vector<const CXmlFirstStep*> evaluated;
  std::vector<bool> named;  // per rule, in their order
  named.reserve(rules->size());
  for (const auto& entry : *rules) {
    named.push_back(names.oHasAll(entry.second.mvNeededNames));
    if (named.back()) evaluated.push_back(entry.second.mpFirstStep.get());
  }
  const CXmlDocumentPaths paths(node, evaluated);
  static const CXmlFirstStep kNoStep;
  auto isNamed = named.begin();
  for (const auto& entry : *rules) {
    const std::wstring& path = entry.first;
    const CBrexObjRule& rule = entry.second;
    // The flag iterator advances here, ahead of every continue, or later rules would get the wrong
    // flag. A rule ruled out by its names gets an empty list instead of being skipped, because a
    // flag of 1 must still report the absence.
    const CXmlNodeList selected = *isNamed++ ? paths.select(path, rule.mpFirstStep ? *rule.mpFirstStep : kNoStep)
                                             : CXmlNodeList(std::vector<CXmlNode>());
    if (selected.length() == 0 && rule.miFlag != 1) continue;
    // The rule's texts, joined only for a message.
    auto uses = [&rule] { return sJoinW(rule.mvUses, L" + "); };
    auto sources = [&rule] { return sJoinW(rule.mvSources, L" + "); };
    const bool valueRule = !rule.mmValues.empty() || !rule.mmValuesForbidden.empty() || !rule.msetPatterns.empty() ||
                           !rule.msetPatternsForbidden.empty();
    // Without values or patterns only the occurrence counts, with one message per rule however
    // many nodes were found; a flag of 2 reports nothing.
    if (!valueRule) {
      if (rule.miFlag == 1 && selected.length() == 0) {
        hub.Write(msgType, pressel_msg::kBREXRuleTagMissingRule, rule.msPath, uses(), sources());
        bits |= 0x20;
      } else if (rule.miFlag == 0 && selected.length() > 0) {
        // Attributes that were not written in the module but filled in by a default do not break a
        // ban. Three found and three defaulted pass; three found and two defaulted are reported.
        LONG defaulted = 0;
        for (const CXmlNode& found : selected)
          if (found.eType() == eXmlAttribute && !found.oIsSpecified()) ++defaulted;
        if (defaulted < selected.length()) {
          hub.Write(msgType, pressel_msg::kBREXRuleTagNotPermitted, rule.msPath, uses(), sources());
          bits |= 0x10;
        }
      }
      continue;
    }
    for (const CXmlNode& found : selected) {
      const eXmlNodeType kind = found.eType();
      if (kind != eXmlAttribute && kind != eXmlElement) {
        hub.Write(msgType, pressel_msg::kBREXRuleMustContainAttribute, rule.msPath, uses(), sources());
        bits |= 0x08;
        continue;
      }
      const std::wstring name = found.sBaseName();
      const std::wstring value = found.sText();
      // Unit symbols skip the value rules; a project code such as "um05" in the same attribute is
      // still tested.
      if (oIsUnitSymbol(name, value, mpCFileHead)) continue;
      // Allowed wins over forbidden. MergeCascade removes only identical entries, so a value can
      // be listed as forbidden and still match an allowed pattern; it passes here.
      if (rule.oIsAllowed(value)) continue;
      const bool attribute = kind == eXmlAttribute;
      const bool explicitValue = found.oIsSpecified();
      // A written value appears as @name='value', a defaulted one as @name => 'value'.
      const std::wstring object = attribute ? (explicitValue ? L"@" + name + L"='" + value + L"'"
                                                             : L"@" + name + L" => '" + value + L"'")
                                            : (explicitValue ? L"<" + name + L">" + value + L"</" + name + L">"
                                                             : L"<" + name + L"> => '" + value + L"'");
      if (rule.oIsForbidden(value)) {
        const std::wstring forbidden = sFormatValues(rule.mmValuesForbidden, rule.msetPatternsForbidden);
        if (explicitValue) {
          hub.Write(msgType, pressel_msg::kBREXRuleValueForbiddenRule, object, uses(), sources(), forbidden);
          bits |= 0x40;
        } else {
          // A defaulted value is a warning whatever msgType says, and sets no bit, so the caller
          // does not see it in the result.
          hub.Write(MSG_WARN, pressel_msg::kBREXAttributeValueDataModuleContains, object, uses(), sources(), forbidden);
        }
      } else if (!rule.mmValues.empty() || !rule.msetPatterns.empty()) {
        const std::wstring allowed = sFormatValues(rule.mmValues, rule.msetPatterns);
        if (explicitValue) {
          hub.Write(msgType, pressel_msg::kBREXRuleValueNotPermitted, object, uses(), sources(), allowed);
          bits |= 0x80;
        } else {
          hub.Write(MSG_WARN, pressel_msg::kBREXAttributeValueDataModule, object, uses(), sources(), allowed);
        }
      }
    }
  }
  return bits;
}
