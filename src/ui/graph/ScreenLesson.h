// What a lesson page asks of the graph window beside its own commands: the page's captions,
// and its curves drawn again.
#pragma once

#include "numeric/integrals.h"
#include "plot/drawn_record.h"
#include "ui/qt/QOpenedPictures.h"

#include <QObject>

#include <optional>

namespace ximo {

class TScreen1;

class ScreenLesson : public QObject {
    Q_OBJECT
  public:
    explicit ScreenLesson(TScreen1& screen);

    /// The title and the horizontal caption of a page just opened; the page's window becomes
    /// the Home of the zoom.
    void showPageCaptions();
    /// A page's curves drawn again on the cleared plot, kept as the plot's record, with the
    /// results panel of its integral curve and the pictures its record names.
    void showCurves(const DrawnRecord& record, const std::optional<IntegralLabels>& results,
                    OpenedPictures pictures = {});

  private:
    TScreen1& m_screen;
};

} // namespace ximo
