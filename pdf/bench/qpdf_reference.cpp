// The reference of the file benchmark: libqpdf builds the same pages,
// annotations and font and writes them with QPDFWriter. Compiled as C++17:
// qpdf's headers do not build as C++20 with clang.
#ifdef ZERAN_FOLIVO_HAVE_QPDF
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>
#include <vector>

// Builds a PDF in memory with one page per content string and writes it to the given path. Font
// and resources are made once and put into each page; the page then gets its content stream and a
// link annotation, and every tenth page a note with its popup too. The writer runs last, over the
// finished document, and the compress flag decides how streams are stored.
void FolivoQpdfWrite(const std::vector<std::string>& contents, const std::string& path, bool compress) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey("/F0", font);
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  // The resources are a direct dictionary and so are written out inside each page, but the font in
  // them is an indirect object and is stored once.
  resources.replaceKey("/Font", fonts);
  for (std::size_t p = 0; p < contents.size(); ++p) {
    QPDFObjectHandle page =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, contents[p]));
    page.replaceKey("/Resources", resources);
    QPDFObjectHandle annots = QPDFObjectHandle::newArray();
    annots.appendItem(pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [40 800 240 788] /Dest (VX.Link.Attach1) >>")));
    // Counted from zero: 25 pages give notes on pages 0, 10 and 20.
    if (p % 10 == 0) {
      QPDFObjectHandle note = pdf.makeIndirectObject(QPDFObjectHandle::parse(
          "<< /Type /Annot /Subtype /Text /Rect [280 682 298 700] /Name /Note /C [1 1 0] "
          "/CreationDate (D:20240101120000+01'00') /M (D:20240101120000+01'00') /T (Ann) /Subj (Notiz) "
          "/Contents (Note text) >>"));
      QPDFObjectHandle popup = pdf.makeIndirectObject(
          QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Popup /F 28 /Open false /Rect [375 590 595 700] >>"));
      // Note and popup refer to each other. This works because both are indirect objects, so the
      // keys hold references and not nested copies.
      popup.replaceKey("/Parent", note);
      note.replaceKey("/Popup", popup);
      note.replaceKey("/P", page);
      annots.appendItem(note);
      annots.appendItem(popup);
    }
    page.replaceKey("/Annots", annots);
    pdf.addPage(page, false);
  }
  QPDFWriter writer(pdf, path.c_str());
  writer.setCompressStreams(compress);
  writer.setStreamDataMode(compress ? qpdf_s_compress : qpdf_s_uncompress);
  // A fixed file ID in place of a generated one, so the ID does not differ between runs.
  writer.setStaticID(true);
  writer.write();
}
#endif
