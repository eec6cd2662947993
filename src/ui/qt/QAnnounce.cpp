// Announcements to screen readers.
#include "ui/qt/QAnnounce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace ximo {

namespace {

// Lets screen readers hear news by way of a widget's accessible value. announce() stores the text
// as a property and sends the event; the interface that the factory builds for a flagged widget
// reads the property back.
const char* const announcesFlag = "announcesValue";

/// A widget as Qt describes it, whose value is its latest announcement.
class AnnouncingWidget : public QAccessibleWidget {
  public:
    explicit AnnouncingWidget(QWidget* w) : QAccessibleWidget(w) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return widget()->property(announcementProperty).toString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* announcingFactory(const QString&, QObject* object) {
    // A null result leaves the object to the other factories, Qt's own included.
    if (object == nullptr || !object->isWidgetType() || !object->property(announcesFlag).toBool())
        return nullptr;
    return new AnnouncingWidget(static_cast<QWidget*>(object));
}

} // namespace

void announcesValue(QWidget* w) {
    // The static runs its initialiser once, however many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(announcingFactory);
        return true;
    }();
    (void)installed;
    w->setProperty(announcesFlag, true);
}

void announce(QObject* source, const QString& text) {
    if (source == nullptr || text.isEmpty()) return;
    // Stored before the event, so a reader that answers by asking for the value gets the new text.
    source->setProperty(announcementProperty, text);
    QAccessibleValueChangeEvent event(source, text);
    QAccessible::updateAccessibility(&event);
}

} // namespace ximo
