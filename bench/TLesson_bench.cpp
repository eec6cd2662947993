// Lessons: opening a 20-page lesson and drawing its first page as the window does when it
// opens it, and the worksheet of the same lesson (the work of `ximo sheet`).
#include "codecs/toml_lesson.h"
#include "lesson/lesson_file.h"
#include "ui/qt/QLessonGraph.h"

#include "offscreen_app.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// Twenty pages of every mode, each with a note, three questions (two answered), a history, a
// 200-row data table and an overlay of three curves (a = -1, 0.5, 2) and a vertical line, as
// Add Page keeps them.
struct TwentyPages {
    QTemporaryDir dir;
    std::string path;
    TwentyPages() {
        ximo::Lesson lesson;
        lesson.title = "Twenty pages";
        lesson.className = "10B";
        const char* formulas[] = {"a*x^2-3", "sin(x)*x", "3*cos(2*t)", "cos(t)", "x^3-x"};
        for (int i = 0; i < 20; ++i) {
            ximo::Page p;
            p.CHOICE = static_cast<char>('1' + i % 5);
            p.SFUNC = formulas[i % 5];
            p.XFUNC = "cos(3*t)";
            p.YFUNC = "sin(2*t)";
            p.SERIESFUNC = "1/k^2";
            p.FIRSTNEWT = 1;
            p.NEWTSTART = true;
            p.questions = {"Where are the zeros?", "What does a do to the curve?", "Estimate the area."};
            p.answers = {"At the sign changes of the value table.", "It stretches the curve."};
            p.answerLines = {2, 4};
            p.A = 0.5;
            p.TITLE = "Page " + std::to_string(i + 1);
            p.note = "What happens when a changes sign? Where are the zeros?";
            for (auto& slot : p.FSTR)
                slot.Formula = formulas[i % 5];
            p.data.columns = 2;
            for (int r = 0; r < 200; ++r)
                p.data.rows.push_back({r * 0.1, std::sin(r * 0.1)});
            ximo::PageCurves curves;
            for (const double a : {-1.0, 0.5, 2.0}) {
                ximo::DrawnEntry curve;
                curve.state = ximo::pageDrawnState(p);
                curve.state.A = a;
                curves.entries.push_back(curve);
            }
            ximo::DrawnEntry line;
            line.kind = ximo::DrawnKind::VerticalLine;
            line.state = ximo::pageDrawnState(p);
            line.value = 1;
            curves.entries.push_back(line);
            p.curves = curves;
            lesson.pages.push_back(p);
        }
        path = dir.filePath("twenty.ximo").toStdString();
        if (!ximo::saveLesson(path, lesson).ok) path.clear();
    }
};

const TwentyPages& twenty() {
    static const TwentyPages made;
    return made;
}

void BM_OpenLessonAndDrawFirstPage(benchmark::State& bench) {
    ximo::bench::offscreenApplication();
    for (auto _ : bench) {
        const ximo::LessonRead read = ximo::loadLessonFile(twenty().path);
        if (!read.ok) bench.SkipWithError("the lesson does not read");
        const ximo::LessonGraph graph =
            ximo::drawLessonPage(read.lesson.pages.front(), ximo::OffscreenDraw{});
        benchmark::DoNotOptimize(graph.lmap.constBits());
    }
}
BENCHMARK(BM_OpenLessonAndDrawFirstPage)->Unit(benchmark::kMillisecond);

void BM_SheetOfTwentyPages(benchmark::State& bench) {
    ximo::bench::offscreenApplication();
    const std::string out = twenty().dir.filePath("sheet.pdf").toStdString();
    for (auto _ : bench) {
        const ximo::LessonRead read = ximo::loadLessonFile(twenty().path);
        ximo::SheetOptions options;
        options.answers = true;
        if (!read.ok || !ximo::writeWorksheet(read.lesson, options, out).ok)
            bench.SkipWithError("no worksheet");
    }
}
BENCHMARK(BM_SheetOfTwentyPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
