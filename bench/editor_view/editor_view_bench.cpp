// The editor view over a source of 1M lines: a keystroke (the character
// typed, the caret brought into view, the caret's line coloured for its
// repaint) at line 900,000 against the same at line 0; the same keystroke at
// the start and at the end of a line of 1 MB and at the end of one of 10 MB;
// one caret blink (the caret's cell painted) at the end of the 10 MB line,
// the work of an idle window holding it; and painting a view of 60 x 200
// cells against a QPlainTextEdit with a QSyntaxHighlighter showing the same
// text in the same font. The ratios are printed at the end.
#include "editor/cell_font.h"
#include "editor/cmedit_doc.h"
#include "editor/document_set.h"
#include "editor/edit_painter.h"
#include "editor/edit_view.h"
#include "editor/keyword_hash.h"
#include "editor/view_environment.h"

#include "platform/temporary_folder.h"

#include "recording_reporter.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 1000000;
constexpr int kRows = 60;
constexpr int kColumns = 200;

std::string SourceLine(int i)
{
    return "L" + std::to_string(i) + ":\tMOV R1, #" + std::to_string(i % 256) + "  ; count the loops ";
}

// A line of 200 columns with keywords, numbers, a string and a comment.
std::string WideLine(int i)
{
    // The words are numbered by the length so far, and the loop overshoots 180; the resize cuts
    // that off, so the comment starts at the same column in each line. With its 14 characters a
    // line has 194, within the kColumns painted.
    std::string line = "label" + std::to_string(i) + ":  include \"file.h\"  mov a,#0x1F  equ 12h  M10=1 p3+1 ";
    while (line.size() < 180)
        line += "word" + std::to_string(line.size()) + " ";
    line.resize(180, ' ');
    return line + "; comment text";
}

// Both the view's environment and CellArea take their cell from here, so the image holds whole
// cells of the font being painted. It reads the font database, so the QApplication must exist by
// then.
editor::CellSize FixedCell()
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return {metrics.horizontalAdvance(QLatin1Char('M')) + 1, metrics.height()};
}

// The member order matters: document is constructed with set, so set has to come before it, and is
// destroyed after it. A source that can't be opened ends the program, as no benchmark could
// measure anything on it.
struct OpenSource {
    explicit OpenSource(const std::string& text) : document(set)
    {
        if (!document.OnOpenDocument(folder.Write("big.asm", text).string()))
            std::abort();
    }
    platform::TemporaryFolder folder;
    editor::DocumentSet set;
    editor::CMEditDoc document;
};

std::string MillionLineText()
{
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += SourceLine(i) + "\r\n";
    return text;
}

// Built on the first call and shared by both keystroke benchmarks, so a million lines are
// generated and opened once. Whoever edits it must put it back.
OpenSource& MillionLines()
{
    static OpenSource source(MillionLineText());
    return source;
}

// A key typed and erased at the caret, each followed by a repaint of its
// line; the document is left as it was.
void TypeAndErase(benchmark::State& run, editor::CMEditView& view)
{
    // One iteration is a pair of keys, x and Backspace, so the line has the same length at the
    // start of each one, however many are run. DoNotOptimize keeps the compiler from dropping the
    // unused result of PaintLine.
    for (auto _ : run) {
        view.TypeBytes("x");
        benchmark::DoNotOptimize(view.PaintLine(view.Caret().line));
        view.KeyDown({editor::ViewKey::Backspace});
        benchmark::DoNotOptimize(view.PaintLine(view.Caret().line));
    }
    // The text is already back, but each pair of keys can leave undo steps behind. They are used
    // up here, outside the timing, because the document is shared with later benchmarks.
    while (view.Buffer().CanUndo())
        view.Buffer().Undo();
}

void Keystroke(benchmark::State& run, int line)
{
    editor::ViewEnvironment environment(editor::BuildKeywordHash(), {8, 16});
    editor::CMEditView view(MillionLines().document, environment); // read before the timing
    view.Layout(view.MarginWidth() + 80 * 8, 40 * 16);
    // GoToLine counts from 1 while `line` counts from 0: 900000 becomes 900001.
    view.GoToLine(line + 1);
    TypeAndErase(run, view);
}

