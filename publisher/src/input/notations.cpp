// The notations every module may use.
#include "input/notations.h"

#include <regex>
#include <set>

namespace pressel_input {
namespace {
// The notations every module may use: lower-case name and system id, then
// both in upper case; "pg3" is the notation of 3gp files.
const wchar_t kStandardNotations[] =
    L"<!NOTATION pg3 SYSTEM '3gp'><!NOTATION PG3 SYSTEM '3GP'>\r\n"
    L"<!NOTATION avi SYSTEM 'avi'><!NOTATION AVI SYSTEM 'AVI'>\r\n"
    L"<!NOTATION cgm SYSTEM 'cgm'><!NOTATION CGM SYSTEM 'CGM'>\r\n"
    L"<!NOTATION fax SYSTEM 'fax'><!NOTATION FAX SYSTEM 'FAX'>\r\n"
    L"<!NOTATION flv SYSTEM 'flv'><!NOTATION FLV SYSTEM 'FLV'>\r\n"
    L"<!NOTATION gif SYSTEM 'gif'><!NOTATION GIF SYSTEM 'GIF'>\r\n"
    L"<!NOTATION jpg SYSTEM 'jpg'><!NOTATION JPG SYSTEM 'JPG'>\r\n"
    L"<!NOTATION jpeg SYSTEM 'jpeg'><!NOTATION JPEG SYSTEM 'JPEG'>\r\n"
    L"<!NOTATION j2k SYSTEM 'j2k'><!NOTATION J2K SYSTEM 'J2K'>\r\n"
    L"<!NOTATION jp2 SYSTEM 'jp2'><!NOTATION JP2 SYSTEM 'JP2'>\r\n"
    L"<!NOTATION m4v SYSTEM 'm4v'><!NOTATION M4V SYSTEM 'M4V'>\r\n"
    L"<!NOTATION mid SYSTEM 'mid'><!NOTATION MID SYSTEM 'MID'>\r\n"
    L"<!NOTATION midi SYSTEM 'midi'><!NOTATION MIDI SYSTEM 'MIDI'>\r\n"
    L"<!NOTATION mkv SYSTEM 'mkv'><!NOTATION MKV SYSTEM 'MKV'>\r\n"
    L"<!NOTATION mov SYSTEM 'mov'><!NOTATION MOV SYSTEM 'MOV'>\r\n"
    L"<!NOTATION mp3 SYSTEM 'mp3'><!NOTATION MP3 SYSTEM 'MP3'>\r\n"
    L"<!NOTATION mp4 SYSTEM 'mp4'><!NOTATION MP4 SYSTEM 'MP4'>\r\n"
    L"<!NOTATION mpg SYSTEM 'mpg'><!NOTATION MPG SYSTEM 'MPG'>\r\n"
    L"<!NOTATION mpeg SYSTEM 'mpeg'><!NOTATION MPEG SYSTEM 'MPEG'>\r\n"
    L"<!NOTATION mts SYSTEM 'mts'><!NOTATION MTS SYSTEM 'MTS'>\r\n"
    L"<!NOTATION ogg SYSTEM 'ogg'><!NOTATION OGG SYSTEM 'OGG'>\r\n"
    L"<!NOTATION opus SYSTEM 'opus'><!NOTATION OPUS SYSTEM 'OPUS'>\r\n"
    L"<!NOTATION pdf SYSTEM 'pdf'><!NOTATION PDF SYSTEM 'PDF'>\r\n"
    L"<!NOTATION png SYSTEM 'png'><!NOTATION PNG SYSTEM 'PNG'>\r\n"
    L"<!NOTATION svg SYSTEM 'svg'><!NOTATION SVG SYSTEM 'SVG'>\r\n"
    L"<!NOTATION swf SYSTEM 'swf'><!NOTATION SWF SYSTEM 'SWF'>\r\n"
    L"<!NOTATION tif SYSTEM 'tif'><!NOTATION TIF SYSTEM 'TIF'>\r\n"
    L"<!NOTATION tiff SYSTEM 'tiff'><!NOTATION TIFF SYSTEM 'TIFF'>\r\n"
    L"<!NOTATION vob SYSTEM 'vob'><!NOTATION VOB SYSTEM 'VOB'>\r\n"
    L"<!NOTATION webm SYSTEM 'webm'><!NOTATION WEBM SYSTEM 'WEBM'>\r\n"
    L"<!NOTATION wma SYSTEM 'wma'><!NOTATION WMA SYSTEM 'WMA'>\r\n"
    L"<!NOTATION wmv SYSTEM 'wmv'><!NOTATION WMV SYSTEM 'WMV'>\r\n"
    L"<!NOTATION x3d SYSTEM 'x3d'><!NOTATION X3D SYSTEM 'X3D'>\r\n";

}  // namespace

// The text is a static array that lives as long as the process, so the pointer stays valid and
// nobody frees it.
const wchar_t* pcStandardNotations() { return kStandardNotations; }

// The names are taken out of the declarations text itself, so a notation added there is known here
// without a second list. The set is built on the first call; C++ makes that initialisation safe
// when several threads arrive at once. Case counts: "png" and "PNG" are found, "Png" is not.
bool oIsStandardNotation(const std::wstring& name) {
  static const std::set<std::wstring> names = [] {
    std::set<std::wstring> found;
    // The iterator below keeps positions in this string and a pointer to the regex, so both must
    // be named objects that outlive the loop; a temporary would leave it dangling.
    const std::wstring list = kStandardNotations;
    // The group ends at the first blank or ">", so "<!NOTATION pg3 SYSTEM '3gp'>" yields "pg3".
    // The system id is not collected: "3gp" is no standard name.
    const std::wregex declaration(L"<!NOTATION ([^ >]+)");
    // A default-constructed iterator marks the end of the matches.
    for (auto it = std::wsregex_iterator(list.begin(), list.end(), declaration); it != std::wsregex_iterator(); ++it)
      found.insert((*it)[1].str());
    return found;
  }();
  return names.count(name) != 0;
}
}  // namespace pressel_input
