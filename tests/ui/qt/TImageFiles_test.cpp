// Graph picture files: a writer that fails midway (every kind) leaves the old file and gives
// the system's reason, a target that is not a regular file is refused, and a file name that
// is not valid UTF-8 is written and read under its own bytes; the PNG encoder's files read back
// pixel for pixel.
#include "codecs/png_writer.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "ui/qt/QImageFiles.h"

#include <QtTest>

#include <sys/stat.h>

#include <filesystem>

namespace ximo {

namespace {

// A picture with detail enough that no kind compresses it to a few bytes.
QImage picture() {
    QImage image(200, 120, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    return image;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Noise that deflate cannot shorten: several IDAT chunks, and rows longer than zlib's buffer.
QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

std::size_t entries(const testing::TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

} // namespace

class TImageFilesTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void aFailedWriteKeepsTheOldFileAndSaysWhy_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << int(ImageKind::Bmp) << "old.bmp";
        QTest::newRow("jpeg") << int(ImageKind::Jpeg) << "old.jpg";
        QTest::newRow("png") << int(ImageKind::Png) << "old.png";
    }
    void aFailedWriteKeepsTheOldFileAndSaysWhy() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        testing::TempDir dir;
        const std::string path = dir.file(name.toStdString());
        testing::writeBytes(path, "the old picture");
        // The file may not grow past 100 bytes: every write after them fails, as on a full disk.
        const FileStatus failure = testing::withFileSizeLimit(
            100, [&] { return writeImage(picture(), path, static_cast<ImageKind>(kind)); });
        QCOMPARE(q(failure.reason), q("Could not save " + path + ": File too large"));
        QCOMPARE(testing::readBytes(path), std::string("the old picture"));
        QCOMPARE(entries(dir), std::size_t(1));
    }

    void refusesATargetThatIsNotARegularFile() {
        testing::TempDir dir;
        const std::string fifo = dir.file("pipe.png");
        QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
        QCOMPARE(q(writeImage(picture(), fifo, ImageKind::Png).reason),
                 q("Could not save " + fifo + ": it is not a regular file"));
        QVERIFY(std::filesystem::is_fifo(fifo));
        QCOMPARE(entries(dir), std::size_t(1));
        // Reading one does not wait for a writer that never comes.
        QImage none;
        QCOMPARE(q(readImage(fifo, none).reason), q(missingFileMessage));
    }

    void aNameThatIsNotUtf8RoundTrips() {
        testing::TempDir dir;
        const std::string path = dir.file("bad\xff\xfe name.png");
        QVERIFY(writeImage(picture(), path, ImageKind::Png).ok);
        QCOMPARE(entries(dir), std::size_t(1));
        QVERIFY(std::filesystem::is_regular_file(path));
        QImage read;
        QVERIFY(readImage(path, read).ok);
        QCOMPARE(read.convertToFormat(QImage::Format_RGB888), picture());
    }
    void pngFilesReadBackPixelForPixel_data() {
        QTest::addColumn<QImage>("image");
        QTest::newRow("detail, 24-bit") << picture();
        QTest::newRow("one pixel") << QImage(1, 1, QImage::Format_RGB32);
        QTest::newRow("odd width") << picture().copy(3, 5, 7, 3).convertToFormat(QImage::Format_RGB32);
        QTest::newRow("premultiplied") << picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("indexed") << picture().convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("wide rows") << noise(30000, 3);
        QTest::newRow("over a mebibyte") << noise(700, 600);
    }
    void pngFilesReadBackPixelForPixel() {
        QFETCH(QImage, image);
        if (image.width() == 1) image.fill(qRgb(1, 2, 3));
        testing::TempDir dir;
        const std::string path = dir.file("graph.png");
        QVERIFY(writeImage(image, path, ImageKind::Png).ok);
        QImage read;
        QVERIFY(readImage(path, read).ok);
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    }

    // Only the first width words of each line are pixels; the encoder refuses what it can't write.
    void pngEncoderReadsLinesByTheirStride() {
        const std::vector<std::uint32_t> words{0xff0000, 0x00ff00, 0xdeadbeef,
                                               0x0000ff, 0xffffff, 0xdeadbeef};
        const auto png = encodePng({words.data(), 2, 2, 3});
        QVERIFY(png.has_value());
        QImage read;
        QVERIFY(read.loadFromData(reinterpret_cast<const uchar*>(png->data()), int(png->size()), "png"));
        QCOMPARE(read.size(), QSize(2, 2));
        QCOMPARE(read.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(read.pixel(1, 0), qRgb(0, 255, 0));
        QCOMPARE(read.pixel(0, 1), qRgb(0, 0, 255));
        QCOMPARE(read.pixel(1, 1), qRgb(255, 255, 255));
        QVERIFY(!encodePng({words.data(), 0, 2, 3}));
        QVERIFY(!encodePng({words.data(), 4, 1, 3}));
        QVERIFY(!encodePng({nullptr, 1, 1, 1}));
    }
};

} // namespace ximo

QTEST_MAIN(ximo::TImageFilesTest)
#include "TImageFiles_test.moc"