void BM_KeystrokeAtLine0(benchmark::State& run) { Keystroke(run, 0); }
void BM_KeystrokeAtLine900000(benchmark::State& run) { Keystroke(run, 900000); }

// A line of `bytes` of assembly between two short lines.
OpenSource LongLineSource(size_t bytes)
{
    // Each piece has 13 to 15 characters, by the digits of its number, and the loop stops at the
    // first length that reaches `bytes`, so the line is at most 14 bytes longer than asked.
    std::string line;
    for (int i = 0; line.size() < bytes; ++i)
        line += "mov a,#" + std::to_string(i % 256) + " \"s\" ";
    return OpenSource("; first\r\n" + line + "\r\n; last\r\n");
}

OpenSource& MegabyteLine()
{
    // The returned object is built directly in `source`, without a copy or move, so document keeps
    // the set it was constructed with.
    static OpenSource source = LongLineSource(1000000);
    return source;
}

OpenSource& TenMegabyteLine()
{
    static OpenSource source = LongLineSource(10000000);
    return source;
}

void KeystrokeOnLongLine(benchmark::State& run, OpenSource& source, bool atEnd)
{
    editor::ViewEnvironment environment(editor::BuildKeywordHash(), {8, 16});
    editor::CMEditView view(source.document, environment);
    view.Layout(view.MarginWidth() + 80 * 8, 40 * 16);
    view.GoToLine(2);
    if (atEnd)
        view.KeyDown({editor::ViewKey::End});
    TypeAndErase(run, view);
}

void BM_KeystrokeAtStartOf1MbLine(benchmark::State& run) { KeystrokeOnLongLine(run, MegabyteLine(), false); }
void BM_KeystrokeAtEndOf1MbLine(benchmark::State& run) { KeystrokeOnLongLine(run, MegabyteLine(), true); }
void BM_KeystrokeAtEndOf10MbLine(benchmark::State& run) { KeystrokeOnLongLine(run, TenMegabyteLine(), true); }

// Both paint benchmarks take their text from here, so they are compared on the same kRows lines.
std::string WideText()
{
    std::string text;
    for (int i = 0; i < kRows; ++i)
        text += WideLine(i) + "\r\n";
    return text;
}

// The margin is added to the width only. With a cell of 9 x 18 and no margin the area is 1800 x
// 1080.
QSize CellArea(int margin)
{
    const editor::CellSize cell = FixedCell();
    return {margin + kColumns * cell.width, kRows * cell.height};
}

