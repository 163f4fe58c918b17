// The content rows of the table of contents: chapters, data modules,
// container modules, PDF files, sub-TOCs and extra entries, and the
// appendix chapter with the modules the TOC did not place.
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "fundel/numbers.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "persist/toc_db_props.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_cont_row.h"
#include "database/pubdb_rows.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "toc/toc_file.h"

namespace pressel_pubdb_toc {
// Turns the TOC of a run into content rows and the act, title and reference rows they need.
// uFillTocContent walks the entries in order with a stack of contexts; each context carries the
// content group, sequence counter and open chapter titles of one TOC, and a sub-TOC pushes a new
// one. Rows find their parents through the IDs stored in the entries, so parents must be written
// before their children. uFillAppendix comes after the walk: it continues from muSeq and picks the
// modules that still have no act ID.
std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The numbering prefix and chapter number of a numbered entry.
template <class TEntry>
std::wstring sNumbering(const std::wstring& prefix, const TEntry& entry) {
  // With prefix "A.", pre-number "1." and chapter number 2 the result is "A.1.2".
  return prefix + entry.rsGetPreNum() + sGetStrW(entry.uGetChapNum());
}

// A content row of the context's group; its id.
DWORD uPersistCont(CDBTabs& t, CTocDBProps& c, DWORD seq, DWORD level, DWORD act, DWORD parent, DWORD layout,
                   const std::wstring& number, const std::wstring& text, const std::wstring& tooltip) {
  CDBCont cont;
  cont.muContGrpID = c.muContGrpID;
  cont.muSeq = seq;
  cont.muLvl = level;
  cont.muActID = act;
  cont.muParentContID = parent;
  cont.muLayoutID = layout;
  cont.muViewID = 1;
  cont.msTxtNum = number;
  cont.msTxt = text;
  cont.msTooltip = tooltip;
  t.mCCont.Persist(cont);
  return cont.uGetID();
}

// Keeps the code of a target that has no act of its own here. The content row must be persisted
// first, because its ID links the two.
void PersistMissingRef(CDBTabs& t, DWORD contId, const std::wstring& code) {
  CDBExternalRef ref;
  ref.muContID = contId;
  ref.muPubFileID = 1;
  ref.msMCode = code;
  ref.muRefState = 1;
  t.mCExternalRef.Persist(ref);
}

// An entry without a parent gets 0. The parent's ID is known only once its own row has been
// written.
DWORD uParentCont(const CTocEntry& entry) { return entry.pCGetParent() ? entry.pCGetParent()->uGetDBContID() : 0; }

// The title row goes first because the act refers to its ID. The act ID is also stored in the
// entry, and the title ID is handed back for the context of the sub-TOC.
DWORD uPersistSubTocAct(CDBTabs& t, CTocEntryTOC& sub, const std::wstring& titlePath, DWORD& titleTocId) {
  CDBTitleToc title;
  title.msTxt = titlePath;
  title.msPubTitle = sub.rsGetTitle();
  title.msPrintCode = sub.rsGetTMmaterialNo();
  title.msTechRegCode = sub.rsGetTMtrCode();
  t.mCTitleToc.Persist(title);
  titleTocId = title.uGetID();
  CDBAct act;
  act.muTitleTocID = title.uGetID();
  act.muTitleChapID = 1;
  act.muTitleModID = 1;
  act.muTitleSubType = 1;
  act.muActType = 7;
  t.mCAct.Persist(act);
  sub.SetDBActID(act.uGetID());
  return act.uGetID();
}
}  // namespace pressel_pubdb_toc

// Returns the last act ID the module holds after it has been persisted, or 0 if it holds none;
// uFillTocContent replaces that 0 with act 2.
DWORD CDBPublish::uPersistModule(CMod& module, CTocDBProps& context, TFileHashPair& hashes, DWORD tocActId,
                                 DWORD first, DWORD second) {
  module.Persist(mpRun, *mpCTabs, context, hashes, tocActId, first, second);
  const std::vector<DWORD>& acts = module.rvuGetDBActIDs();
  return acts.empty() ? 0 : acts.back();
}

