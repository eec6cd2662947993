// Qt on its offscreen platform, for the batch commands that paint without a display.
#pragma once

#include <QGuiApplication>

#include <clocale>
#include <memory>

namespace ximo::cli {

// Qt's own notes (platform plugin, runtime folder) are not the command's output.
inline void quietQt(QtMsgType, const QMessageLogContext&, const QString&) {}

/// Qt's offscreen platform for as long as it lives, its notes silenced and numbers kept with the point.
class OffscreenQt {
  public:
    OffscreenQt() {
        qInstallMessageHandler(quietQt);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
        // Qt has set the C library's locale from the environment; numbers stay with the point.
        std::setlocale(LC_NUMERIC, "C");
    }

  private:
    int m_argc = 1;
    char m_name[5] = {'x', 'i', 'm', 'o', '\0'};
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace ximo::cli
