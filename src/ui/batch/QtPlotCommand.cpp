// ximo plot: the picture the graph window's "Save Graph" writes, drawn without a display.
// It needs Qt's painting, so it lives with the windows, not among the Qt-free
// batch commands.
#include "ui/batch/QtPlotCommand.h"
#include "app/batch_support.h"
#include "app/data_batch.h"
#include "app/window_program.h"
#include "codecs/csv_reader.h"
#include "codecs/toml_lesson.h"
#include "expr/excerpt.h"
#include "files/file_status.h"
#include "graph/full_graph.h"
#include "graph/mode_curve.h"
#include "lesson/lesson.h"
#include "plot/drawn_record.h"
#include "sound/curve_sound.h"
#include "sound/sweep.h"
#include "sound/wav_file.h"
#include "state/state.h"
#include "ui/batch/QtOffscreen.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QLessonGraph.h"
#include "ui/qt/QOffscreenGraph.h"

#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace ximo::cli {
namespace {

// Draws one graph, or the pages of a lesson, offscreen and writes it as a picture, a sound or
// both. runPlot() takes the flag words out, lets BatchRun split the rest, and checks options,
// files and formulas while filling the run's State. Then it starts Qt, draws into an
// OffscreenGraph and writes from that graph and its record. With --lesson it hands over to
// plotLesson(), which takes its settings from the pages instead. Refusals return an exit code at
// once, so the checks come before the drawing and the drawing before the writing.
const char* const usage =
    "[options] FORMULA... --out FILE\n"
    "Draws the graph as the graph window would after Draw and writes what its \"Save Full Graph\"\n"
    "saves (with --inside: \"Save Only Inside Rectangle\") to FILE, as BMP, JPEG (quality 100),\n"
    "PNG, SVG or PDF by the extension: .bmp .BMP .jpg .JPG .jpeg .JPEG .png .PNG .svg .SVG .pdf\n"
    ".PDF. SVG and PDF hold text as text and curves as paths. No display is needed.\n"
    "  --audio FILE    (with or instead of --out) writes the curve as sound, as \"Play the Curve\"\n"
    "                  plays it: a WAV file (16-bit, stereo, 44.1 kHz) sweeping the window from\n"
    "                  left to right, the pitch rising with y from 220 Hz at the bottom to 1760 Hz\n"
    "                  at the top, silent where the curve has no value, a click where it crosses\n"
    "                  the x-axis and a double beep at the window's edges\n"
    "  --seconds N     the length of the sweep, 2 to 10 seconds (default 5)\n"
    "  --mode N        1 y=f(x) (default), 2 polar r=f(t), 3 parametric x(t) y(t) (two formulas),\n"
    "                  4 data (FORMULA optional), 5 integral approximation\n"
    "  --from V --to V the domain of x (modes 1, 4, 5) or the range of t (modes 2, 3)\n"
    "  --step V        the step of x or t (default 0.1)\n"
    "  --minx V --maxx V --miny V --maxy V   the window (default -5..5 by -5..5)\n"
    "  --title TEXT --xlabel TEXT --ylabel TEXT   the title and the axis labels\n"
    "  --color C       curve colour: blue, red, lime, green, purple, fuchsia, black, white or\n"
    "                  0xBBGGRR (default blue)\n"
    "  --sequence      modes 1, 4: plot f as a sequence; --join joins the points, --symbol\n"
    "                  circle|dot chooses the marker\n"
    "  --method left|right|mid|trapezoid|simpson --sub N   mode 5 (default trapezoid, 10);\n"
    "                  the results panel's numbers are printed on standard output\n"
    "  --data FILE --x C --y C   mode 4: the data file and its columns (default 1 and 2)\n"
    "  --size WxH      the graph window's size in pixels (default 995x587)\n"
    "  --inside        write only the inside of the plot rectangle\n"
    "  --lesson FILE [--page N]   draw page N (default 1) of a lesson instead of a FORMULA, as\n"
    "                  the window shows it when the lesson opens; a %d in the --out name writes\n"
    "                  every page, numbered from 1 (only --size, --inside, --scale, --antialias\n"
    "                  and --no-antialias go with it: the page sets everything else)\n"
    "  --scale N       a bitmap N times larger (1 to 10), lines and text scaled with it\n"
    "  --antialias, --no-antialias   smooth the bitmap's lines and text or not (default:\n"
    "                  smoothed from --scale 2 on)\n"
    "Example: ximo plot 'x^2' --title Parabola --out parabola.png";

// A flag that runPlot() asks for has to stand here; otherwise it stays in the line and reaches the
// splitter, which expects a value after an option.
const std::vector<std::string> flags{"--inside", "--sequence", "--join", "--antialias", "--no-antialias"};

// Takes the flag words out of the line (up to "--"), so the splitter sees only valued options.
std::vector<std::string> withoutFlags(const std::vector<std::string>& words,
                                      std::map<std::string, bool>& seen) {
    std::vector<std::string> rest;
    bool ended = false;
    for (const std::string& w : words) {
        // The "--" itself is kept for the splitter. From "x^2 --inside -- --join" the rest is "x^2
        // -- --join", and --inside alone is noted.
        if (w == "--") ended = true;
        if (!ended && std::find(flags.begin(), flags.end(), w) != flags.end()) {
            seen[w] = true;
            continue;
        }
        rest.push_back(w);
    }
    return rest;
}

// The whole text must be a number: "12px", " 12", "+5" and an empty text are refused, and so is a
// value too large for int. After a refusal value may still have changed, as "12px" leaves 12 in
// it.
bool readInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool readColor(const std::string& text, Color& color) {
    static const std::map<std::string, Color> names{{"blue", colors::blue},     {"red", colors::red},
                                                    {"lime", colors::lime},     {"green", colors::green},
                                                    {"purple", colors::purple}, {"fuchsia", colors::fuchsia},
                                                    {"black", colors::black},   {"white", colors::white}};
    if (const auto it = names.find(text); it != names.end()) {
        color = it->second;
        return true;
    }
    // Allows one to six hex digits after the prefix: "0xFF" has 4 characters and passes,
    // "0x1234567" has 9 and does not. Names are matched exactly, so "Blue" ends here as well.
    if (text.size() < 3 || text.size() > 8 || (text.rfind("0x", 0) != 0 && text.rfind("0X", 0) != 0))
        return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    // The digits are blue, green, red, so 0xFF0000 is blue and 0xFF is red.
    color = value;
    return true;
}

// Splits at the first lower-case x: "995x587" gives 995 and 587, while "995X587" and "995x" fail.
// Width and height may have been written even when the result is false, so a caller must stop
// then.
bool readSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos || !readInt(text.substr(0, x), w) || !readInt(text.substr(x + 1), h))
        return false;
    // SECOND needs room for a frame; beyond a few screens the picture is not a window's.
    return w >= 100 && h >= 100 && w <= 8000 && h <= 8000;
}