// Returns the number of data module rows, including containers and modules missing from the run,
// but not chapters, files, sub-TOCs or skipped wiring modules. The stack must hold at least one
// context on entry, and baseLevel is added to the level of each row.
DWORD CDBPublish::uFillTocContent(CTocEntryTOC& toc, TFileHashPair& hashes,
                                  std::vector<std::unique_ptr<CTocDBProps>>& stack, DWORD baseLevel,
                                  const std::wstring& prefix) {
  using namespace pressel_pubdb_toc;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  CDBTabs& t = *mpCTabs;
  const bool korla = run && run->oIsEnvironKORLA();
  std::vector<CTocEntry*> entries;
  toc.BuildVector(entries, 0xAD5);
  // Without a prefix one sequence number is left free ahead of the entries: a counter at 0 goes to
  // 1, and the next row takes 2.
  if (prefix.empty() && !stack.empty()) ++stack.back()->muSeq;
  DWORD written = 0;
  const DWORD n = static_cast<DWORD>(entries.size());
  for (DWORD i = 0; i < n; ++i) {
    CheckPubDllStop();
    CTocEntry& entry = *entries[i];
    if (entry.uGetLevel() == CTocEntry::guNoLevel) continue;
    while (stack.size() > 1 && static_cast<const CTocEntry*>(stack.back()->mpCTocEntry) != entry.pCGetRoot()) stack.pop_back();
    // The contexts of sub-TOCs the walk has left are gone by now, since an entry belongs to the
    // context whose TOC entry is its root. The bottom context stays even if it does not match.
    CTocDBProps& c = *stack.back();
    const DWORD type = entry.eGetType();
    // A new chapter or module closes the chapters it is not inside. With 1, 2 and 3 in
    // mvuChapNums, an entry of level 2 removes 3 and 2 and leaves 1.
    if (type == CTocEntry::TE_CHAP || type == CTocEntry::TE_DM)
      while (!c.mvuChapNums.empty() && c.mvuChapNums.back() >= entry.uGetLevel()) c.PopTitle();
    const DWORD level = entry.uGetLevel() + baseLevel;
    const std::wstring progress = sGetStrW(i + 1) + L"/" + sGetStrW(n);
    switch (type) {
      case CTocEntry::TE_FILE: {
        auto& file = static_cast<CTocEntryFile&>(entry);
        hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, progress);
        hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesDataModule, file.rsGetFile(), std::wstring(L"PDF"));
        PersistTocFileEntry(file, c, hashes);
        break;
      }
      case CTocEntry::TE_CHAP: {
        auto& chapter = static_cast<CTocEntryChap&>(entry);
        // The path is read before PushTitle, so it names only the enclosing chapters: inside
        // "Engine", the chapter "Fuel" is stored as "Engine / Fuel".
        std::wstring path;
        c.GetChapTitlePath(path);
        CDBTitleChap title;
        title.msTxt = path.empty() ? chapter.rsGetTitle() : path + L" / " + chapter.rsGetTitle();
        t.mCTitleChap.Persist(title);
        c.PushTitle(chapter.rsGetTitle(), level, title.uGetID());
        const DWORD id = uPersistCont(t, c, ++c.muSeq, level, 1, uParentCont(entry), 1, sNumbering(prefix, chapter),
                                      chapter.rsGetTitle(), korla ? chapter.rsGetTitle() : std::wstring());
        chapter.SetDBContID(id);
        break;
      }
      case CTocEntry::TE_DM: {
        auto& dm = static_cast<CTocEntryDM&>(entry);
        CMod* module = dm.pCGetMod();
        // Leaves before a sequence number is taken, so the skipped wiring module makes no gap in
        // the numbering. uFillAppendix leaves it out by the same test.
        if (module && run && run->oIsCreateElectric() && oIsWiringMod(module)) break;
        const DWORD seq = ++c.muSeq;
        // Act 2 stays in place for a module that is missing from the run or yields no act ID.
        DWORD act = 2;
        std::wstring title = dm.rsGetTitle(), tooltip;
        const std::wstring number = sNumbering(prefix, dm);
        bool container = false;
        if (module) {
          hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, progress);
          const CFileHead* head = module->pGetFileHead();
          hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesDataModule, head ? head->rsGetFile() : std::wstring(), number);
          const std::wstring names = module->rsGetTechname() + L" - " + module->rsGetInfoname();
          if (title.empty()) title = names;
          if (goRegDeveloper && head && head->uGetSchemaMajor() > 2) title += L" (" + sLower(head->rsGetModType()) + L")";
          // A main TOC of type TE_ZERAN takes precedence over the KORLA environment. Its tooltip
          // has the plain names, while the KORLA one repeats the title with any suffix added
          // above.
          const CTOCFile* file = run ? run->pCGetToc() : nullptr;
          const CTocEntryTOC* main = file ? file->pGetMainTocEntry() : nullptr;
          if (main && main->eGetType() == CTocEntry::TE_ZERAN)
            tooltip = names;
          else if (korla)
            tooltip = title;
          if (module->oIsContainer()) {
            container = true;
            module->PersistContainer(t, c, dm.uGetDBTocActID());
            act = module->rvuGetDBActIDs().empty() ? 2 : module->rvuGetDBActIDs().front();
            // The container's row is written here and not in the common part below, because
            // PersistContainerRefs needs its ID as the parent for the references one level deeper.
            // The container flag then prevents a second row.
            const DWORD id = uPersistCont(t, c, seq, level, act, uParentCont(entry), 11, number, title, tooltip);
            dm.SetDBContID(id);
            PersistContainerRefs(*module, c, hashes, dm.uGetDBTocActID(), act, level + 1, id);
          } else {
            act = uPersistModule(*module, c, hashes, dm.uGetDBTocActID(), 1, 0);
            if (act == 0) act = 2;
          }
        } else {
          // Without a module, the file list may still know the entry; the title is then the code
          // with the type in lower case. Otherwise the code follows the DBT_MOD_EXTERNAL key.
          CFileList* list = run ? run->pCGetFileList() : nullptr;
          const CFileHead* head = list ? list->pCFindByTocEntryNotConst(&dm) : nullptr;
          title = head ? dm.rsGetDMC() + L" (" + sLower(head->rsGetModType()) + L")"
                       : L"DBT_MOD_EXTERNAL," + dm.rsGetDMC();
        }
        if (!container) {
          const DWORD id = uPersistCont(t, c, seq, level, act, uParentCont(entry), 1, number, title, tooltip);
          dm.SetDBContID(id);
        }
        if (module)
          module->PersistAct2Conts(t.mCAct2Servlet, c.muContGrpID, dm.uGetDBContID());
        else
          PersistMissingRef(t, dm.uGetDBContID(), dm.rsGetDMC());
        ++written;
        break;
      }
      case CTocEntry::TE_PM:
      case CTocEntry::TE_IO:
      case CTocEntry::TE_ZERAN: {
        auto& sub = static_cast<CTocEntryTOC&>(entry);
        const bool follow = run && run->oIsRefPursuit();
        // Only a sub-TOC that exists, in a run that follows references, gets its own act and
        // content group. Otherwise a placeholder row with a text key stands for it.
        if (follow && sub.oIsFlagExist()) {
          hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, progress);
          hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesSubToc, sub.rsGetFile());
          std::wstring path;
          // The titles of all open contexts form the path: with "Main" and "Part" on the stack,
          // the sub-TOC "Tools" becomes "Main / Part / Tools".
          for (const auto& context : stack) {
            const std::wstring& outer = context->mpCTocEntry ? context->mpCTocEntry->rsGetTitle() : std::wstring();
            path += outer + L" / ";
          }
          DWORD titleTocId = 0;
          const DWORD actId = uPersistSubTocAct(t, sub, path + sub.rsGetTitle(), titleTocId);
          if (i != 0) sub.SetDBTocActIDToChildren(actId);
          const DWORD id = uPersistCont(t, c, ++c.muSeq, level, actId, uParentCont(entry), 10, std::wstring(),
                                        sub.rsGetLinkTitle(), std::wstring());
          sub.SetDBContID(id);
          // The entries of the sub-TOC go into a group of their own. The counter of the new
          // context starts at 0, so its first row is number 1.
          const DWORD group = static_cast<DWORD>(iPersistNewInx(t.mCInxContGrp));
          stack.push_back(std::make_unique<CTocDBProps>(actId, group, titleTocId, 0, &sub));
          CDBAct2Servlet servlet;
          servlet.muActID = actId;
          servlet.muGrpID = group;
          t.mCAct2Servlet.Persist(servlet);
          CDBAct2File frame;
          frame.muActID = actId;
          frame.muFrameID = 4;
          frame.muPubFileID = 4;
          t.mCAct2File.Persist(frame);
          PersistTocStatus(t.mCStatusInfo, 2, actId, sub.rsGetCode(), &sub);
        } else {
          const std::wstring text =
              (follow ? L"DBT_SUBTOC_NOTEXISTS," : L"DBT_SUBTOC_NOTAVAILABLE,") + sub.rsGetCode();
          const DWORD id = uPersistCont(t, c, ++c.muSeq, level, 1, 0, 15, std::wstring(), text, std::wstring());
          sub.SetDBContID(id);
          // The missing reference is recorded only when references are not followed; a followed
          // sub-TOC that does not exist leaves just the row with its text.
          if (!follow) PersistMissingRef(t, id, sub.rsGetCode());
          // A context is pushed for the placeholder too, so that entries rooted in this sub-TOC do
          // not use the group and counter of the outer TOC.
          stack.push_back(std::make_unique<CTocDBProps>(muMainActID, 1, 1, 0, &sub));
        }
        break;
      }
      case CTocEntry::TE_EX: {
        auto& extra = static_cast<CTocEntryEx&>(entry);
        uPersistCont(t, c, ++c.muSeq, level, 1, 0, 13, sNumbering(prefix, extra), extra.rsGetTitle(),
                     korla ? extra.rsGetTitle() : std::wstring());
        break;
      }
      default:
        break;
    }
  }
  // Only the outermost counter is kept. If the main TOC stands at 12 and a sub-TOC still on the
  // stack at 5, muSeq becomes 12.
  if (!stack.empty()) muSeq = stack.front()->muSeq;
  return written;
}

