// The Qt host: a paint event becomes the control's drawing on the widget's pixels.

#include "editor/qt/EditorScrollBar.h"
#include "editor/qt/EditorWidget.h"
#include "editor/qt/GlyphMasks.h"
#include "editor/qt/QtCanvas.h"
#include "platform/Cp932.h"
#include "platform/qt/QtColor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGlyphRun>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qx {
namespace {

// Pixels of Image inside R that are near Color (glyph edges are smoothed).
int CountPixels(const QImage& Image, const QRect& R, QColor Color)
{
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            if (std::abs(c.red() - Color.red()) < 60 && std::abs(c.green() - Color.green()) < 60 &&
                std::abs(c.blue() - Color.blue()) < 60)
                ++n;
        }
    return n;
}

TEST(EditorWidget, PaintEventDrawsTheTextOnItsCellsAndTheFrameAreas)
{
    TEditorWidget widget;
    widget.setFrameStyle(QFrame::NoFrame);
    widget.resize(400, 200);
    TEditor& editor = widget.Editor();
    editor.SetColor(clYellow);
    editor.Leftbar().SetVisible(true);
    editor.Leftbar().SetBkColor(clSilver);
    editor.Lines().SetText(Utf8ToCp932("漢字ab\r\n"));
    editor.View().Colors().Ank().SetColor(clRed);  // "ab" is a word

    const QImage image = widget.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* dump = std::getenv("QX_DUMP_GRAB")) image.save(QString::fromLocal8Bit(dump));
    const int w = editor.ColWidth();
    const int h = editor.FontHeight();
    const int left = editor.TextAreaLeft();
    const int top = editor.TextAreaTop();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The two kanji take four cells of dark glyph pixels; "ab" is red in the two cells after them.
    const QRect kanji(left, top, 4 * w, h);
    const QRect ab(left + 4 * w, top, 2 * w, h);
    EXPECT_GT(CountPixels(image, kanji, Qt::black), 10);
    EXPECT_GT(CountPixels(image, ab, QColor(Qt::red)), 5);
    EXPECT_EQ(CountPixels(image, ab, Qt::black), 0);
    // Background right of the text, and the line-number bar's colour.
    EXPECT_EQ(image.pixelColor(390, top + h / 2), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(2, top + h / 2), ToQColor(clSilver));
}

// A scroll step moves the pixels that stay on screen and paints the row it uncovers; the scroll bar
// that follows the step asks for nothing more.
TEST(EditorWidget, AScrollStepPaintsOnlyWhatItUncovers)
{
    struct TPaintCounter : QObject {
        long long Pixels = 0;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint)
                for (const QRect& r : static_cast<QPaintEvent*>(Event)->region()) Pixels += 1LL * r.width() * r.height();
            return false;
        }
    } counter;
    TEditorWidget widget;
    widget.resize(400, 300);
    TEditor& editor = widget.Editor();
    editor.SetScrollBars(ssBoth);
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line of text\r\n";
    editor.Lines().SetText(text);
    widget.viewport()->installEventFilter(&counter);
    widget.show();
    QApplication::processEvents();
    for (int step : {1, -1, 3}) {
        SCOPED_TRACE(step);
        counter.Pixels = 0;
        editor.SetTopRow(editor.TopRow() + step);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        EXPECT_EQ(widget.verticalScrollBar()->value(), editor.TopRow());
        EXPECT_GT(counter.Pixels, 0);
        EXPECT_LE(counter.Pixels, 1LL * widget.viewport()->width() * (std::abs(step) + 1) * editor.RowHeight());
    }
}

