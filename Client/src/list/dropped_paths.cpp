// What a drop on a document list carries, without widgets: the local paths
// of a uri list, the checks of the drop worker, and the DROPFILES block of
// the exported paths.
#include <QString>
#include <QUrl>

#include "fundel/paths.h"
#include "fundel/strings.h"
#include "quillon/base/message_ids.h"
#include "quillon/cache/cache_entry.h"
#include "quillon/list/doc_list_dnd.h"

namespace {

void AppendUInt32(QByteArray& block, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) block.append(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

bool oLocalPathsFromUriList(const std::string& uriList, std::vector<std::wstring>& paths) {
  paths.clear();
  const QStringList lines = QString::fromUtf8(uriList.data(), static_cast<qsizetype>(uriList.size()))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QUrl url(line, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) return false;
    const QString path = url.toLocalFile();
    if (path.isEmpty()) return false;
    paths.push_back(path.toStdWString());
  }
  return !paths.empty();
}

bool oCheckDroppedPaths(const std::vector<std::wstring>& paths, const std::function<bool(const std::wstring&)>& isFolder,
                        SDroppedFiles& result) {
  result = SDroppedFiles{};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::wstring& path = paths[i];
    if (isFolder(path)) {
      result.muMessage = quillon_msg::kCannotImportCompleteFoldersInto;
      return false;
    }
    std::wstring folder, name, extension;
    SplitPath(path, &folder, &name, &extension);
    const std::wstring bare = extension.empty() ? name : name + L"." + extension;
    if (sToLower(extension) == L"lnk") {
      result.muMessage = quillon_msg::kCannotImportLinksIntoSystem;
      result.msParam = bare;
      return false;
    }
    if (i == 0) {
      result.msFolder = folder;
    } else if (folder != result.msFolder) {
      result.muMessage = quillon_msg::kFilesFromDifferentFoldersCannot;
      return false;
    }
    // Only one plain name per path reaches the import, relative to the folder.
    if (!oIsCacheFileName(bare)) return false;
    result.mvNames.push_back(bare);
  }
  return !result.mvNames.empty();
}

QByteArray hCreateDropFiles(const std::vector<std::wstring>& paths) {
  QByteArray block;
  if (paths.empty()) return block;
  AppendUInt32(block, 20);  // offset of the first name
  AppendUInt32(block, 0);   // drop point
  AppendUInt32(block, 0);
  AppendUInt32(block, 0);   // not in the non-client area
  AppendUInt32(block, 1);   // wide names
  auto appendWide = [&block](char16_t c) {
    block.append(static_cast<char>(c & 0xFF));
    block.append(static_cast<char>(c >> 8));
  };
  for (const std::wstring& path : paths) {
    for (const char16_t c : QString::fromStdWString(path).toStdU16String()) appendWide(c);
    appendWide(0);
  }
  appendWide(0);
  return block;
}
