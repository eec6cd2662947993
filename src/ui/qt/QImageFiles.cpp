// Reading and writing graph pictures: QImageReader, QImageWriter for BMP and JPEG, and our
// own run-length PNG encoder, several times faster than Qt's on large graphs. File names stay
// the system's bytes: Qt cannot hold a name that is not valid UTF-8 in a QString, so the
// files are opened here and Qt gets the open device.
#include "ui/qt/QImageFiles.h"

#include "codecs/png_writer.h"
#include "files/atomic_save.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ximo {

namespace {
// An image writer's output: the bytes go into an AtomicFile, which keeps the first failure
// for the caller. The writer is not told (libpng would print its own message on standard
// error); writes after a failure cost nothing.
class AtomicFileDevice : public QIODevice {
  public:
    explicit AtomicFileDevice(AtomicFile& file) : m_file(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        m_file.write({data, static_cast<std::size_t>(size)});
        return size;
    }

  private:
    AtomicFile& m_file;
};

// Qt's decoders accept some damaged files: a truncated JPEG comes back grey at the bottom
// with only a logged warning, a truncated BMP with its missing rows unset. The reader
// therefore watches the decoder's warnings and, for BMP (read row by row), whether it
// asked for bytes the file does not have. The file is read unbuffered, so every request
// comes here; at the end of the file the answer is known without asking the system (a
// damaged header can make a decoder ask once for each of tens of thousands of rows).
class WatchedFile : public QFile {
  public:
    using QFile::QFile;
    bool readPastEnd = false;

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_size < 0) m_size = size();
        const qint64 n = pos() >= m_size ? 0 : QFile::readData(data, maxSize);
        if (n < maxSize) readPastEnd = true;
        return n;
    }

  private:
    qint64 m_size = -1; // the size of the file, read once
};

// The one read in progress (all reads run on the user-interface thread): the message
// handler marks it damaged.
bool* decoderComplained = nullptr;
QtMessageHandler previousHandler = nullptr;

void watchDecoder(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (decoderComplained != nullptr && context.category != nullptr &&
        QByteArray(context.category).startsWith("qt.gui.imageio"))
        *decoderComplained = true;
    if (previousHandler != nullptr) previousHandler(type, context, text);
}

const char* formatOf(ImageKind kind) {
    switch (kind) {
    case ImageKind::Bmp:
        return "bmp";
    case ImageKind::Jpeg:
        return "jpeg";
    case ImageKind::Png:
        return "png";
    case ImageKind::Svg:
    case ImageKind::Pdf:
    case ImageKind::None:
        break;
    }
    return nullptr;
}
} // namespace

FileStatus writeImage(const QImage& image, const std::string& path, ImageKind kind) {
    const char* format = formatOf(kind);
    if (format == nullptr) return FileStatus::failure(saveRefusedMessage);
    if (image.isNull()) return FileStatus::failure("There is no picture to save.");
    const auto cannotSave = [&path](const std::string& why) {
        return FileStatus::failure("Could not save " + path + ": " + why);
    };
    AtomicFile file(path);
    if (!file.status().ok) return cannotSave(file.cause());
    if (kind == ImageKind::Png) {
        const QImage words =
            image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        const auto png = encodePng({reinterpret_cast<const std::uint32_t*>(words.constBits()), words.width(),
                                    words.height(), std::size_t(words.bytesPerLine()) / 4});
        if (!png) return cannotSave("the picture is too large for a PNG file");
        file.write(*png);
        if (!file.status().ok) return cannotSave(file.cause());
        if (const FileStatus committed = file.commit(); !committed.ok) return cannotSave(file.cause());
        return {};
    }
    AtomicFileDevice device(file);
    QImageWriter writer(&device, format);
    if (kind == ImageKind::Jpeg) writer.setQuality(100);
    // The files hold 24-bit pixels, as the plot has them. The file's own record of a failed
    // write decides, with the system's reason.
    const bool written = writer.write(image.convertToFormat(QImage::Format_RGB888));
    if (!file.status().ok) return cannotSave(file.cause());
    if (!written) return cannotSave(writer.errorString().toStdString());
    if (const FileStatus committed = file.commit(); !committed.ok) return cannotSave(file.cause());
    return {};
}

FileStatus readImage(const std::string& path, QImage& image) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileStatus::failure(missingFileMessage);
    const auto cannotOpen = [&path](const std::string& why) {
        return FileStatus::failure("Could not open " + path + ": " + why);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return cannotOpen(std::strerror(errno));
    WatchedFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpen(file.errorString().toStdString());
    }
    QImageReader::setAllocationLimit(imageAllocationLimitMb);
    QImageReader reader(&file);
    const QByteArray format = reader.format(); // finding the format reads the header only
    file.readPastEnd = false;
    bool complained = false;
    decoderComplained = &complained;
    previousHandler = qInstallMessageHandler(watchDecoder);
    QImage read;
    const bool done = reader.read(&read);
    qInstallMessageHandler(previousHandler);
    decoderComplained = nullptr;
    if (!done || read.isNull()) return cannotOpen(reader.errorString().toStdString());
    if (complained || (format == "bmp" && file.readPastEnd))
        return cannotOpen("the file is damaged or incomplete");
    image = std::move(read);
    return {};
}

} // namespace ximo
