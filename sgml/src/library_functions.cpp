/*
 * Puts the SGML conversion, the DTD lookup and the clean-up behind C-linkage functions; strings
 * come in by pointer and are dereferenced directly, so none may be null.
 */
#include "parsimo/library_functions.h"

#include "parsimo/sgml2xml.h"

extern "C" {

void ParsimoConvertFileToXml(const std::wstring* input, const std::wstring* output, const std::wstring* catalog) {
  CParserSGML2XML converter(true);
  // Entity reporting and the catalogue are set before Parse, because Parse makes its event
  // generator from the kit as it stands then.
  converter.EvalEntities();
  converter.AddCatalog(catalog->c_str());
  converter.Parse(input->c_str(), nullptr);
  converter.SaveAsXML(*output);
}

void ParsimoFindDocType(const std::wstring* publicId, std::wstring* result) {
  CParserSGML2XML::FindDocType(*publicId, *result);
}

void ParsimoCleanUp() { SP_ParserCleanUp(); }
}