// What goes with --lesson; the page sets everything else, so any other option is refused
// rather than left unused.
const std::vector<std::string> lessonOptions{"--lesson", "--page", "--out", "--size", "--scale"};
// A flag that is to work with lessons must be added here as well as to the general list, or
// notWithLesson() turns it down.
const std::vector<std::string> lessonFlags{"--inside", "--antialias", "--no-antialias"};

// The first option or formula given beside --lesson that does not go with it, as a message.
std::string notWithLesson(const ParsedArgs& args, const std::map<std::string, bool>& seen) {
    const std::string allowed =
        " does not go with --lesson: the page sets it (only --page, --size, --inside, --scale, --antialias "
        "and --no-antialias do)";
    // Options are looked at first, then flags, then formulas, and the first misfit ends the
    // search. An empty result means that all of it goes with --lesson.
    for (const auto& [option, value] : args.options)
        if (std::find(lessonOptions.begin(), lessonOptions.end(), option) == lessonOptions.end())
            return option + allowed;
    for (const auto& [flag, on] : seen)
        if (on && std::find(lessonFlags.begin(), lessonFlags.end(), flag) == lessonFlags.end())
            return flag + allowed;
    if (!args.positional.empty())
        return "a formula (" + excerpt(args.positional[0]) +
               ") does not go with --lesson: the page holds its own";
    return {};
}

// Refuses an output that is one of the command's own input files (the same file by any name).
bool overInput(BatchRun& run, const std::string& out, const std::string& input) {
    std::error_code ec;
    // Compares the files themselves, so a link or another spelling of the path is recognised. If
    // the output does not exist yet, the comparison fails with an error code and counts as "not
    // the same".
    if (!std::filesystem::equivalent(out, input, ec)) return false;
    run.fail("--out " + excerpt(out) + " is the input file " + excerpt(input) + ": it is not written over",
             1);
    return true;
}

