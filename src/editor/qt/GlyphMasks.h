#pragma once
// Glyphs of one raw font blended straight into the image a painter draws on.
//
// The raster engine's glyph drawing costs about a microsecond a glyph, most of it a pixel loop with a
// branch per pixel: a screen of Japanese text is two thousand glyphs. Here each glyph's coverage is
// taken once from the engine itself (the glyph drawn white on black), and a run is blended with the
// engine's own arithmetic, four or eight pixels at a time, inside the painter's clip. The pixels are the
// same as the engine's; that is checked on the real target for each colour before it is trusted (the
// engine draws one glyph, the result is compared with the blend's and the pixels put back), and a target
// whose text the engine draws otherwise (subpixel or gamma-corrected text) is left to the engine.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRgb>
#include <QVector>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qx {

// The image under a painter, when glyphs can be blended into it: the raster engine drawing on an image
// of 32-bit pixels, logical coordinates an integer scale and offset away from its pixels, and no clip
// but the paint event's.
class TGlyphTarget {
public:
    explicit TGlyphTarget(QPainter& Painter);
    bool Valid() const { return FImage != nullptr; }

private:
    friend class TGlyphMasks;
    QPainter& FPainter;
    QImage* FImage = nullptr;
    // The image's pixels, written in place: the engine draws into the same memory, so the image must
    // not be detached from it.
    uchar* FBits = nullptr;
    qsizetype FStride = 0;
    int FScale = 1;
    QPoint FOffset;
    QVector<QRect> FClip;  // in the image's pixels, apart from each other
};

class TGlyphMasks {
public:
    // Draws Glyphs of Raw at Positions (logical, on whole pixels) in Color; false, with nothing drawn,
    // when the run must go through the engine.
    bool Draw(TGlyphTarget& Target, const QRawFont& Raw, const QVector<quint32>& Glyphs,
              const QVector<QPointF>& Positions, QRgb Color);

private:
    // A glyph's coverage in the target's pixels, placed from the pixel its pen position falls on.
    struct TMask {
        QRect Box;                    // relative to the pen's pixel
        std::vector<uchar> Coverage;  // Box.width() a row
        bool Gray = true;             // false: coloured (subpixel) edges, which the blend cannot make
        bool Partial = false;         // some pixel is neither empty nor full
    };

    const TMask& MaskOf(const QRawFont& Raw, quint32 Glyph, int Scale, QImage::Format Format);
    // Whether the engine draws Color as the blend does: one glyph drawn both ways on the target.
    bool Verify(TGlyphTarget& Target, const QRawFont& Raw, quint32 Glyph, const TMask& Mask, QPoint At, QRgb Color);
    static void Blend(TGlyphTarget& Target, const TMask& Mask, QPoint At, QRgb Color);

    std::unordered_map<std::uint64_t, TMask> FMasks;
    std::vector<QRgb> FVerified;  // colours drawn alike by both
    bool FRefused = false;        // the engine draws this font otherwise: always leave it to the engine
};

} // namespace qx
