// A generated SVG of 10,000 elements placed on one page and written to a PDF,
// against rsvg-convert making a PDF of the same file (one process per file);
// and the drawing alone of a figure in the form the CGM conversion writes.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "svg/svg_draw.h"

// Measures SVG drawing from three sides: a large generated file placed on a page and written as a
// PDF, a converted figure with only its drawing timed, and the arc conversion alone. A static
// object writes both SVG files on first use and removes their folder at process exit. The
// reference benchmark starts rsvg-convert on the same large file, once per iteration, and waits
// for it; the child process gets this process's environment.
extern char** environ;

namespace {

// Paths with curves and arcs, rects, circles, polylines, texts, translated
// and mirrored groups and hatch fills, 10,000 elements in all.
std::string sFolivoBenchSvg() {
  std::string svg =
      "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='800' height='1000'>\n<defs>"
      "<pattern id='h' patternUnits='userSpaceOnUse' width='6' height='6'><g style='stroke:#000000;stroke-width:1'>"
      "<path d='M0,3l6,0'/></g></pattern></defs>\n";
  // Counts groups as well as shapes. A group adds 1 + 49 = 50, so 200 groups make up the 10,000.
  int elements = 0;
  for (int group = 0; elements < 10000; ++group) {
    const bool mirrored = group % 4 == 3;
    // In a mirrored group the translation applies first and the scale after it, so x becomes 800 -
    // x: 100 lands at 700. The shapes therefore stay within the width of 800.
    svg += mirrored ? "<g transform='scale(-1,1) translate(-800,0)'>\n"
                    : "<g transform='translate(" + std::to_string(group % 10 * 8) + "," +
                          std::to_string(group % 7 * 9) + ")'>\n";
    ++elements;
    for (int i = 0; i < 49 && elements < 10000; ++i, ++elements) {
      // The remainders keep the start point below 760 and 960, which leaves room for the shape
      // within 800 by 1000. With i = 1 and group = 2, x is 37 + 22 = 59 and y is 53 + 34 = 87.
      const int x = (i * 37 + group * 11) % 760, y = (i * 53 + group * 17) % 960;
      const std::string xs = std::to_string(x), ys = std::to_string(y);
      switch (i % 6) {
        case 0:
          svg += "<path d='M" + xs + " " + ys + " C " + xs + " " + std::to_string(y + 20) + " " +
                 std::to_string(x + 30) + " " + std::to_string(y + 20) + " " + std::to_string(x + 30) + " " + ys +
                 " A 12 6 0 0 1 " + xs + " " + ys + " Z' style='fill:#3366cc;stroke:#000000;stroke-width:1'/>\n";
          break;
        case 1:
          // The fill refers to the pattern h in the defs above; renaming one without the other
          // would lose the hatching.
          svg += "<rect x='" + xs + "' y='" + ys + "' width='30' height='20' style='fill:url(#h);stroke:#000000'/>\n";
          break;
        case 2:
          svg += "<circle cx='" + xs + "' cy='" + ys + "' r='9' style='fill:#cc3333'/>\n";
          break;
        case 3:
          svg += "<polyline points='" + xs + "," + ys + " " + std::to_string(x + 10) + "," + std::to_string(y + 15) +
                 " " + std::to_string(x + 20) + "," + ys + "' style='fill:none;stroke:#008800;stroke-width:2'/>\n";
          break;
        case 4:
          svg += "<text x='" + xs + "' y='" + ys + "' style='font-size:10px;font-family:Arial'>Label " +
                 std::to_string(i) + "</text>\n";
          break;
        default:
          svg += "<path d='M" + xs + "," + ys + " q 10 -20 20 0 t 20 0 a 8 8 0 1 0 -40 0' "
                 "style='fill:none;stroke:#aa00aa;stroke-width:1.5'/>\n";
          break;
      }
    }
    svg += "</g>\n";
  }
  return svg + "</svg>\n";
}

// A figure as the CGM conversion writes them: 2,000 paths of absolute
// coordinates with five decimals (polylines and circular arcs), each with a
// style attribute.
std::string sFolivoBenchFigure() {
  std::string svg = "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 800 1105'>\n";
  char point[64];
  for (int i = 0; i < 2000; ++i) {
    // The start lies between 20.12345 and 779.12345 across. The twelve steps below add up to
    // 20.7846, so the last point stays just inside the viewBox width of 800.
    const double x = 20 + (i * 37 % 760) + 0.12345, y = 20 + (i * 53 % 1060) + 0.54321;
    std::string d;
    std::snprintf(point, sizeof point, "M%.5f,%.5f", x, y);
    d += point;
    for (int k = 1; k <= 12; ++k) {
      std::snprintf(point, sizeof point, "L%.5f,%.5f", x + k * 1.73205, y + (k % 3) * 2.23607);
      d += point;
    }
    // Every fourth path, 500 in all, ends in an arc. Its chord is about 20.2 long, more than twice
    // the radius of 6.5, so by the SVG rules the radius is scaled up to half the chord.
    if (i % 4 == 0) {
      std::snprintf(point, sizeof point, "A6.5,6.5 0 1 1 %.5f,%.5f", x + 3.14159, y + 9.86960);
      d += point;
    }
    svg += "<path d='" + d + "z' style='fill:none;stroke:#000000;stroke-width:0.53'/>\n";
  }
  return svg + "</svg>\n";
}

struct SFolivoBenchFiles {
  SFolivoBenchFiles() {
    // The process id in the name keeps runs at the same time apart.
    folder = std::filesystem::temp_directory_path() / ("folivo_svg_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    svg = (folder / "big.svg").string();
    std::ofstream(svg) << sFolivoBenchSvg();
    figure = (folder / "figure.svg").string();
    std::ofstream(figure) << sFolivoBenchFigure();
  }
  ~SFolivoBenchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::string svg;
  std::string figure;
};

SFolivoBenchFiles& rFolivoBenchFiles() {
  static SFolivoBenchFiles files;
  return files;
}

void BM_FolivoSvgToPdf(benchmark::State& state) {
  const SFolivoBenchFiles& files = rFolivoBenchFiles();
  const std::string pdf = (files.folder / "ours.pdf").string();
  for (auto _ : state) {
    CPDFMain doc;
    // 600 by 750 has the same proportions as the 800 by 1000 of the drawing, a factor of 0.75 in
    // both directions.
    doc.SetPageSize(600, 750);
    doc.oPrintOpen(pdf);
    doc.AddThread(doc.pCAddSource("bench.xml"));
    CPDFObjPage* page = doc.pCAddPage(nullptr);
    page->DrawImageSVG(0, 0, 600, 750, files.svg, 0);
    doc.PrintPage(page);
    doc.DeleteThread();
    doc.PrintClose();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FolivoSvgToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing of a converted figure into a page's content (the loading of
// the figure, its styles and path data, the numbers written), without the
// writing of the file.
void BM_FolivoSvgFigureDrawing(benchmark::State& state) {
  const SFolivoBenchFiles& files = rFolivoBenchFiles();
  const std::string pdf = (files.folder / "figure.pdf").string();
  for (auto _ : state) {
    // Opening the document and making the page stay out of the measured time; the clock runs again
    // only for the drawing call.
    state.PauseTiming();
    CPDFMain doc;
    doc.SetPageSize(600, 750);
    doc.oPrintOpen(pdf);
    doc.AddThread(doc.pCAddSource("bench.xml"));
    CPDFObjPage* page = doc.pCAddPage(nullptr);
    state.ResumeTiming();
    page->DrawImageSVG(0, 0, 600, 750, files.figure, 0);
    state.PauseTiming();
    doc.PrintPage(page);
    doc.DeleteThread();
    doc.PrintClose();
    // The timer has to be running again here, because the next pass begins by pausing it.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FolivoSvgFigureDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// Circular arcs as Bezier segments, the chords and flags seeded: the part of
// the path data that takes sines and cosines.
void BM_FolivoSvgCircleArcs(benchmark::State& state) {
  struct SArc {
    SPoint start, end;
    double radius;
    bool sweep, large;
  };
  // The fixed seed gives the same arcs in each run of the same build, so figures can be compared
  // between runs.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> coordinate(0, 400), radius(2, 300);
  std::vector<SArc> arcs(4096);
  // Chords and radii are drawn independently, so the mix includes arcs whose radius is less than
  // half the chord, such as radius 2 with a chord of 100. No circle of that radius passes through
  // both ends.
  for (SArc& arc : arcs)
    arc = {SPoint(coordinate(random), coordinate(random)), SPoint(coordinate(random), coordinate(random)),
           radius(random), (random() & 1) != 0, (random() & 2) != 0};
  std::size_t points = 0;
  for (auto _ : state)
    for (const SArc& arc : arcs) {
      const std::vector<SPoint> bezier =
          CPDFSvgPath::vArcToBezierCircle(arc.start, arc.end, arc.radius, arc.sweep, arc.large, 0, SPoint());
      // The sum goes to DoNotOptimize after the loop, so the compiler has to keep the results.
      points += bezier.size();
      benchmark::DoNotOptimize(bezier.data());
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arcs.size()));
  benchmark::DoNotOptimize(points);
}
BENCHMARK(BM_FolivoSvgCircleArcs)->Unit(benchmark::kMicrosecond);

void BM_FolivoRsvgToPdf(benchmark::State& state) {
  const SFolivoBenchFiles& files = rFolivoBenchFiles();
  const std::string pdf = (files.folder / "reference.pdf").string();
  std::string program = "/usr/bin/rsvg-convert";
  // Without the program the benchmark is reported as skipped, and the others still run.
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError("rsvg-convert (librsvg2-bin) is not installed");
    return;
  }
  // posix_spawn takes pointers to non-const char, so the arguments are held in strings with
  // writable buffers. They have to outlive the loop, since argv only points into them.
  std::string format = "-f", kind = "pdf", output = "-o";
  std::string input = files.svg, target = pdf;
  char* argv[] = {program.data(), format.data(), kind.data(), output.data(), target.data(), input.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    // posix_spawn returns the error number itself and not -1, so any value other than zero means
    // that no child was started.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("rsvg-convert did not start");
      return;
    }
    int status = 0;
    // Waiting here puts the child's whole run into the measured time and reaps it, so no zombies
    // collect over the iterations.
    waitpid(child, &status, 0);
  }
  state.SetItemsProcessed(state.iterations());
}
// Wall time is needed here: the work happens in another process, whose CPU time is not counted for
// this one.
BENCHMARK(BM_FolivoRsvgToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
