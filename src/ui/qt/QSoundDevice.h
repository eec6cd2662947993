// Where the curve's sound goes: the default sound output through Qt Multimedia (QAudioSink in
// push mode), behind a small interface that tests replace with a recorder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QAudioSink;
class QIODevice;

namespace ximo {

/// A sound output taking stereo 16-bit frames at soundRate.
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    /// Opens the output; empty on success, otherwise why it cannot sound (one line).
    virtual std::string open() = 0;
    /// How many frames it takes now without waiting.
    virtual std::size_t room() = 0;
    /// Queues the frames (room() at most).
    virtual void write(const std::int16_t* frames, std::size_t count) = 0;
    /// Stops sounding at once, dropping what is queued.
    virtual void close() = 0;
};

/// The default sound output of the system.
class QtSoundDevice : public SoundDevice {
  public:
    QtSoundDevice();
    ~QtSoundDevice() override;
    std::string open() override;
    std::size_t room() override;
    void write(const std::int16_t* frames, std::size_t count) override;
    void close() override;

  private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_io = nullptr; // the sink's buffer while it runs
};

} // namespace ximo
