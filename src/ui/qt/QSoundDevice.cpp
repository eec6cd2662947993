// The system's sound output.
#include "ui/qt/QSoundDevice.h"

#include "sound/tone_voice.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace ximo {

namespace {
// Plays stereo frames by pushing them into a Qt audio sink. open() starts the sink on the default
// output, and the QIODevice it returns marks the device as open: while that is null, room() gives
// 0 and write() drops its frames. A caller asks room() before each write and passes no more than
// that.
constexpr int frameBytes = 4; // two channels of 16 bits
}

QtSoundDevice::QtSoundDevice() = default;

QtSoundDevice::~QtSoundDevice() {
    close();
}

std::string QtSoundDevice::open() {
    if (m_io != nullptr) return {};
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return "No sound device was found";
    QAudioFormat format;
    format.setSampleRate(soundRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return "The sound device " + device.description().toStdString() +
               " cannot play 16-bit stereo at 44.1 kHz";
    m_sink = std::make_unique<QAudioSink>(device, format);
    // A tenth of a second queued: enough to ride over a busy moment, short enough to follow
    // the keys of trace.
    m_sink->setBufferSize(soundRate / 10 * frameBytes);
    // The buffer size has to be set before this call, as Qt ignores it afterwards; at 44.1 kHz it
    // comes to 4410 frames, 17640 bytes.
    m_io = m_sink->start();
    if (m_io == nullptr || m_sink->error() != QAudio::NoError) {
        m_sink.reset();
        m_io = nullptr;
        return "The sound device " + device.description().toStdString() + " could not be opened";
    }
    return {};
}

std::size_t QtSoundDevice::room() {
    if (m_io == nullptr) return 0;
    // A negative count is raised to 0 before the unsigned cast could make it huge, and a partial
    // frame is rounded away: 10 free bytes give 2 frames.
    return static_cast<std::size_t>(std::max<qsizetype>(0, m_sink->bytesFree())) / frameBytes;
}

void QtSoundDevice::write(const std::int16_t* frames, std::size_t count) {
    if (m_io == nullptr) return;
    m_io->write(reinterpret_cast<const char*>(frames), static_cast<qint64>(count * frameBytes));
}

void QtSoundDevice::close() {
    // The sink's own reset() drops the queued sound; the next one destroys the sink, and m_io with
    // it.
    if (m_sink) m_sink->reset();
    m_sink.reset();
    m_io = nullptr;
}

} // namespace ximo
