// The main window and the graph window on a scripted Prompts, with a watchdog for unexpected
// dialogs: the set-up that window tests of the graph window's companions share.
#pragma once

#include "app/TMain1.h"
#include "graphwin/TScreen1.h"
#include "platform/QPainterCanvas.h"
#include "support/modal_watchdog.h"
#include "support/scripted_prompts.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <memory>

namespace ximo::testing {

class GraphWindowHarness {
  public:
    GraphWindowHarness()
        : m_main(std::make_unique<TMain1>(state, prompts)),
          m_screen(std::make_unique<TScreen1>(state, prompts)) {
        m_main->setScreen(m_screen.get());
        m_screen->setMainWindow(m_main.get());
        m_main->show();
    }

    State state;
    ScriptedPrompts prompts;

    TMain1& main() { return *m_main; }
    TScreen1& screen() { return *m_screen; }

    /// Chooses a mode in the main window, which shows the graph window.
    void choose(char mode) {
        state.CHOICE = mode;
        m_main->CHOSEN();
    }
    /// Empty when no dialog opened unasked and every scripted answer that was needed was there.
    QString surprises() const {
        QString out = m_watchdog.seen();
        if (prompts.unexpected != 0) out += QString("%1 unanswered questions").arg(prompts.unexpected);
        return out;
    }
    /// How many pixels of the plot image have colour c.
    std::size_t plotPixels(Color c) const {
        const QImage img = m_screen->image1().image();
        const QRgb rgb = toQColor(c).rgb();
        std::size_t n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == rgb;
        return n;
    }

  private:
    ModalWatchdog m_watchdog;
    std::unique_ptr<TMain1> m_main;
    std::unique_ptr<TScreen1> m_screen;
};

} // namespace ximo::testing
