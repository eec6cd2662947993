// The fixture of every window test suite: a watchdog with a short interval around each test
// that closes a modal dialog nobody answers and fails the test in cleanup.
#pragma once

#include "support/modal_watchdog.h"

#include <QObject>
#include <QTest>

#include <memory>

namespace ximo::testing {

/// Derive a Qt Test suite from this instead of QObject, and put its per-test set-up and
/// tear-down into setUp() and tearDown() (not init() and cleanup(), which would hide these).
class WindowTest : public QObject {
    Q_OBJECT
  protected:
    virtual void setUp() {}
    virtual void tearDown() {}

  private slots:
    void init() {
        m_watchdog = std::make_unique<ModalWatchdog>();
        setUp();
    }
    void cleanup() {
        tearDown();
        const QString seen = m_watchdog->seen();
        m_watchdog.reset();
        QVERIFY2(seen.isEmpty(), qPrintable("unexpected dialog: " + seen));
    }

  private:
    std::unique_ptr<ModalWatchdog> m_watchdog;
};

} // namespace ximo::testing
