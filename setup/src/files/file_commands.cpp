// The file, folder, text, XML value and link commands mapped onto their
// operations.
#include "files/file_commands.h"

#include <cstdlib>

#include "desktop/desktop.h"
#include "files/file_copy.h"
#include "files/file_maintenance.h"
#include "files/file_ops.h"
#include "files/shared_libraries.h"
#include "files/xml_value.h"
#include "text/file_content.h"

namespace {

// Runs the operation that belongs to the id and returns its result. A false with handled true is a
// failed command; a false with handled false is an id this switch doesn't list.
bool oRunById(int id, const std::vector<std::string>& a, bool& handled) {
  static const std::string none;
  // A command given fewer arguments than its operation takes reads the shared empty string instead
  // of running past the end: with two arguments, arg(2) is empty. The string is static and
  // returned by reference, so case 9 can take its address.
  const auto arg = [&a](std::size_t index) -> const std::string& { return index < a.size() ? a[index] : none; };
  handled = true;
  switch (id) {
    // The copy commands name the source first, while oCopyUnzip, oCopyPath and oCopyFile take the
    // target first, hence arg(1) before arg(0).
    case 3: return oCopyUnzip(arg(1), arg(0), true, false);                       // CopyUnzip
    case 4: return oCopyPath(arg(1), arg(0), true, false, true);                  // CopyPath
    // The last flag is mustExist: a missing source fails case 4 but counts as success here.
    case 5: return oCopyPath(arg(1), arg(0), true, false, false);                 // CopyPathIfExists
    case 8: return oRemoveFolder(arg(0), nullptr);                                // PathForce
    // The pointer is never null: a missing list arrives as a pointer to an empty string, which is
    // a different call from the nullptr of case 8.
    case 9: return oRemoveFolder(arg(0), &arg(1));                                // DeleteFolderExcept
    case 14: return oTouchFile(arg(0));                                           // TouchFile
    case 16: return oRefreshIcons();                                              // RefreshIcons
    case 24: return oFindRepl(arg(0), arg(1), arg(2), arg(3));                    // FindRepl
    case 36: return oCreateLink(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7));  // CreateLink
    case 37: return oCreateWebAppLink(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));  // CreateWebAppLink
    // Here arg(1) is a folder that receives the source's name; in case 44 it is the target file
    // itself. Both leave oLog false, so the copied file gets no entry in the install log.
    case 43: return oCopyFile(arg(1), arg(0), SCopyOptions{.oOnlyIfMissing = true});  // CopyFileMissing
    case 44: return oCopyFile(arg(1), arg(0), SCopyOptions{.oTargetIsFile = true});   // CopyFileName
    case 45: return oCopyFileNameOpt(arg(0), arg(1));                             // CopyFileNameOpt
    case 47: return oMoveFolder(arg(0), arg(1), true);                            // MoveDir
    case 48: return oMoveFolder(arg(0), arg(1), false);                           // RenameFolder
    case 49: return oCopyUnzip(arg(1), arg(0), true, true);                       // UpdateUnzip
    case 50: return oCopyPath(arg(1), arg(0), true, true, true);                  // UpdatePath
    case 51: return oSetProtection(arg(0), true);                                 // ProtectFiles
    case 52: return oUnprotectFile(arg(0));                                       // UnprotectFile
    case 53: return oSetProtection(arg(0), false);                                // UnprotectFiles
    case 60: return oCopySystemDLLs(arg(0), arg(1), arg(2), false);               // SystemDLLs
    case 61: return oCopyDLLs(arg(0), arg(1), arg(2), arg(3), false);             // CommonDLLs
    case 66: return oErrorTest(arg(1), arg(2), arg(3), arg(4));                   // ErrorTest
    case 67: return oFileAddLine(arg(0), arg(1), arg(2), arg(3));                 // FileAddLine
    case 68: return oFileDelLine(arg(0), arg(1), arg(2));                         // FileDelLine
    case 82: return oNewFile(arg(0));                                             // NewFile
    case 83: return oXmlCpyVal(arg(0), arg(1), arg(2), arg(3));                   // XmlCpyVal
    case 84: return oCleanTempFiles(arg(0));                                      // PathCleanTemp
    default: handled = false; return false;
  }
}
}  // namespace

bool oRunFileCommand(int id, const std::vector<std::string>& arguments, bool& result) {
  bool handled = false;
  // Kept in a local first, since an unlisted id also returns false and must not overwrite the
  // caller's result.
  const bool outcome = oRunById(id, arguments, handled);
  if (handled) result = outcome;
  return handled;
}
