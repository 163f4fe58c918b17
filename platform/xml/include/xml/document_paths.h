// Absolute XPath paths whose first step is "//name" or "//@name" (a name
// without a prefix), evaluated for many paths over one document with one walk
// of it: the walk finds the nodes that hold such a step's elements or
// attributes (their parents, the elements that carry the attribute), and
// each path is then evaluated from those nodes alone instead of from every
// node of the document.
//
// A path's first step is read once (CXmlFirstStep, kept with the path for
// every document); CXmlDocumentPaths walks one document for the steps of
// many paths. Its select gives what selectNodes gives from the node it was
// made for: the same nodes in the same order, predicates of any kind on the
// first step included (they see the same siblings), and the failure that
// selectNodes throws. A path of another form is evaluated by selectNodes
// itself. A path of plain child steps, "//e1/e2/e3" or "//e1/e2/@a" or
// "//@a", is answered by the walk itself. It is a snapshot: it stays right
// while no element is inserted, moved or removed and no attribute added or
// removed in the document.
//
// A comparison of an attribute of the context with the same attribute of
// every element of a name, "@b = //e/@a" (as business rules check that a
// reference's target exists), walks the whole document for each node it is
// evaluated for. A held path's comparisons of that form (an operand each,
// between brackets, parentheses, commas, "and" and "or"; names without a
// prefix) are evaluated against the values of the walk's elements of that
// name instead, read when the path is selected: a look-up per node.
//
// A test whether an element of a name, or one with an attribute of a name,
// is at or below the context, "descendant-or-self::e" or
// "descendant-or-self::*[@a or @b]" (as rules check a module for change
// marks), walks the context's whole subtree each time. Where a held path
// reads such a step for its truth alone (an operand of "and" or "or", a
// whole predicate, what not() is given; names without a prefix), the walk
// keeps the elements at or above each such element instead: a look-up per
// node.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "xml/node.h"

class CXmlFirstStep {
 public:
  CXmlFirstStep() = default;  // of no path: evaluated by selectNodes
  explicit CXmlFirstStep(const std::wstring& path);
  // The path was read from.
  const std::wstring& rsPath() const { return msPath; }
  // The path begins with "//name" or "//@name": the walk finds its holders.
  bool oHeld() const { return !msStep.empty(); }

 private:
  friend class CXmlDocumentPaths;
  std::wstring msPath;
  std::string msStep;  // UTF-8, "name" or "@name"; empty when the path has no such step
  std::string msFromHolders;  // the path (UTF-8) with its first step taken from the holders
  // msFromHolders with its comparisons "@b = //e/@a" as look-ups in the
  // values of mvCompared[i] (element, attribute; UTF-8) and its tests of
  // what is at or below the context as look-ups of mvAtOrBelow[i] (the
  // names "e" or "@a" of one test, UTF-8); empty without either.
  std::string msFromHoldersLookingUp;
  // The names of the steps (the last one "@a" for an attribute; UTF-8) of
  // a path "//e1/.../en" or "//e1/.../en/@a" or "//@a", which the walk
  // answers itself; empty for another path.
  std::vector<std::string> mvPlain;
  std::vector<std::pair<std::string, std::string>> mvCompared;
  std::vector<std::vector<std::string>> mvAtOrBelow;
};

class CXmlDocumentPaths {
 public:
  // Walks node's document once for the steps (null entries and steps of no
  // such form are left out; the steps need not outlive the object).
  // Throws CXmlError(E_POINTER) for the null node.
  CXmlDocumentPaths(const CXmlNode& node, const std::vector<const CXmlFirstStep*>& steps);
  // As node.selectNodes(path), throwing what that throws; step is the path's
  // (another step, or one not walked for, leaves the path to selectNodes).
  CXmlNodeList select(const std::wstring& path, const CXmlFirstStep& step) const;

 private:
  CXmlNode mNode;
  std::vector<std::string> mvNames;  // the steps walked for, as CXmlFirstStep keeps them
  std::unordered_map<std::string_view, std::size_t> mmHolders;  // name as in mvNames: index into mvHolders
  std::vector<std::vector<_xmlNode*>> mvHolders;               // per name, in document order
  // The elements of each name compared with (CXmlFirstStep::mvCompared).
  std::unordered_map<std::string, std::vector<_xmlNode*>> mmCompared;
  // The elements (the document too) at or above an element "e" or an
  // attribute "@a" of each name a step tests for (CXmlFirstStep::mvAtOrBelow).
  std::unordered_map<std::string, std::unordered_set<const _xmlNode*>> mmAtOrAbove;
  // The paths the walk answers itself (CXmlFirstStep::mvPlain): what they
  // select, in document order.
  struct SPlainPath {
    std::vector<std::string> vSteps;
    std::vector<_xmlNode*> vFound;
  };
  std::vector<SPlainPath> mvPlain;
  std::unordered_map<std::wstring, std::size_t> mmPlain;  // path: index into mvPlain
  // The element into the path's nodes when it is the path's last element
  // (its attribute for a path ending in one).
  static void TakeIfPlain(SPlainPath& plain, _xmlNode* element);
};
