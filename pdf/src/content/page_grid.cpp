// The operator text of a ruled grid.
#include "content/page_grid.h"

#include "folivo/objects.h"

// Writes each line of the grid as its own stroked path, in the order the lines were added. The
// first and last entries of each set are taken as its outer lines, so lines must be added in order
// of position. With fewer than two lines in either set the result is empty.
std::string CPDFPageGrid::sGetStream() const {
  std::string out;
  if (mvHoriz.size() < 2 || mvVerti.size() < 2) return out;
  auto line = [&out](double width, double x1, double y1, double x2, double y2) {
    CPDFObjBaseStream::AppendFormat(width, out);
    out += " w ";
    CPDFObjBaseStream::AppendFormat(x1, out);
    out += ' ';
    CPDFObjBaseStream::AppendFormat(y1, out);
    out += " m ";
    CPDFObjBaseStream::AppendFormat(x2, out);
    out += ' ';
    CPDFObjBaseStream::AppendFormat(y2, out);
    out += " l S\r\n";
  };
  // Half a line width is added at both ends so that the lines run past the outermost crossing
  // positions.
  const double h = mvHoriz.front().second / 2;
  const double x1 = mvVerti.front().first - h;
  const double x2 = mvVerti.back().first + h;
  for (const auto& horiz : mvHoriz) line(horiz.second, x1, horiz.first, x2, horiz.first);
  const double v = mvVerti.front().second / 2;
  const double y1 = mvHoriz.front().first - v;
  const double y2 = mvHoriz.back().first + v;
  for (const auto& verti : mvVerti) line(verti.second, verti.first, y1, verti.first, y2);
  return out;
}
