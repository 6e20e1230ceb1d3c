/*
 * Blends glyph coverage masks into a painter's 32-bit image using the raster engine's rounding, so
 * the pixels can match what the engine draws. TGlyphTarget checks once, when it is made, that the
 * painter's engine, device, transform and state allow pixels to be written straight into the
 * image, and keeps the bits, scale, offset and system clip. TGlyphMasks::Draw looks up each
 * glyph's mask through MaskOf, which draws the glyph with the engine and reads its coverage back.
 * Before a colour is first blended, Verify draws one glyph both ways on the target and compares
 * them. Blend then runs BlendLine over each clip rectangle.
 */
#include "editor/qt/GlyphMasks.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace qx {

namespace {

// The raster engine's product of the four bytes of X with A (0..255), each rounded as x * a / 255.
inline std::uint32_t ByteMul(std::uint32_t X, std::uint32_t A)
{
    // The bytes are spread into four 16-bit lanes (bytes 0 and 2 from X, bytes 1 and 3 from X
    // shifted by 24). Each product is at most 255 × 255 = 65025, so it fits its lane without
    // carrying into the next.
    std::uint64_t t = ((std::uint64_t{X} | (std::uint64_t{X} << 24)) & 0x00ff00ff00ff00ffULL) * A;
    // Adding t >> 8 and 128 before the shift rounds each lane to the nearest x * a / 255: x 255
    // and a 128 give 32640, then (32640 + 127 + 128) >> 8 = 128.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    // The lanes at bits 32 and 48 are shifted back to bytes 1 and 3 and merged with bytes 0 and 2.
    return static_cast<std::uint32_t>(t) | static_cast<std::uint32_t>(t >> 24);
}

// An opaque Source over Dst at coverage C, as the engine blends a glyph's pixel:
// Source * C + Dst * (255 - C), each product rounded apart. C 0 leaves Dst, C 255 gives Source.
inline std::uint32_t BlendPixel(std::uint32_t Dst, std::uint32_t Source, std::uint32_t C)
{
    // With C 255 the first product is exactly Source and the second is 0, which is why the vector
    // paths can store Source directly for fully covered pixels.
    return ByteMul(Source, C) + ByteMul(Dst, 255 - C);
}

#ifdef __SSE2__
// ByteMul's rounding on 16-bit lanes holding products of two bytes.
inline __m128i Div255(__m128i T)
{
    // T + (T >> 8) + 128 stays below 65536 for T up to 65025, so the 16-bit lanes do not wrap.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(T, _mm_srli_epi16(T, 8)), _mm_set1_epi16(0x80)), 8);
}
#endif

#ifdef __x86_64__
__attribute__((target("avx2"))) inline __m256i Div255(__m256i T)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(T, _mm256_srli_epi16(T, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Eight pixels at a time where the processor has AVX2; returns the pixels it did.
__attribute__((target("avx2"))) int BlendEights(std::uint32_t* Dst, const uchar* Coverage, int N, std::uint32_t Source)
{
    const __m256i zero = _mm256_setzero_si256();
    // Source's four channels are widened to 16 bits, twice in each 128-bit half, so they line up
    // with two pixels of Dst.
    const __m256i source = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(Source)), zero);
    const __m256i full = _mm256_set1_epi16(255);
    // Each half holds four coverage bytes; byte k goes to the four bytes of the half's pixel k.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                            0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    int i = 0;
    // The loop stops before the last N % 8 pixels, which BlendLine leaves to the narrower loops.
    for (; i + 8 <= N; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, Coverage + i, 8);
        // Eight empty coverages leave Dst as it is, and eight full ones equal the blend at C 255,
        // so both cases skip the arithmetic.
        if (eight == 0) continue;
        auto* at = reinterpret_cast<__m256i*>(Dst + i);
        if (eight == ~std::uint64_t{0}) {
            _mm256_storeu_si256(at, _mm256_set1_epi32(static_cast<int>(Source)));
            continue;
        }
        const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(eight));
        const __m256i c =
            _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(bytes), _mm_srli_si128(bytes, 4), 1), spread);
        // Unpacking within halves puts pixels 0, 1, 4, 5 in the low registers and 2, 3, 6, 7 in
        // the high ones. Dst is unpacked the same way, and the final pack puts each pixel back in
        // its place.
        const __m256i cLow = _mm256_unpacklo_epi8(c, zero), cHigh = _mm256_unpackhi_epi8(c, zero);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i dLow = _mm256_unpacklo_epi8(d, zero), dHigh = _mm256_unpackhi_epi8(d, zero);
        const __m256i low = _mm256_add_epi16(Div255(_mm256_mullo_epi16(source, cLow)),
                                             Div255(_mm256_mullo_epi16(dLow, _mm256_sub_epi16(full, cLow))));
        const __m256i high = _mm256_add_epi16(Div255(_mm256_mullo_epi16(source, cHigh)),
                                              Div255(_mm256_mullo_epi16(dHigh, _mm256_sub_epi16(full, cHigh))));
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    return i;
}
// The check is worked out once, at static initialisation, so BlendLine only tests a flag.
const bool HasAvx2 = [] {
    __builtin_cpu_init();  // this may run before the library's own initialisation
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// N pixels of Dst blended with Source at the coverages Coverage.
void BlendLine(std::uint32_t* Dst, const uchar* Coverage, int N, std::uint32_t Source)
{
    int i = 0;
#ifdef __x86_64__
    // BlendEights returns how many pixels it covered, a multiple of 8. The four-pixel loop
    // continues from there and the scalar loop ends the line: with N 13 they take pixels 0..7,
    // 8..11 and 12.
    if (HasAvx2) i = BlendEights(Dst, Coverage, N, Source);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(Source)), zero);
    const __m128i full = _mm_set1_epi16(255);
    for (; i + 4 <= N; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, Coverage + i, 4);
        if (four == 0) continue;
        if (four == 0xffffffffu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + i), _mm_set1_epi32(static_cast<int>(Source)));
            continue;
        }
        // Each pixel's coverage on its four channels.
        __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
        // Coverage bytes a b c d become a a b b c c d d, then a a a a b b b b c c c c d d d d: one
        // byte for each channel of each pixel.
        c = _mm_unpacklo_epi8(c, c);
        c = _mm_unpacklo_epi16(c, c);
        const __m128i cLow = _mm_unpacklo_epi8(c, zero), cHigh = _mm_unpackhi_epi8(c, zero);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dst + i));
        const __m128i dLow = _mm_unpacklo_epi8(d, zero), dHigh = _mm_unpackhi_epi8(d, zero);
        const __m128i low = _mm_add_epi16(Div255(_mm_mullo_epi16(source, cLow)),
                                          Div255(_mm_mullo_epi16(dLow, _mm_sub_epi16(full, cLow))));
        const __m128i high = _mm_add_epi16(Div255(_mm_mullo_epi16(source, cHigh)),
                                           Div255(_mm_mullo_epi16(dHigh, _mm_sub_epi16(full, cHigh))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + i), _mm_packus_epi16(low, high));
    }
