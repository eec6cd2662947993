// Telling screen readers of news that appears without the focus moving: a traced point, a
// result.
#pragma once

class QObject;
class QString;
class QWidget;

namespace ximo {

/// The name of the property of an announcing object that holds its latest announcement.
inline constexpr const char* announcementProperty = "announcement";

/// Makes widget w report its latest announcement as its accessible value (QAccessible::Value
/// text), which screen readers read on the value-change event of each announcement. Call it
/// before anything asks for w's accessible interface.
void announcesValue(QWidget* w);

/// Announces text from source: keeps it as source's latest announcement (the property
/// announcementProperty, and the accessible value of a widget made by announcesValue) and
/// sends a value change of source carrying it.
void announce(QObject* source, const QString& text);

} // namespace ximo
