// A style sheet's tree made ready for one compiled sheet that serves
// transformations on several threads at once.
#pragma once

#include <libxml/tree.h>

// Rewrites, in the attributes the XSLT library compiles as XPath or as
// patterns and in the expressions of attribute value templates, the filters
// that change a compiled expression while it is evaluated
// (xpath_position_filters.h); other attributes, texts and the sheet's
// top-level elements of other namespaces (data) stay as they are. Returns
// false when the sheet holds what the XSLT library itself writes into the
// compiled sheet during a run, so that a compiled copy must serve one
// transformation at a time: an xsl:sort whose data-type, order or lang is
// computed at run time, or a call of format-number that names a decimal
// format.
bool oPrepareSheetForSharing(xmlDocPtr sheet);