// Writes the picture: the screen's own pixels where nothing is scaled or smoothed (pixel for
// pixel the window's), otherwise drawn again from the record.
FileStatus writePicture(const ScreenGraph& g, const OffscreenGraph& graph, const GraphPicture& picture,
                        const std::string& path, ImageKind kind) {
    // SVG and PDF go through the record even at scale 1, since they hold text and paths rather
    // than pixels. For bitmaps, picmap is the inside of the rectangle and lmap the full graph.
    if (isBitmapKind(kind) && picture.scale == 1 && !picture.antialias)
        return writeImage((picture.inside ? graph.picmap : graph.lmap).image(), path, kind);
    return writeGraph(g, picture, path, kind);
}

// The sound of the curve drawn last.
SoundPath lastCurveSound(const State& s, const DrawnRecord& drawn) {
    const auto& entries = drawn.entries();
    // Searched from the end, so later entries without sound, such as a text, are passed over until
    // a curve is found.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        if (audible(*e)) return curveSound(s, *e);
    return {}; // no curve: the edges alone
}

std::string oneLine(std::string text) {
    // Makes a message written for a dialog fit one line of error output: "a\nb\n" becomes "a b".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The output name of a page: the first %d becomes the page's number.
std::string pageFileName(const std::string& pattern, std::size_t page) {
    // "p%d.png" with page 3 gives "p3.png". A second %d stays as it is, and a name without one is
    // returned unchanged.
    const auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(page) + pattern.substr(at + 2);
}

// ximo plot --lesson: every page asked for, drawn as the window draws it when it opens.
int plotLesson(BatchRun& run, const std::string& lessonPath, const std::string& outFile, ImageKind kind,
               const GraphPicture& picture, const OffscreenDraw& draw, std::ostream& err) {
    const LessonRead read = loadLessonFile(lessonPath);
    if (!read.ok) return run.fail(lessonPath + ": " + lessonErrorText(read.error), 1);
    const std::size_t pages = read.lesson.pages.size();
    // Without --page, a %d in the name asks for all pages and a plain name for page 1. With --page
    // 3 the range shrinks to that page, and a %d is still replaced by 3.
    std::size_t first = 1, last = outFile.find("%d") != std::string::npos ? pages : 1;
    if (const std::string* p = run.text("--page")) {
        int n = 0;
        if (!readInt(*p, n) || n < 1 || static_cast<std::size_t>(n) > pages)
            return run.fail("option --page needs a page number from 1 to " + std::to_string(pages) +
                                ", got '" + excerpt(*p) + "'",
                            1);
        first = last = static_cast<std::size_t>(n);
    }
    // Nothing is drawn or written before every page's output is known to be no input.
    for (std::size_t i = first; i <= last; ++i) {
        const std::string name = pageFileName(outFile, i);
        if (overInput(run, name, lessonPath)) return 1;
        // Looks through the pictures of all pages, not just those being drawn: writing page 1
        // could otherwise replace a picture that page 2 shows.
        for (const Page& page : read.lesson.pages) {
            if (!page.curves) continue;
            for (const DrawnEntry& e : page.curves->entries)
                if (e.kind == DrawnKind::Picture && overInput(run, name, e.picture)) return 1;
        }
    }
    // Declared before the drawing and so destroyed after it: images and painters must be gone
    // before the Qt application ends. One LessonDrawing is reused for all pages.
    OffscreenQt qt;
    const auto drawing = std::make_unique<LessonDrawing>();
    for (std::size_t i = first; i <= last; ++i) {
        const Page& page = read.lesson.pages[i - 1];
        const std::string at = "page " + std::to_string(i) + ": ";
        // A refusal at a later page ends the command; pages already written stay on disk.
        if (const std::string why = pageDrawingRefusal(page); !why.empty()) return run.fail(at + why, 1);
        drawLessonPage(page, draw, *drawing);
        if (drawing->walked.stalled) err << "ximo plot: " << at << drawing->walked.message << '\n';
        // A picture that could not be read is left out; the rest of the page is drawn.
        for (const std::string& problem : drawing->pictureProblems)
            err << "ximo plot: " << at << problem << '\n';
        // Checked before this page is written, so a page with a bad formula leaves no file. A
        // fault found in the page's own curves gives the message; failing that, the formula last
        // held by the drawing is quoted. Both end with code 2, whereas file and option errors here
        // give 1.
        if (drawing->formulaError) {
            if (const auto fault = page.curves ? unparsedCurveFormula(*page.curves) : std::nullopt)
                return run.fail(at + curveFaultText(*fault), 2);
            return run.fail(at + "the formula does not parse: " + excerpt(drawing->formula), 2);
        }
        const OffscreenGraph& g = drawing->graph;
        // The page's loaded pictures go along, as drawing again from the record needs them.
        const FileStatus written = writePicture({drawing->s, g.image1, g.drawn, g.window, &drawing->pictures},
                                                g, picture, pageFileName(outFile, i), kind);
        if (!written.ok) return run.fail(written.reason, 1);
    }
    return 0;
}

int runPlot(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::map<std::string, bool> flag;
    // Done before BatchRun sees the line; its list below names the options that take a value.
    const std::vector<std::string> rest = withoutFlags(words, flag);
    BatchRun run("plot", rest,
                 {"--mode",   "--out",   "--from",  "--to",     "--step",   "--minx",  "--maxx",
                  "--miny",   "--maxy",  "--title", "--xlabel", "--ylabel", "--color", "--symbol",
                  "--method", "--sub",   "--data",  "--x",      "--y",      "--size",  "--lesson",
                  "--page",   "--scale", "--audio", "--seconds"},
                 out, err);
    const std::string* lesson = run.text("--lesson");
    // Skipped for help and for a line that did not split, so that run.start() can deal with those
    // first. This has to come before the formula count, or a formula beside --lesson would get a
    // less fitting message.
    if (lesson && !run.args.help && run.args.error.empty())
        if (const std::string refused = notWithLesson(run.args, flag); !refused.empty())
            return run.fail(refused, 1);
    int mode = 1;
    // The mode is read before run.start() because it decides how many formulas are expected. With
    // help asked for, a wrong mode is no hindrance.
    if (const std::string* m = run.text("--mode");
        m && !run.args.help && (!readInt(*m, mode) || mode < 1 || mode > 5))
        return run.fail("option --mode must be 1, 2, 3, 4 or 5, got '" + excerpt(*m) + "'", 1);
    const std::size_t given = run.args.positional.size();
    // A lesson takes none and mode 3 takes two. Mode 4 asks for as many as were given but at most
    // one, so both none and one fit; the other modes need exactly one.
    const std::size_t formulas = lesson ? 0 : mode == 3 ? 2 : mode == 4 ? std::min<std::size_t>(given, 1) : 1;
    const int code = run.start(usage, formulas);
    // A negative code means carry on; zero or more is the exit code of a run that ends here.
    if (code >= 0) return code;

    const std::string* outFile = run.text("--out");
    const std::string* audioFile = run.text("--audio");
    if (outFile == nullptr && audioFile == nullptr)
        return run.fail("--out FILE or --audio FILE is needed (see ximo plot --help)", 1);
    // Stays None when sound alone is written; a named picture file must have a known extension.
    const ImageKind kind = outFile ? imageKindOf(*outFile) : ImageKind::None;
    if (outFile && kind == ImageKind::None) return run.fail(oneLine(saveRefusedMessage), 1);
    for (const auto& [option, file] : {std::pair{"--out ", outFile}, std::pair{"--audio ", audioFile}})
        if (std::error_code ec; file && std::filesystem::is_directory(*file, ec))
            return run.fail(option + excerpt(*file) + " is a folder, not a file", 1);
    double seconds = 5;
    if (const std::string* n = run.text("--seconds")) {
        if (!audioFile) return run.fail("--seconds belongs to --audio", 1);
        if (!run.number("--seconds", seconds)) return 1;
        // Written as a negation so that a value that is not a number fails too.
        if (!(seconds >= shortestSweep && seconds <= longestSweep))
            return run.fail("option --seconds must be from 2 to 10, got '" + excerpt(*n) + "'", 1);
    }
    GraphPicture picture;
    picture.inside = flag["--inside"];
    if (const std::string* n = run.text("--scale");
        n && (!readInt(*n, picture.scale) || picture.scale < 1 || picture.scale > 10))
        return run.fail("option --scale must be a whole number from 1 to 10, got '" + excerpt(*n) + "'", 1);
    if (flag["--antialias"] && flag["--no-antialias"])
        return run.fail("--antialias and --no-antialias exclude each other", 1);
    // Scale 1 stays unsmoothed and scale 2 or more is smoothed unless a flag says otherwise:
    // "--scale 3 --no-antialias" gives false, "--antialias" alone gives true.
    picture.antialias = flag["--antialias"] || (picture.scale >= 2 && !flag["--no-antialias"]);
    if (lesson) {
        OffscreenDraw draw;
        if (const std::string* size = run.text("--size");
            size && !readSize(*size, draw.windowWidth, draw.windowHeight))
            return run.fail(
                "option --size needs WIDTHxHEIGHT between 100 and 8000, got '" + excerpt(*size) + "'", 1);
        // outFile cannot be null here: one of --out and --audio is required, and --audio has been
        // refused beside --lesson.
        return plotLesson(run, *lesson, *outFile, kind, picture, draw, err);
    }
    if (run.text("--page")) return run.fail("--page belongs to --lesson", 1);

    State& s = run.s;
    // Relies on the five modes being consecutive characters in menu order: --mode 3 is rectangular
    // + 2, the parametric mode.
    s.CHOICE = static_cast<char>(modes::rectangular + (mode - 1));
    const State defaults = s; // the parameters as the options set them
    // Sets the state up for the mode as the menu does. It must run before the options below are
    // read, or it could undo them.
    CHOSEN(s, 0, 0);
    // The parameters are put back from the copy, so values CHOSEN may have set for them do not
    // count. PAR holds the same six values and is rebuilt to agree with them.
    s.A = defaults.A, s.B = defaults.B, s.C = defaults.C, s.D = defaults.D, s.E = defaults.E,
    s.F = defaults.F;
    s.ROOTN = defaults.ROOTN;
    s.PAR = {s.A, s.B, s.C, s.D, s.E, s.F};

    // The same two options fill different fields: in mode 2, "--from 0 --to 6" sets MINT and MAXT,
    // in mode 1 DMINX and DMAXX.
    const bool tRange = mode == 2 || mode == 3;
    if (!run.number("--from", tRange ? s.MINT : s.DMINX) || !run.number("--to", tRange ? s.MAXT : s.DMAXX) ||
        !run.number("--step", s.STEP) || !run.number("--minx", s.MINX) || !run.number("--maxx", s.MAXX) ||
        !run.number("--miny", s.MINY) || !run.number("--maxy", s.MAXY) || !run.integralOptions())
        return 1;
    const double from = tRange ? s.MINT : s.DMINX, to = tRange ? s.MAXT : s.DMAXX;
    if (!run.ordered(from, to)) return 1;
    // The negated comparisons refuse equal bounds as well as values that are not numbers.
    if (!(s.MINX < s.MAXX) || !(s.MINY < s.MAXY))
        return run.fail("the window needs --minx < --maxx and --miny < --maxy", 1);
    // A longer title is cut to the capacity without a message.
    if (const std::string* t = run.text("--title")) s.TITLE = t->substr(0, titleCapacity);
    if (const std::string* t = run.text("--xlabel")) s.HORSTR = *t;
    if (const std::string* t = run.text("--ylabel")) s.VERTSTR = *t;
    if (const std::string* c = run.text("--color"); c && !readColor(*c, s.DCOLOR))
        return run.fail("option --color needs a colour name or 0xBBGGRR, got '" + excerpt(*c) + "'", 1);

    OffscreenDraw draw;
    if (const std::string* size = run.text("--size");
        size && !readSize(*size, draw.windowWidth, draw.windowHeight))
        return run.fail("option --size needs WIDTHxHEIGHT between 100 and 8000, got '" + excerpt(*size) + "'",
                        1);
    // Any one of the three turns the sequence on, so "--symbol dot" alone is enough. What is not
    // given keeps the default of SequenceOptions.
    if (flag["--sequence"] || flag["--join"] || run.text("--symbol")) {
        if (mode != 1 && mode != 4)
            return run.fail("--sequence, --join and --symbol belong to modes 1 and 4", 1);
        SequenceOptions seq;
        seq.joinPoints = flag["--join"];
        if (const std::string* sym = run.text("--symbol")) {
            const std::optional<SeqSymbol> marker = markerFromName(*sym);
            if (!marker)
                return run.fail("option --symbol must be circle or dot, got '" + excerpt(*sym) + "'", 1);
            seq.symbol = *marker;
        }
        draw.sequence = seq;
    }

    if (mode == 3) {
        s.XFUNC = run.args.positional[0];
        s.YFUNC = run.args.positional[1];
    } else if (given > 0) {
        s.SFUNC = run.args.positional[0];
        if (!run.rootIndex(s.SFUNC)) return 2;
    }

    // The reader and the table are declared outside the block because draw keeps a bare pointer to
    // the table, which must still be alive when the graph is drawn.
    CsvReader csv;
    std::unique_ptr<DataTable> table;
    if (const std::string* data = run.text("--data")) {
        if (mode != 4) return run.fail("--data belongs to mode 4", 1);
        table = std::make_unique<DataTable>(s, csv);
        if (overInput(run, *outFile, *data) || !loadDataForBatch(*table, "plot", *data, err)) return 1;
        for (auto [name, column] : {std::pair{"--x", &s.XCOL}, std::pair{"--y", &s.YCOL}}) {
            if (const std::string* c = run.text(name); c && !readInt(*c, *column))
                return run.fail(
                    "option " + std::string(name) + " needs a column number, got '" + excerpt(*c) + "'", 1);
            // Checked for default columns too: with y at its default of 2, a table of one column
            // is refused even though --y was not given.
            if (*column < 1 || *column > table->LASTCOL)
                return run.fail("option " + std::string(name) + " " + std::to_string(*column) +
                                    " is not a column of the table (1.." + std::to_string(table->LASTCOL) +
                                    ")",
                                1);
        }
        draw.data = table.get();
    } else if (mode == 4 && given == 0) {
        // A data file alone is enough for mode 4, and so is a formula alone.
        return run.fail("mode 4 needs --data FILE or a formula", 1);
    }
    // Only mode 4 can get here without a formula, as run.start() was told to expect at least one
    // in the others.
    if (audioFile && given == 0) return run.fail("--audio plays the curve of a formula: mode 4 needs one", 1);
    // The names are compared first because two files that do not exist yet cannot be compared on
    // disk; the second test finds one existing file under two names.
    if (std::error_code ec; audioFile && outFile &&
                            (*audioFile == *outFile || std::filesystem::equivalent(*audioFile, *outFile, ec)))
        return run.fail("--audio and --out name the same file " + excerpt(*outFile), 1);
    if (audioFile)
        if (const std::string* data = run.text("--data"); data && overInput(run, *audioFile, *data)) return 1;
    // With data and no formula, only the points are drawn and there is no walk to check.
    draw.drawFormula = mode != 4 || given > 0;
    // The walk's step and length, refused as every planned walk is; a sequence steps by 1.
    if (const std::string why = draw.drawFormula ? modeCurveRefusal(s, draw.sequence) : std::string();
        !why.empty())
        return run.fail(why, 1);

    // Started after the options have been checked, and declared before the graph so that it
    // outlives the graph's images.
    OffscreenQt qt;

    OffscreenGraph graph;
    const WalkEnd walked = drawOffscreenGraph(s, run.ev, draw, graph);
    // The window tells of a stalled curve after saving the picture; so does the command.
    if (walked.stalled) err << "ximo plot: " << walked.message << '\n';
    // Whether the formula parses shows in the state after drawing. Returning here keeps a bad
    // formula from leaving a file behind.
    if (s.FUNCERROR) return run.formulaError({}, mode == 3 ? s.XFUNC + " ; " + s.YFUNC : s.SFUNC);
    // The sound is written first; if that fails, the picture is not written.
    if (audioFile) {
        const FileStatus written =
            writeWav(*audioFile, sweepSamples(lastCurveSound(s, graph.drawn), seconds));
        if (!written.ok) return run.fail(written.reason, 1);
    }
    if (outFile) {
        const FileStatus written =
            writePicture({s, graph.image1, graph.drawn, graph.window}, graph, picture, *outFile, kind);
        if (!written.ok) return run.fail(written.reason, 1);
    }
    // Printed last, so the numbers appear only once the files asked for have been written.
    if (mode == 5)
        run.print({"Integral Approx=" + graph.results.Label3, "Area Approx=" + graph.results.Label5,
                   graph.results.Label6 + graph.results.Label7});
    return 0;
}

} // namespace

// runPlot() is local to this source, so the program reaches it through this entry.
const Command plotCommand{"plot", plotSummary, &runPlot};

} // namespace ximo::cli