#endif
    // This handles the tail, or the whole line on builds without SSE2. Pixels with coverage 0 are
    // left untouched.
    for (; i < N; ++i)
        if (Coverage[i] != 0) Dst[i] = BlendPixel(Dst[i], Source, Coverage[i]);
}

// Positions and transform terms are only accepted when they are integral, since masks are placed
// on whole pixels.
bool Whole(qreal V) { return V == std::floor(V); }

} // namespace

TGlyphTarget::TGlyphTarget(QPainter& Painter) : FPainter(Painter)
{
    QPaintEngine* engine = Painter.paintEngine();
    // If any condition here is not met, the constructor returns with FImage null, so Valid is
    // false and every Draw on this target goes to the engine.
    if (!engine || engine->type() != QPaintEngine::Raster || Painter.hasClipping() ||
        Painter.opacity() != 1.0 || Painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !Painter.worldTransform().isIdentity())
        return;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return;
    const QTransform t = Painter.deviceTransform();
    // Only a uniform integer scale of at least 1 with a whole-pixel offset is accepted. A logical
    // pixel then maps to a Scale × Scale block of image pixels, which is what the masks assume.
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() < 1 || !Whole(t.m11()) || !Whole(t.dx()) ||
        !Whole(t.dy()))
        return;
    FScale = static_cast<int>(t.m11());
    FOffset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    const QRect bounds = image->rect();
    // An empty system clip stands for the whole image. Otherwise each of its rectangles is cut to
    // the image's bounds and empty pieces are dropped.
    const QRegion system = engine->systemClip();
    if (system.isEmpty())
        FClip.push_back(bounds);
    else
        for (const QRect& r : system)
            if (const QRect inside = r & bounds; !inside.isEmpty()) FClip.push_back(inside);
    FImage = image;
    // constBits does not detach the image, so the pointer is the same memory the painter's engine
    // writes to.
    FBits = const_cast<uchar*>(image->constBits());
    FStride = image->bytesPerLine();
}