// The built-in context menu shows each item's key in the program's own key text and binds no Qt shortcut.
TEST(EditorWidget, TheContextMenuShowsKeysInTheProgramsKeyText)
{
    TEditorWidget widget;
    widget.resize(300, 200);
    widget.show();
    QStringList texts;
    bool anyShortcut = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const auto walk = [&](auto&& self, QMenu* m) -> void {
            for (QAction* a : m->actions()) {
                if (a->menu()) self(self, a->menu());
                texts << a->text();
                anyShortcut = anyShortcut || !a->shortcut().isEmpty();
            }
        };
        walk(walk, menu);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), widget.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(widget.viewport(), &event);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("0\tShift+Ctrl+0"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("9\tCtrl+9")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("元に戻す(&U)\tCtrl+Z")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("削除(&D)")));
    EXPECT_FALSE(anyShortcut);
}

// Bytes that are no character keep the rest of the row on its cells: an undefined pair fills its two
// cells with a substitute, the character after it stands in the third, a lead byte at the end in the
// fourth.
TEST(EditorWidget, TheBorderFollowsTheControlsBorderStyle)
{
    TEditorWidget widget;
    EXPECT_EQ(widget.frameShape(), QFrame::StyledPanel);
    widget.Editor().SetBorderStyle(bsNone);
    EXPECT_EQ(widget.frameShape(), QFrame::NoFrame);
    widget.Editor().SetBorderStyle(bsSingle);
    EXPECT_EQ(widget.frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(widget.frameShadow(), QFrame::Sunken);
}

TEST(QtCanvas, BytesThatAreNoCharacterDrawASubstituteAndKeepTheGrid)
{
    const int w = 10, h = 20;
    QImage image(8 * w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TFontResolver fonts;
        TQtCanvas canvas(painter, fonts);
        TTextStyle style;
        style.Font = {"IPAGothic", 10, clBlack, {}};
        style.CellWidth = w;
        canvas.TextRun({0, 0, 8 * w, h}, 0, 0, etoClipped, std::string("\x85\x40X\x82", 4), style);
    }
    const auto inked = [&](int FirstCell, int Cells) {
        return CountPixels(image, QRect(FirstCell * w, 0, Cells * w, h), Qt::black);
    };
    EXPECT_GT(inked(0, 2), 0);
    EXPECT_GT(inked(2, 1), 0);
    EXPECT_GT(inked(3, 1), 0);
    EXPECT_EQ(inked(4, 4), 0);
}

// Runs are gathered and drawn together, yet the picture is that of drawing each at once: what is
// drawn later over the same cells covers them, what is drawn elsewhere leaves them.
TEST(QtCanvas, GatheredRunsKeepTheOrderOfDrawing)
{
    const int w = 10, h = 20;
    QImage image(6 * w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    TTextStyle black, red;
    black.Font = {"IPAGothic", 10, clBlack, {}};
    black.CellWidth = w;
    red = black;
    red.Font.Color = clRed;
    {
        QPainter painter(&image);
        TFontResolver fonts;
        TQtCanvas canvas(painter, fonts);
        canvas.TextRun({0, 0, 6 * w, h}, 0, 0, etoClipped, "HHH", black);
        canvas.FillRect({0, 0, w, h}, clWhite);                  // cell 0 wiped after its text
        canvas.TextRun({0, 0, 6 * w, h}, w, 0, etoClipped, "H", red);  // cell 1 written over in red
        canvas.FillRect({4 * w, 0, 5 * w, h}, clYellow);         // elsewhere: cell 2 stays black
    }
    const auto count = [&](int Cell, QColor Color) { return CountPixels(image, QRect(Cell * w, 0, w, h), Color); };
    EXPECT_EQ(count(0, Qt::black), 0);
    EXPECT_EQ(count(1, Qt::black), 0);
    EXPECT_GT(count(1, Qt::red), 0);
    EXPECT_GT(count(2, Qt::black), 0);
    EXPECT_GT(count(4, Qt::yellow), 0);
}

// Glyphs blended straight into the painter's image come out as the engine draws them, pixel for pixel:
// in both kinds of 32-bit image, at one and two device pixels a point, in dark, light and coloured
// text, a glyph cut by the image's edge included. Where the painter is clipped the run is refused
// whole and nothing is drawn.
TEST(GlyphMasks, BlendedGlyphsAreTheEnginesPixels)
{
    TFontResolver fonts;
    const TResolvedFont& font = fonts.Resolve({"IPAGothic", 11, clBlack, {}});
    const QRawFont& raw = font.Raw[0];
    const QString text = QString::fromUtf8("Hあ漢gW,字");
    const QVector<quint32> glyphs = raw.glyphIndexesForString(text);
    ASSERT_EQ(glyphs.size(), text.size());
    QVector<QPointF> positions;
    for (int i = 0; i < glyphs.size(); ++i) positions.append(QPointF(3 + 14 * i, 2 + font.Ascent));
    const int width = 14 * static_cast<int>(glyphs.size()) - 6;  // the last glyph runs past the edge
    struct Case {
        QImage::Format Format;
        int Scale;
        QRgb Back, Fore;
    };
    for (const Case& c : {Case{QImage::Format_RGB32, 1, 0xffffffff, 0xff000000},
                          Case{QImage::Format_ARGB32_Premultiplied, 1, 0xffffff00, 0xffc00000},
                          Case{QImage::Format_RGB32, 2, 0xff000080, 0xffffffff},
                          Case{QImage::Format_ARGB32_Premultiplied, 2, 0xfff0f0f0, 0xff208040}}) {
        SCOPED_TRACE(testing::Message() << "format " << c.Format << ", scale " << c.Scale);
        const auto canvas = [&] {
            QImage image(width * c.Scale, 24 * c.Scale, c.Format);
            image.fill(c.Back);
            image.setDevicePixelRatio(c.Scale);
            return image;
        };
        QImage blended = canvas(), engine = canvas();
        TGlyphMasks masks;
        {
            QPainter painter(&blended);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            TGlyphTarget target(painter);
            ASSERT_TRUE(target.Valid());
            EXPECT_TRUE(masks.Draw(target, raw, glyphs, positions, c.Fore));
        }
        {
            QPainter painter(&engine);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setPen(QColor::fromRgb(c.Fore));
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        EXPECT_NE(engine, canvas());
        EXPECT_EQ(blended, engine);

        QImage clipped = canvas();
        {
            QPainter painter(&clipped);
            painter.setClipRect(0, 0, 10, 10);
            TGlyphTarget target(painter);
            EXPECT_FALSE(target.Valid());
            EXPECT_FALSE(masks.Draw(target, raw, glyphs, positions, c.Fore));
        }
        EXPECT_EQ(clipped, canvas());
    }
}

// A bar whose slider does not move by a pixel shows the picture the style painted before; one that
// moves is painted again, and looks as the style paints it.
TEST(EditorScrollBar, ReusesItsPictureWhileTheBarLooksTheSame)
{
    TEditorScrollBar bar(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    for (QScrollBar* b : {static_cast<QScrollBar*>(&bar), &plain}) {
        b->resize(16, 400);
        b->setRange(0, 2000000);
        b->setPageStep(50);
        b->setValue(1000000);
    }
    const QImage first = bar.grab().toImage();
    const int paints = bar.StylePaints();
    EXPECT_GE(paints, 1);
    bar.setValue(1000050);
    EXPECT_EQ(bar.grab().toImage(), first);
    EXPECT_EQ(bar.StylePaints(), paints);

    for (int value : {0, 1000000, 2000000 - 50}) {
        bar.setValue(value);
        plain.setValue(value);
        const QImage mine = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage theirs = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(mine.size(), theirs.size());
        int different = 0;
        for (int y = 0; y < mine.height(); ++y)
            for (int x = 0; x < mine.width(); ++x) {
                const QColor a = mine.pixelColor(x, y), b = theirs.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 || std::abs(a.blue() - b.blue()) > 2)
                    ++different;
            }
        EXPECT_EQ(different, 0) << value;
    }
    EXPECT_EQ(bar.StylePaints(), paints + 2);
}

} // namespace
} // namespace qx
