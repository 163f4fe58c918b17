// Reading the job files PubInfo.xml and PubInfo_Parts.xml.
#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "settings_xml.h"
#include "xml/document.h"

namespace {
bool oJobText(const CXmlNode& root, const wchar_t* xpath, std::wstring& out) {
  return pressel::oSettingText(root, xpath, out);
}
}  // namespace

DWORD CPubSettings::uReadFeatFlags(const std::wstring& words) {
  DWORD flags = 0;
  std::vector<std::wstring> parts;
  SplitString(parts, words, L',');
  for (std::wstring& word : parts) {
    TrimBlanks(word);
    if (word.empty()) continue;
    if (word == L"IcnKeyStd")
      flags |= CIniConfig::kFeatIcnKeyStd;
    else if (word == L"IcnKeyFull")
      flags &= ~CIniConfig::kFeatIcnKeyStd;
    else
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kInitialisingFeatFlagUnknown, word);
  }
  return flags;
}

void CPubSettings::ReadExternal(std::wstring& jobFolder, bool& debug, eCreation& kind, std::string& version,
                                bool& existing) {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const bool unitTest = run != nullptr && run->oIsUTest();
  const bool rePub = run != nullptr && run->oIsRePub();
  const std::wstring& externIni = mMain.rsGetExternIni();
  hub.Write(MSG_SUBSTEP, pressel_msg::kReadPublicationParameters, externIni);

  std::wstring path = unitTest && !externIni.empty() && externIni[0] == L'/' ? externIni
                                                                               : pressel::sJoinPath(jobFolder, externIni);
  if (!oFileExist(path)) {
    std::wstring draft = pressel::sJoinPath(jobFolder, L"Draft");
    if (rePub && oDirExist(draft)) {
      jobFolder = draft;
      path = pressel::sJoinPath(jobFolder, externIni);
      if (!oFileExist(path)) hub.Write(MSG_CRITICAL, fundel_msg::kFileNotFound, path);
    } else {
      hub.Write(MSG_CRITICAL, fundel_msg::kFileNotFound, path);
    }
  }
  CXmlDocument doc = pressel::LoadSettingDocument(path);
  CXmlNode root = doc.documentElement();
  if (!root || root.sNodeName() != L"publish") hub.Write(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes, std::wstring(L"publish"));

  debug = sToLower(pressel::sSettingAttr(root, L"debug")) == L"yes";
  std::wstring versionRead = pressel::sSettingAttr(root, L"version");
  version = sToString(sToLower(versionRead));
  bool rewrite = versionRead.empty();

  mPath.SetBaseIn(jobFolder);
  if (rePub) {
    std::wstring parent, name;
    SplitPath(jobFolder, &parent, &name);
    if (oCompEqualNoCase(name, std::wstring(L"Draft"))) {
      std::wstring grand;
      SplitPath(parent, &grand);
      parent = grand;
    }
    mPath.SetBaseOut(pressel::sJoinPath(parent, L"__Temp"));
  } else {
    mPath.SetBaseOut(jobFolder);
  }

  std::wstring type = pressel::sSettingAttr(root, L"type");
  kind = eGetCreationByName(type);
  existing = false;
  if (kind == CREA_NONE) {
    if (oCompEqualNoCase(type, std::wstring(L"suspendX")))
      kind = CREA_SUSPEND;
    else if (oCompEqualNoCase(type, std::wstring(L"resumeX")))
      kind = CREA_RESUME;
    else
      hub.Write(MSG_CRITICAL, pressel_msg::kPublicationTypeUnknown, type);
  } else {
    existing = (kind >= CREA_SUSPEND && kind <= CREA_DELETEALL) || (kind >= CREA_Part && kind <= CREA_APPLIC);
  }

  std::wstring mandator = pressel::sSettingAttr(root, L"mandator");
  if (mandator.empty()) mandator = pressel::sSettingAttr(root, L"plv");
  std::wstring normal = mandator;
  if (normal == L"3.4" || normal == L"3.3.1") normal = L"PLV_" + normal;
  if (normal == L"PLV_3.4") normal = L"PLV_3.4.0";
  if (normal != mandator) {
    root.SetAttribute(L"mandator", normal);
    rewrite = true;
  }
  if (!normal.empty()) {
    mTOC.SetMandator(normal, 0);
    if (mTOC.rsGetMandator() != normal) hub.Write(MSG_WARN, pressel_msg::kMandatorUnknown, normal);
  }

  if (kind == CREA_CHECK) mConfig.SetDelInput(false);

  std::wstring text, tocFolder;
  if (oJobText(root, L"pubFolder", text)) {
    mPath.SetInModul(text);
    mPath.SetInGraphic(text);
    tocFolder = text;
  } else if (oJobText(root, L"pubFolderDoc", text)) {
    mPath.SetInModul(text);
    if (oJobText(root, L"pubFolderImg", text)) mPath.SetInGraphic(text);
    if (!oJobText(root, L"pubFolderToc", tocFolder)) hub.Write(MSG_CRITICAL, pressel_msg::kExternalDataInitialisationIncomplete, std::wstring(L"pubFolderTOC"));
  }
  if (!tocFolder.empty()) mTOC.SetTocPath(tocFolder);

  if (oJobText(root, L"TOCStructFlag", text)) {
    bool readTitle = false, readCode = false;
    if (text == L"NONE" || text == L"TOCLIST") {
      mTOC.SetTocStruct(text == L"NONE" ? TOCSTRUCT_NONE : TOCSTRUCT_TOCLIST);
      readTitle = readCode = true;
    } else if (text == L"TOC") {
      mTOC.SetTocStruct(TOCSTRUCT_TOC);
    } else if (text == L"TOCCODE") {
      mTOC.SetTocStruct(TOCSTRUCT_TOCCODE);
      readCode = true;
    }
    if (readTitle && oJobText(root, L"PubTitle|TocTitle", text)) mTOC.SetTocTitle(text);
    if (readCode) {
      if (oJobText(root, L"TocCode", text)) mTOC.SetTocCode(text);
      if (oJobText(root, L"TocLang", text)) mTOC.SetTocLang(text);
      if (oJobText(root, L"TocIssno", text)) mTOC.SetTocIssno(text);
    }
  }

  bool flag = mConfig.oIsCreatePackages();
  pressel::ReadJobFlag(root, L"CreatePackets|CreatePackages", flag);
  mConfig.SetCreatePackages(flag);
  bool hasMainToc = oJobText(root, L"mainToc", text);
  if (hasMainToc && !text.empty())
    mTOC.SetTocFile(mPath.rsAddBasePath(pressel::sJoinPath(tocFolder, text), ePubPathIn));
  else if (hasMainToc)
    mTOC.SetTocFile(std::wstring());
  if (mTOC.oIsTocStructTOC() && (!hasMainToc || text.empty()))
    hub.Write(MSG_CRITICAL, pressel_msg::kExternalDataInitialisationIncomplete, std::wstring(L"mainToc"));

  struct SJobFlag {
    const wchar_t* xpath;
    bool (CIniConfig::*get)() const;
    void (CIniConfig::*set)(bool);
  };
  static const SJobFlag kFlags[] = {
      {L"CreatePackets|CreatePackages", &CIniConfig::oIsCreatePackages, &CIniConfig::SetCreatePackages},
      {L"CreatePDF", &CIniConfig::oIsCreatePDF, &CIniConfig::SetCreatePDF},
      {L"OptimizeSVG", &CIniConfig::oOptimizeSVG, &CIniConfig::SetOptimizeSVG},
      {L"CreateElectric|CreateWiring", &CIniConfig::oIsCreateElectric, &CIniConfig::SetCreateElectric},
      {L"RefPursuit", &CIniConfig::oIsRefPursuit, &CIniConfig::SetRefPursuit},
      {L"SavePub", &CIniConfig::oIsSavePub, &CIniConfig::SetSavePub},
  };
  for (const SJobFlag& f : kFlags) {
    flag = (mConfig.*f.get)();
    pressel::ReadJobFlag(root, f.xpath, flag);
    (mConfig.*f.set)(flag);
  }
  if (oJobText(root, L"SymScale", text)) mImages.SetSymScale(pressel::uScanDecimal(text));
  if (oJobText(root, L"TransStyleSheet", text)) mMain.SetTStyle(text);
  if (oJobText(root, L"UsedCores", text)) {
    DWORD cores = pressel::uScanDecimal(text);
    DWORD processors = uGetNumberOfProcessors() == 0 ? 1 : uGetNumberOfProcessors();
    if (cores >= processors) cores = processors;
    if (cores != 0) mConfig.SetUsedCores(cores);
  }
  flag = mConfig.oIsDelInput();
  pressel::ReadJobFlag(root, L"DelInput", flag);
  mConfig.SetDelInput(flag);
  flag = mConfig.oIsLogTime();
  pressel::ReadJobFlag(root, L"LogTime", flag);
  mConfig.SetLogTime(flag);
  if (oJobText(root, L"FeatFlags", text)) mConfig.SetFeatFlags(uReadFeatFlags(text));

  if (!rePub) {
    CXmlNode model = pressel::pSettingNode(root, L"model");
    if (!model) model = pressel::pSettingNode(root, L"Model");
    if (model) {
      mTOC.SetMIRoot(sToUpper(pressel::sSettingAttr(model, L"modelic")));
      mTOC.SetMIDesc(pressel::sSettingAttr(model, L"desc"));
      mTOC.SetMIRespMail(pressel::sSettingAttr(model, L"respMail"));
      std::wstring restricted = sToLower(pressel::sSettingAttr(model, L"restricted"));
      mTOC.SetMIRestrict(restricted == L"1" || restricted == L"0" ? restricted : std::wstring());
    }
  }
  if (run != nullptr && run->oIsEnvironKORLA()) {
    CXmlNodeList files = root.selectNodes(L"TocMeta/TocFile");
    for (const CXmlNode& file : files) {
      std::wstring name = pressel::sSettingAttr(file, L"fileName");
      if (name.empty()) {
        hub.Write(MSG_ERROR, pressel_msg::kIncompleteTocMetaDefinitionNoFilename);
        continue;
      }
      CXmlNode material = file.attributes().getNamedItem(L"materialNo");
      std::wstring materialNo =
          material ? material.sNodeValue() : pressel::sSettingAttr(file, L"printCode");
      mTOC.AddTocMeta(name, pressel::sSettingAttr(file, L"title"), materialNo,
                      pressel::sSettingAttr(file, L"techregCode"));
    }
  }
  if (kind == CREA_FM) {
    struct SFMTemplate {
      const wchar_t* name;
      void (CIniTOC::*set)(const std::wstring&);
    };
    static const SFMTemplate kTemplates[] = {
        {L"FMTmpltTitle", &CIniTOC::SetTocFMTmpltTitle}, {L"FMTmpltFront", &CIniTOC::SetTocFMTmpltFront},
        {L"FMTmpltIVZ", &CIniTOC::SetTocFMTmpltIVZ},     {L"FMTmpltAVZ", &CIniTOC::SetTocFMTmpltAVZ},
        {L"FMTmpltTVZ", &CIniTOC::SetTocFMTmpltTVZ},     {L"FMTmpltVVZ", &CIniTOC::SetTocFMTmpltVVZ},
        {L"FMTmpltIDX", &CIniTOC::SetTocFMTmpltIDX},
    };
    for (const SFMTemplate& t : kTemplates)
      if (oJobText(root, t.name, text)) (mTOC.*t.set)(text);
    if (oJobText(root, L"FMNumAppendix", text))
      mTOC.SetTocFMNumAppendix(text == L"A1A2A3" ? FMNUMAPP_A1A2A3 : FMNUMAPP_ABC);
  }
  if ((kind == CREA_FM || unitTest || kind == CREA_PrvwIETD) && oJobText(root, L"OutPath", text))
    mOutput.SetOutPath(mPath.rsAddBasePath(text, ePubPathOut));
  if (unitTest && run->oIsUTestSavePub()) mConfig.SetSavePub(true);

  if (kind == CREA_PrvwHTML || kind == CREA_FM) mConfig.SetOptimizeSVG(false);
  if (kind == CREA_PrvwHTML || kind == CREA_FM || kind == CREA_PrvwIETD) {
    mConfig.SetCreatePackages(false);
    mConfig.SetCreateElectric(false);
    mConfig.SetCreatePDF(false);
  }
  if ((kind == CREA_DRAFT && !unitTest) || kind == CREA_DELETEALL) mConfig.SetCreatePackages(false);

  if (rewrite && !unitTest) {
    std::wstring own = run != nullptr ? run->rsGetDLLVersion() : std::wstring();
    if (!own.empty() && own != versionRead) root.SetAttribute(L"version", sToWString(sToString(own)));
    SavePubDocument(doc, path);
  }
}