// The appendix chapter is written even if no module is left for it. The return value is the count
// filled in by PersistModGroups.
DWORD CDBPublish::uFillAppendix(const std::vector<CMod*>& modules, TFileHashPair& hashes) {
  CDBTabs& t = *mpCTabs;
  CPubMainBase* run = mpRun;
  CTOCFile* file = run ? run->pCGetTocNotConst() : nullptr;
  CTocEntryTOC* main = file ? file->pGetMainTocEntryNotConst() : nullptr;
  // Uses the main content group and continues its sequence: with muSeq at 12, the appendix chapter
  // gets 13.
  CTocDBProps context(muMainActID, muContGrpID, muTitleTocID, muSeq, main);
  CDBTitleChap title;
  title.msTxt = L"DBT_PUB_APPENDIX";
  t.mCTitleChap.Persist(title);
  context.PushTitle(title.msTxt, 0, title.uGetID());
  CDBAct act;
  act.muTitleTocID = muTitleTocID;
  act.muTitleChapID = title.uGetID();
  act.muTitleModID = 1;
  act.muTitleSubType = 1;
  act.muActType = 7;
  act.muCntxt = 1;
  t.mCAct.Persist(act);
  const DWORD contId =
      pressel_pubdb_toc::uPersistCont(t, context, ++context.muSeq, 0, 1, main ? main->uGetDBContID() : 0, 14, L"A",
                                      L"DBT_PUB_APPENDIX", std::wstring());
  const bool electric = run && run->oIsCreateElectric();
  // A module is left over if it has no act ID yet. Members of containers are excluded, and so are
  // wiring modules in an electric run, which have no act ID from the TOC walk because it skips
  // them.
  std::vector<CMod*> appendix;
  for (CMod* module : modules)
    if (module && module->rvuGetDBActIDs().empty() && !module->oIsInContainer() &&
        !(electric && oIsWiringMod(module)))
      appendix.push_back(module);
  DWORD count = 0;
  PersistModGroups(appendix, hashes, context, contId, L"A.", true, 1, count);
  return count;
}
