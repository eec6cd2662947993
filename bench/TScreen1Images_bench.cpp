// Open Graph's reading of a picture: a whole small PNG, and a damaged JPEG whose segment
// runs past the end of the file (the decoder skips it two bytes at a time).
#include "ui/qt/QImageFiles.h"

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

} // namespace
