// Shares as user shares of the file server and rights as access entries of
// the group "zeran".
#include <acl/libacl.h>
#include <grp.h>
#include <sys/acl.h>
#include <sys/stat.h>

#include "description/description.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "processes/processes.h"
#include "system/system_cmds.h"
#include "entry/verbose_log.h"

namespace {

// A share name the file server takes: no blank, slash or control character.
bool oIsShareName(const std::string& share) {
  if (share.empty() || share.size() > 80 || share[0] == '-') return false;
  for (unsigned char c : share)
    if (c < 0x20 || c == ' ' || c == '/' || c == '\\' || c == ':' || c == '%' || c == '"') return false;
  return true;
}

// Adds "group:zeran:rwx" (and the mask) to the access list of that type.
bool oAddGroupEntry(const std::string& path, acl_type_t type, gid_t group) {
  acl_t acl = acl_get_file(path.c_str(), type);
  if (!acl && type == ACL_TYPE_DEFAULT) acl = acl_init(4);
  if (!acl) return false;
  if (type == ACL_TYPE_DEFAULT && acl_entries(acl) == 0) {
    acl_t access = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    acl_free(acl);
    if (!access) return false;
    acl = access;  // the default list starts as a copy of the access list
  }
  // The group's entry when it has one already, else a new one.
  acl_entry_t entry = nullptr;
  bool found = false;
  for (int which = ACL_FIRST_ENTRY; !found && acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP) continue;
    gid_t* qualifier = static_cast<gid_t*>(acl_get_qualifier(entry));
    found = qualifier && *qualifier == group;
    acl_free(qualifier);
  }
  acl_permset_t permissions;
  bool ok = (found || (acl_create_entry(&acl, &entry) == 0 && acl_set_tag_type(entry, ACL_GROUP) == 0 &&
                       acl_set_qualifier(entry, &group) == 0)) &&
            acl_get_permset(entry, &permissions) == 0 &&
            acl_add_perm(permissions, ACL_READ) == 0 && acl_add_perm(permissions, ACL_WRITE) == 0 &&
            acl_add_perm(permissions, ACL_EXECUTE) == 0 && acl_set_permset(entry, permissions) == 0 &&
            acl_calc_mask(&acl) == 0 && acl_valid(acl) == 0 && acl_set_file(path.c_str(), type, acl) == 0;
  acl_free(acl);
  return ok;
}

}  // namespace

bool oAddNetShare(const std::string& folder, const std::string& share) {
  const std::string path = sSystemPath(folder);
  const std::string acl = std::string(gpcAccessGroup) + ":F";
  if (!oIsShareName(share) ||
      !oRunProgram({"net", "usershare", "add", share, path, "", acl, "guest_ok=n"}, "", "net usershare", 0, true))
    return ReportError(msg::uNotShared, folder, share, "1");
  LogDelNetShare(share);
  return true;
}

bool oDelNetShare(const std::string& share) {
  if (!oIsShareName(share)) return false;
  // "net usershare delete" of an unknown share ends with 0 as well.
  return oRunProgram({"net", "usershare", "delete", share}, "", "net usershare", 0, true);
}

bool oAccessEveryone(const std::string& path, const char* group) {
  const std::string target = sSystemPath(path);
  const struct group* entry = getgrnam(group);
  struct stat info {};
  if (!entry || stat(target.c_str(), &info) != 0) return ReportError(msg::uRightsNotSet, path);
  bool ok = oAddGroupEntry(target, ACL_TYPE_ACCESS, entry->gr_gid);
  if (ok && S_ISDIR(info.st_mode)) ok = oAddGroupEntry(target, ACL_TYPE_DEFAULT, entry->gr_gid);
  return ok ? true : ReportError(msg::uRightsNotSet, path);
}

bool oNotSupportedHere(const std::string& command) {
  if (oIsVerboseLogOpen()) WriteVerboseLog(" | " + command + ": not supported on this system");
  return true;
}