bool TGlyphMasks::Draw(TGlyphTarget& Target, const QRawFont& Raw, const QVector<quint32>& Glyphs,
                       const QVector<QPointF>& Positions, QRgb Color)
{
    if (FRefused || !Target.Valid()) return false;
    // The alpha is forced to 255 because the blend treats Source as opaque.
    const QRgb source = Color | 0xff000000u;
    // Every glyph's mask and pixel first: a run is drawn whole one way or the other.
    std::vector<const TMask*> masks(static_cast<std::size_t>(Glyphs.size()));
    std::vector<QPoint> at(masks.size());
    for (qsizetype i = 0; i < Glyphs.size(); ++i) {
        const QPointF p = Positions[i];
        // A glyph off the whole-pixel grid cannot be placed by a mask, so the whole run goes to
        // the engine before anything is blended.
        if (!Whole(p.x()) || !Whole(p.y())) return false;
        const TMask& mask = MaskOf(Raw, Glyphs[i], Target.FScale, Target.FImage->format());
        if (!mask.Gray) return false;
        // A pointer into FMasks stays valid while later glyphs add entries, because an
        // unordered_map keeps its elements in place when it rehashes.
        masks[static_cast<std::size_t>(i)] = &mask;
        // This converts a logical position to an image pixel: (10, 20) at scale 2 and offset (0,
        // 0) is pixel (20, 40).
        at[static_cast<std::size_t>(i)] = QPoint(static_cast<int>(p.x()), static_cast<int>(p.y())) * Target.FScale + Target.FOffset;
    }
    // Each colour is verified once per TGlyphMasks; after that, its runs are blended without
    // checking.
    if (std::find(FVerified.begin(), FVerified.end(), source) == FVerified.end()) {
        // The first glyph with edges whose pixels all lie in one clip rectangle is drawn both ways.
        bool verified = false;
        for (std::size_t i = 0; i < masks.size() && !verified; ++i) {
            // A glyph whose pixels are all empty or full does not exercise the rounding of partial
            // coverage, so it cannot tell the two ways apart.
            if (!masks[i]->Partial) continue;
            const QRect box = masks[i]->Box.translated(at[i]);
            // The box must lie inside one clip rectangle, so the engine's drawing of it is not cut
            // off while the blend, which is compared over the whole box, is not cut either.
            if (std::none_of(Target.FClip.begin(), Target.FClip.end(), [&](const QRect& R) { return R.contains(box); }))
                continue;
            if (!Verify(Target, Raw, Glyphs[static_cast<qsizetype>(i)], *masks[i], at[i], source)) {
                // One mismatch refuses the font for good: later runs of any colour return false at
                // once.
                FRefused = true;
                return false;
            }
            verified = true;
        }
        if (!verified) return false;  // nothing to tell by yet: the engine draws this run
        FVerified.push_back(source);
    }
    for (std::size_t i = 0; i < masks.size(); ++i) Blend(Target, *masks[i], at[i], source);
    return true;
}

