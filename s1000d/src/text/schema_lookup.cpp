// The schema of a module file, added to a schema collection.
#include "convert/text_helpers.h"
#include "fundel/attribute_finder.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "xml/schema.h"

// Reads the schema location named in a module file, turns it into a path and adds that schema to
// the collection under the empty namespace. A missing location or file throws before anything is
// added.
void AddSchemaOfFile(CXmlSchemaCollection& schemas, const std::string& searchDir, const char* path,
                     const char* displayName) {
  const std::string module = path ? path : "";
  const std::string location = sGetSchemaLoc(module.c_str());
  if (location.empty()) throw CVXExceptionA(fundel_msg::kInstructionSchemaLocationNotFoundFile, std::string(displayName ? displayName : module), eLogError);
  std::string schemaPath;
  // A location with a slash is taken below searchDir; a plain file name is looked for beside the
  // module, or in "." when the module path has no folder.
  if (location.find('/') != std::string::npos) {
    schemaPath = searchDir + "/" + location;
  } else {
    std::string folder;
    SplitPath(module, &folder);
    schemaPath = (folder.empty() ? std::string(".") : folder) + "/" + location;
  }
  if (!oFileExist(schemaPath)) throw CVXExceptionA(fundel_msg::kFileNotFound, schemaPath, eLogError);
  schemas.add(L"", sToWString(schemaPath));
}