// The blink repaints the caret's cell: the rows it touches are painted.
void BM_CaretBlinkAtEndOf10MbLine(benchmark::State& run)
{
    editor::ViewEnvironment environment(editor::BuildKeywordHash(), FixedCell());
    editor::EditView view(TenMegabyteLine().document, environment);
    editor::CMEditView& core = view.Core();
    const QSize area = CellArea(core.MarginWidth());
    core.Layout(area.width(), area.height());
    core.GoToLine(2);
    core.KeyDown({editor::ViewKey::End});
    // The scroll position has to be settled before the caret's cell is computed below, since
    // XOfColumn and YOfLine give places in the view as it is scrolled.
    core.BringCaretIntoView();
    const editor::CellFont font(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QImage image(area, QImage::Format_RGB32);
    const editor::CellPosition caret = core.Caret();
    const QRect cell(core.XOfColumn(caret.column), core.YOfLine(caret.line), core.CharWidth(), core.LineHeight());
    for (auto _ : run) {
        // The painter ends with the loop body, which it must, as an image takes only one active
        // painter at a time. Its set-up is part of the measured time.
        QPainter painter(&image);
        editor::EditPainter(painter, font, core).Paint(cell, {true, caret, 2, false});
    }
}

void BM_PaintEditView(benchmark::State& run)
{
    OpenSource source(WideText());
    editor::ViewEnvironment environment(editor::BuildKeywordHash(), FixedCell());
    editor::EditView view(source.document, environment);
    const QSize area = CellArea(view.Core().MarginWidth());
    view.Core().Layout(area.width(), area.height());
    const editor::CellFont font(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QImage image(area, QImage::Format_RGB32);
    for (auto _ : run) {
        QPainter painter(&image);
        editor::EditPainter(painter, font, view.Core()).Paint(QRect(QPoint(0, 0), area), {});
    }
}

// Keywords, numbers, strings and comments, as the editor colours them.
class AssemblyHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // The order of the calls is the precedence, because setFormat overwrites what an earlier call
    // set: in "; 12h" the number is coloured first and the comment then covers it. The patterns
    // are static, so they are built once and not for each line.
    void highlightBlock(const QString& text) override
    {
        static const QRegularExpression keyword(QStringLiteral("\\b(include|equ|endm|org|dw)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The leading \b keeps digits inside a word out: in M10=1 only the last 1 matches.
        static const QRegularExpression number(QStringLiteral("\\b(0x[0-9a-fA-F]+|[0-9][0-9a-fA-F]*[hH]|[0-9]+)\\b"));
        // The closing quote is optional, so an unclosed string runs to the end of the line.
        static const QRegularExpression string(QStringLiteral("\"[^\"]*\"?"));
        static const QRegularExpression comment(QStringLiteral(";.*$"));
        Apply(text, keyword, QColor(0, 0, 255));
        Apply(text, number, QColor(192, 128, 0));
        Apply(text, string, QColor(255, 0, 0));
        Apply(text, comment, QColor(0, 128, 0));
    }

private:
    void Apply(const QString& text, const QRegularExpression& pattern, const QColor& colour)
    {
        for (auto match = pattern.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), colour);
        }
    }
};

void BM_PaintPlainTextEdit(benchmark::State& run)
{
    QPlainTextEdit edit;
    edit.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(QString::fromStdString(WideText()));
    // Its parent is the edit's document. Declared after `edit`, it is destroyed first; the other
    // way round the document would delete an object on the stack.
    AssemblyHighlighter highlighter(edit.document());
    const QSize area = CellArea(0);
    edit.viewport()->resize(area);
    // The frame is added twice, for two opposite sides, so that it takes nothing from the cell
    // area.
    edit.resize(area + QSize(edit.frameWidth() * 2, edit.frameWidth() * 2));
    QImage image(area, QImage::Format_RGB32);
    for (auto _ : run)
        edit.viewport()->render(&image);
}

// The printf texts in main say "us", so these units and those texts have to change together.
BENCHMARK(BM_KeystrokeAtLine0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeAtLine900000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeAtStartOf1MbLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeAtEndOf1MbLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeAtEndOf10MbLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaretBlinkAtEndOf10MbLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintEditView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPlainTextEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication, which reads it when it picks its platform, so no display is
    // needed. The 0 leaves a value already set by the caller in place.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double top = reporter.RealTime("BM_KeystrokeAtLine0");
    const double deep = reporter.RealTime("BM_KeystrokeAtLine900000");
    if (top > 0 && deep > 0)
        std::printf("A keystroke at line 900,000 of %d: %.1f us, %.2f times one at line 0\n", kLines, deep, deep / top);
    for (const char* name : {"BM_KeystrokeAtStartOf1MbLine", "BM_KeystrokeAtEndOf1MbLine", "BM_KeystrokeAtEndOf10MbLine"})
        if (const double time = reporter.RealTime(name); top > 0 && time > 0)
            std::printf("%s: %.0f us, %.0f times one on a short line (a frame is 16000 us)\n", name, time, time / top);
    // Two blinks of 50 us make 100 us in each second, which is 0.010% of a CPU.
    if (const double blink = reporter.RealTime("BM_CaretBlinkAtEndOf10MbLine"); blink > 0)
        std::printf("A caret blink at the end of a 10 MB line: %.0f us; at two blinks a second an idle window "
                    "holding it takes %.3f%% of a CPU\n",
                    blink, blink * 2 / 1e6 * 100);
    const double view = reporter.RealTime("BM_PaintEditView");
    const double plain = reporter.RealTime("BM_PaintPlainTextEdit");
    if (view > 0 && plain > 0)
        std::printf("Painting %d x %d cells: %.0f us, %.2f times QPlainTextEdit with a QSyntaxHighlighter\n", kRows,
                    kColumns, view, view / plain);
    benchmark::Shutdown();
    return 0;
}
