// Writing a skeleton file: refusals, the file's name, and creating it in one
// go without following a link or replacing a file.
#include "quillon/model/data_module_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/files.h"
#include "model/skeleton_text.h"
#include "quillon/model/messages.h"
#include "win/utf8.h"

namespace quillon {

namespace {

// Writes one data module entry as a new skeleton file and sends messages about failures and lost
// characters to the report sink. oWrite works from the context last given to SetContext, derives
// the path, rejects unusable or taken names, builds the text with eBuildSkeleton and hands it to
// createFile. The eCreate result separates a taken name from other failures, so that each gets its
// own message. No file is created until the skeleton text is complete.
enum class eCreate { Written, Exists, Failed };

// Creates the file (never an existing one, never through a link) and writes
// the bytes; a failed write removes the file it created.
eCreate createFile(const std::wstring& path, const std::wstring& text, bool xml) {
  std::string bytes;
  // The comma expression lets the SGML branch store its bytes and yield false, so only a failed
  // UTF-8 encoding of XML text returns here.
  if (xml ? !oEncodeText(text, eEncodingUTF8, false, bytes) : (bytes = sToString(text), false)) return eCreate::Failed;
  const std::string systemPath = sUtf16ToUtf8(path);
  // Exclusive creation tests and creates in one step, which covers a file that appears after
  // oWrite has called oFileExist.
  const int fd = ::open(systemPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? eCreate::Exists : eCreate::Failed;
  std::size_t done = 0;
  // A write may accept fewer bytes than asked, so the loop goes on from the first unwritten one
  // and repeats an interrupted call.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // close stands first in the condition so that the descriptor is released even after a short
  // write; its own error counts too.
  const bool ok = ::close(fd) == 0 && done == bytes.size();
  if (!ok) ::unlink(systemPath.c_str());
  return ok ? eCreate::Written : eCreate::Failed;
}

// The code text becomes the file name; one that would leave the folder is
// refused.
bool nameStaysInFolder(const std::wstring& name) {
  // The explicit length 3 puts the NUL character into the set; without it the literal would end
  // after the backslash.
  return name.find_first_of(std::wstring(L"/\\\0", 3)) == std::wstring::npos && name != L"." && name != L"..";
}

}  // namespace

CDataModuleFile::CDataModuleFile(IFrameReportSink& report) : mrReport(report), msSchemaBase(sGetSchemaBase()) {}

void CDataModuleFile::SetContext(const SDmWriteContext& context) {
  mContext = context;
  msSchemaBase = sGetSchemaBase();
}

bool CDataModuleFile::oWrite(CDataModule& entry, const std::wstring& folder, bool withPrefix, bool sgmlExtension) {
  if (!entry.oIsWritable(mContext)) return false;
  moXml = oIsXmlForm(mContext);
  const wchar_t* extension = moXml ? L".xml" : (sgmlExtension ? L".sgml" : L".sgm");
  const std::wstring code = entry.rGetCode().sGetDMC();
  const std::wstring path = folder + L"/" + (withPrefix ? L"DMC-" : L"") + code + extension;
  if (!nameStaysInFolder(code)) {
    mrReport.ReportMessage(eFrameReportErrorLine, guMsgFileNotSaved, {path});
    return false;
  }
  if (oFileExist(path)) {
    mrReport.ReportMessage(eFrameReportErrorLine, guMsgFileExists, {path});
    return false;
  }

  SSkeleton skeleton;
  switch (eBuildSkeleton(entry, mContext, msSchemaBase, skeleton)) {
    case eSkeletonNoBrexRef:
      mrReport.ReportMessage(eFrameReportErrorLine, guMsgBrexRefMissing, {code, entry.sGetTypeName()});
      return false;
    case eSkeletonNoContent:
      mrReport.ReportMessage(eFrameReportErrorLine, guMsgModuleNotGenerated, {code, entry.sGetTypeName()});
      return false;
    case eSkeletonOk:
      break;
  }

  switch (createFile(path, skeleton.sText, moXml)) {
    case eCreate::Exists:
      mrReport.ReportMessage(eFrameReportErrorLine, guMsgFileExists, {path});
      return false;
    case eCreate::Failed:
      mrReport.ReportMessage(eFrameReportErrorLine, guMsgFileNotSaved, {path});
      return false;
    case eCreate::Written:
      break;
  }
  // Lost characters are only a warning: the file stays and the result is true.
  for (const std::wstring& field : skeleton.vLostFields)
    mrReport.ReportMessage(eFrameReportWarningLine, guMsgSgmlCharsLost, {code, field});
  return true;
}

}  // namespace quillon