// Masks are cached by glyph and scale; the key keeps them apart as long as Scale is below 256.
const TGlyphMasks::TMask& TGlyphMasks::MaskOf(const QRawFont& Raw, quint32 Glyph, int Scale, QImage::Format Format)
{
    const std::uint64_t key = (std::uint64_t{Glyph} << 8) | static_cast<std::uint64_t>(Scale);
    if (const auto found = FMasks.find(key); found != FMasks.end()) return found->second;
    // The entry is created before it is filled. Gray starts true and Partial false until the
    // pixels show otherwise.
    TMask& mask = FMasks[key];
    // The glyph drawn by the engine in white on black, its pen on a whole pixel well inside the image.
    const QRectF bounds = Raw.boundingRect(Glyph);
    // The margin is the glyph's farthest edge from the pen plus 4 logical pixels. Bounds reaching
    // 12 above the pen give 16, which at scale 2 means a 64 by 64 image with the pen at pixel (32,
    // 32).
    const int reach = static_cast<int>(std::ceil(std::max({std::abs(bounds.left()), std::abs(bounds.right()),
                                                           std::abs(bounds.top()), std::abs(bounds.bottom())}))) + 4;
    QImage image(2 * reach * Scale, 2 * reach * Scale, Format);
    image.fill(0xff000000u);
    // With this ratio the painter takes logical coordinates and draws at the target's scale, as
    // the target's own painter does.
    image.setDevicePixelRatio(Scale);
    {
        QPainter painter(&image);
        // These are the same render hints TQtCanvas sets on its painter, so the coverage matches
        // the target's text.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(QColor(Qt::white));
        QGlyphRun run;
        run.setRawFont(Raw);
        run.setGlyphIndexes({Glyph});
        run.setPositions({QPointF(reach, reach)});
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    QRect ink;
    // The ink is the bounding box of every pixel that is not black. A glyph with no ink gets an
    // empty Box and no coverage.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffffu) != 0) ink |= QRect(x, y, 1, 1);
    }
    const QPoint pen(reach * Scale, reach * Scale);
    mask.Box = ink.translated(-pen);
    mask.Coverage.resize(static_cast<std::size_t>(ink.width()) * static_cast<std::size_t>(ink.height()));
    for (int y = 0; y < ink.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(ink.top() + y)) + ink.left();
        for (int x = 0; x < ink.width(); ++x) {
            // Because the glyph is drawn white on black, a channel's value equals the coverage;
            // channels that differ mean coloured edges.
            const int c = qRed(line[x]);
            if (qGreen(line[x]) != c || qBlue(line[x]) != c) mask.Gray = false;
            if (c != 0 && c != 255) mask.Partial = true;
            mask.Coverage[static_cast<std::size_t>(y * ink.width() + x)] = static_cast<uchar>(c);
        }
    }
    return mask;
}

// Verify keeps the box's pixels, lets the engine draw the glyph through the target's painter, and
// copies the result. It then writes the kept pixels back and compares the engine's result with the
// blend of the kept pixels.
bool TGlyphMasks::Verify(TGlyphTarget& Target, const QRawFont& Raw, quint32 Glyph, const TMask& Mask, QPoint At,
                         QRgb Color)
{
    const QRect box = Mask.Box.translated(At);
    const QImage before = Target.FImage->copy(box);
    QGlyphRun run;
    run.setRawFont(Raw);
    run.setGlyphIndexes({Glyph});
    // This converts back to logical coordinates for the painter: pixel (20, 40) at scale 2 and
    // offset (0, 0) is (10, 20).
    run.setPositions({QPointF(At - Target.FOffset) / Target.FScale});
    Target.FPainter.setPen(QColor::fromRgb(Color));
    Target.FPainter.drawGlyphRun(QPointF(0, 0), run);
    const QImage engine = Target.FImage->copy(box);
    // The pixels as they were, then the blend's.
    for (int y = 0; y < box.height(); ++y)
        std::memcpy(Target.FBits + (box.top() + y) * Target.FStride + box.left() * 4, before.constScanLine(y),
                    static_cast<std::size_t>(box.width()) * 4);
    // Writing to blended's scan lines detaches it from before, so the kept pixels stay as they
    // were.
    QImage blended = before;
    for (int y = 0; y < box.height(); ++y)
        BlendLine(reinterpret_cast<std::uint32_t*>(blended.scanLine(y)),
                  Mask.Coverage.data() + static_cast<std::size_t>(y * box.width()), box.width(), Color);
    // QImage equality compares every pixel, so any difference in rounding fails the check.
    return blended == engine;
}

void TGlyphMasks::Blend(TGlyphTarget& Target, const TMask& Mask, QPoint At, QRgb Color)
{
    const QRect box = Mask.Box.translated(At);
    // The clip rectangles do not overlap, so each pixel of the box is blended at most once.
    for (const QRect& clip : Target.FClip) {
        const QRect r = box & clip;
        if (r.isEmpty()) continue;
        // Coverage is indexed from the box's corner: a clip starting 3 pixels right of box.left()
        // on the box's second row starts at 1 * width + 3.
        for (int y = r.top(); y <= r.bottom(); ++y)
            BlendLine(reinterpret_cast<std::uint32_t*>(Target.FBits + y * Target.FStride) + r.left(),
                      Mask.Coverage.data() + static_cast<std::size_t>((y - box.top()) * box.width() + (r.left() - box.left())),
                      r.width(), Color);
    }
}

} // namespace qx
