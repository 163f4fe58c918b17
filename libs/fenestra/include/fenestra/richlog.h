// The read-only message and log view: CRichEditCtrlEx appends coloured lines,
// overwrites the lines written since a start mark (a progress line updated in
// place), writes separator and time lines, embeds bitmaps and saves or loads
// its content as text or RTF. CRichLogCtrl adds a colour per message level.
//
// Marks are document positions (a line break counts one); lGetLength counts a
// break as two, as the text length of the platform did. Text files are
// Latin-1 ("?" for characters above 255) with CR LF line ends. RTF is the
// library's own subset: font and colour tables, \b, \uN, \par and PNG
// pictures (\pict\pngblip).
#pragma once

#include <QImage>
#include <QTextEdit>

#include <string>
#include <vector>

#include "fundel/language.h"
#include "win/types.h"

class QTextDocument;

// The document as RTF.
std::string sDocumentToRtf(const QTextDocument& document);
// Replaces the document's content by the RTF; false (content untouched) when
// the text is not RTF or its groups do not balance.
bool oRtfToDocument(const std::string& rtf, QTextDocument& document);

class CRichEditCtrlEx : public QTextEdit {
 public:
  explicit CRichEditCtrlEx(QWidget* parent = nullptr);

  void Init(eLanguage language);
  void InitFormat();
  void InitMessage();
  void LogMessage(const std::wstring& text, unsigned long color, bool bold, const wchar_t* face = nullptr);
  void LogMessage(UINT messageId, unsigned long color, bool bold);
  void LogLine(unsigned long color);
  void LogLineDouble(unsigned long color);
  void LogTime(unsigned long color);
  void LogBitmap(const QImage& bitmap);
  void ShowMessage(const std::wstring& text);
  void SetStartPos(bool set);
  bool oIsStartPos() const { return miStartMark >= 0; }
  // The text length with every line break counted as two.
  long lGetLength() const;
  void DisplayBand();
  // False for a locked file or one that cannot be written (nothing written).
  bool oSaveLOGFile(bool rtf, const wchar_t* file);
  // False for a file that cannot be read, is empty (text) or does not parse
  // (RTF); the content then stays.
  bool oReadLOGFile(bool rtf, const wchar_t* file);

  // The text as the platform held it: breaks as CR LF.
  std::wstring sGetWindowText() const;

 protected:
  // Tahoma 8 pt, black; a start indent of 100 twips and the tab stops.
  void ApplyDefaultFormat(const std::vector<int>& tabsTwips);

  eLanguage meLanguage = static_cast<eLanguage>(1);
  bool mbFresh = true;
  int miStartMark = -1;

 private:
  void ScrollToEnd();
  void RequestScrollToEnd();
  int miImageCount = 0;
  bool mbScrollPending = false;
};

class CRichLogCtrl : public CRichEditCtrlEx {
 public:
  explicit CRichLogCtrl(QWidget* parent = nullptr);

  void Initialize(eLanguage language);
  bool oIsInit() const { return mbInitialised; }
  void LogMessageINI(const std::wstring& text) { LogMessage(text, muIniColor, false); }
  void LogMessageINI(unsigned long id) { LogMessage(static_cast<UINT>(id), muIniColor, false); }
  void LogMessageERROR(const std::wstring& text) { LogMessage(text, muErrorColor, false); }
  void LogMessageERROR(unsigned long id) { LogMessage(static_cast<UINT>(id), muErrorColor, false); }
  void LogMessageMAJOR(const std::wstring& text) { LogMessage(text, muMajorColor, false); }
  void LogMessageMAJOR(unsigned long id) { LogMessage(static_cast<UINT>(id), muMajorColor, false); }
  void LogMessageWARNING(const std::wstring& text) { LogMessage(text, muWarningColor, false); }
  void LogMessageWARNING(unsigned long id) { LogMessage(static_cast<UINT>(id), muWarningColor, false); }
  void LogMessageDEBUG(const std::wstring& text) { LogMessage(text, muDebugColor, false); }
  void LogMessageDEBUG(unsigned long id) { LogMessage(static_cast<UINT>(id), muDebugColor, false); }
  void LogMessageCORR(const std::wstring& text) { LogMessage(text, muCorrColor, false); }
  void LogMessageCORR(unsigned long id) { LogMessage(static_cast<UINT>(id), muCorrColor, false); }
  void LogMessageCRITICAL(const std::wstring& text) { LogMessage(text, muCriticalColor, true); }
  void LogLineCRITICAL() { LogLine(muCriticalColor); }
  void LogTime(unsigned long color) { CRichEditCtrlEx::LogTime(color); }

 private:
  bool mbInitialised = false;
  COLORREF muIniColor = RGB(0, 61, 124);
  COLORREF muErrorColor = RGB(191, 0, 0);
  COLORREF muMajorColor = RGB(191, 0, 0);
  COLORREF muCriticalColor = RGB(255, 0, 0);
  COLORREF muWarningColor = RGB(255, 128, 0);
  COLORREF muDebugColor = RGB(128, 128, 128);
  COLORREF muCorrColor = RGB(0, 128, 0);
};