void CPubSettings::ReadParts(const std::wstring& path, DWORD part, eCreation& kind) {
  CMessage& hub = rCGetMsgInst();
  if (!oFileExist(path)) hub.Write(MSG_CRITICAL, fundel_msg::kFileNotFound, path);
  CXmlDocument doc = pressel::LoadSettingDocument(path);
  CXmlNode root = doc.documentElement();
  if (!root || root.sBaseName() != L"publishParts") hub.Write(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes, std::wstring(L"publishParts"));
  for (CXmlNode node = root.firstChild(); node; node = node.nextSibling()) {
    if (node.eType() != eXmlElement || node.sNodeName() != L"Part") continue;
    if (pressel::uScanDecimal(pressel::sSettingAttr(node, L"num")) != part) continue;
    kind = eGetCreationByName(pressel::sSettingAttr(node, L"type"));
    std::wstring text;
    if (oJobText(node, L"PubTocCode", text)) mTOC.SetPubTocCode(text);
    if (oJobText(node, L"PubTocLang", text)) mTOC.SetPubTocLang(text);
    for (const CXmlNode& file : node.selectNodes(L"Files/File")) {
      std::wstring name;
      pressel::oSettingText(file, L".", name);
      if (!name.empty()) mPath.AddInFiles(name);
    }
  }
}
