// Any bytes opened as a graph picture, under each name the Open Graph command accepts
// (.bmp, .jpg, .png): the read ends with a picture, which is then stretched onto a plot as
// the graph window does, or with a one-line reason.
#include "scratch_files.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QPainterCanvas.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The decoders' warnings about damaged files are expected here by the thousand.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"graph.bmp", "graph.jpg", "graph.png"}) {
        const std::string path = ximo::fuzz::putScratchFile(name, bytes);
        QImage picture;
        if (const ximo::FileStatus read = ximo::readImage(path, picture); !read.ok) {
            const std::string& why = read.reason;
            if (why.empty() || why.find('\n') != std::string::npos) {
                std::fprintf(stderr, "%s: not a one-line reason: \"%s\"\n", name, why.c_str());
                std::abort();
            }
            continue;
        }
        if (picture.isNull()) {
            std::fprintf(stderr, "%s: read without a reason, but no picture\n", name);
            std::abort();
        }
        ximo::QPainterCanvas plot(120, 90);
        plot.stretchDraw({0, 0, plot.width(), plot.height()}, picture);
        (void)plot.image();
    }
    return 0;
}
