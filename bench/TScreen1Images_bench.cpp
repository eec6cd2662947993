// Open Graph's reading of a picture: a whole small PNG, and a damaged JPEG whose segment
// runs past the end of the file (the decoder skips it two bytes at a time). Writing the full
// graph as `ximo plot` does: PNG at the screen's size, and PNG at scale 3, SVG and PDF from the
// record of what was drawn.
#include "files/file_status.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QOffscreenGraph.h"

#include "offscreen_app.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

struct Pictures {
    QTemporaryDir dir;
    std::string whole, damaged;

    Pictures() {
        whole = dir.filePath("whole.png").toStdString();
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (!ximo::writeImage(picture, whole, ximo::ImageKind::Png).ok) whole.clear();

        // Start of image, then a comment segment that claims 65,520 bytes and holds 5.
        damaged = dir.filePath("damaged.jpg").toStdString();
        std::ofstream(damaged, std::ios::binary) << std::string("\xff\xd8\xff\xfe\xff\xf0hello");
    }
};

const Pictures& pictures() {
    static const Pictures made;
    return made;
}

void BM_OpenPicture(benchmark::State& bench, bool damaged) {
    ximo::bench::offscreenApplication();
    const std::string& path = damaged ? pictures().damaged : pictures().whole;
    for (auto _ : bench) {
        QImage picture;
        const ximo::FileStatus read = ximo::readImage(path, picture);
        if (read.ok == damaged) bench.SkipWithError("unexpected outcome");
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK_CAPTURE(BM_OpenPicture, whole_png, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPicture, damaged_jpeg, true)->Unit(benchmark::kMillisecond);

// The default window's graph of x*sin(x), drawn and written to a file, each time from the start.
void BM_PlotFullGraph(benchmark::State& bench, ximo::ImageKind kind, int scale) {
    using namespace ximo;
    ximo::bench::offscreenApplication();
    QTemporaryDir dir;
    const std::string path = dir.filePath("graph").toStdString();
    for (auto _ : bench) {
        State s;
        CHOSEN(s, 0, 0);
        s.SFUNC = "x*sin(x)";
        Evaluator ev(s);
        OffscreenGraph graph;
        drawOffscreenGraph(s, ev, OffscreenDraw{}, graph);
        const FileStatus written = isBitmapKind(kind) && scale == 1
                                       ? writeImage(graph.lmap.image(), path, kind)
                                       : writeGraph({s, graph.image1, graph.drawn, graph.window},
                                                    {scale, scale >= 2, false}, path, kind);
        if (!written.ok) bench.SkipWithError(written.reason.c_str());
    }
}
BENCHMARK_CAPTURE(BM_PlotFullGraph, png_scale1, ximo::ImageKind::Png, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotFullGraph, png_scale3, ximo::ImageKind::Png, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotFullGraph, svg, ximo::ImageKind::Svg, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotFullGraph, pdf, ximo::ImageKind::Pdf, 1)->Unit(benchmark::kMillisecond);

} // namespace
