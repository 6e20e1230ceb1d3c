/*
 * Paints the tray menu's banner over a strip that the constructor reserves as a left contents
 * margin, so QMenu lays its items out to the right of it. paintEvent lets QMenu draw first, then
 * fills the strip with gradient bands and writes the banner text rotated to read upwards.
 * BannerText asks TrayBannerText for the text that fits the menu's height, measuring each
 * candidate with BannerFont.
 */
#include "mainwindow/desktop/qt/TrayPopupMenu.h"

#include "dialogs/Gradient.h"
#include "mainwindow/desktop/TrayMenu.h"
#include "platform/qt/QtColor.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace qx {

// The lambda runs only on the first call; every later call returns the same font.
QFont TTrayPopupMenu::BannerFont()
{
    // A face the font database lacks resolves to whatever it substitutes (on Debian "Impact" becomes a
    // dingbat font): a face counts only when it resolves to itself and holds the banner's letters.
    static const QFont chosen = [] {
        QFont font(QStringLiteral("Impact"));
        font.setPixelSize(16);
        font.setBold(true);
        const QString letters = QStringLiteral("QxEditor forWindows Ver.0123456789");
        const auto drawsText = [&letters](const QFont& Face) {
            // QFontInfo reports the face actually matched, so a substituted face fails here even
            // when it has every letter.
            if (QFontInfo(Face).family().compare(Face.family(), Qt::CaseInsensitive) != 0) return false;
            const QFontMetrics metrics(Face);
            return std::all_of(letters.begin(), letters.end(), [&metrics](QChar C) { return metrics.inFont(C); });
        };
        if (drawsText(font)) return font;
        // The fallback keeps pixel size 16 and bold; storing the resolved family makes the
        // returned font name a real face rather than the generic alias.
        font.setFamily(QStringLiteral("sans-serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(QFontInfo(font).family());
        return font;
    }();
    return chosen;
}

TTrayPopupMenu::TTrayPopupMenu(QWidget* Parent) : QMenu(Parent)
{
    setObjectName("TrayPopupMenu");
    setContentsMargins(BannerWidth, 0, 0, 0);
}

void TTrayPopupMenu::SetColorSet(int Set)
{
    // For example, 3 or -1 both give set 0, so kSets is never indexed out of range.
    FColorSet = Set >= 0 && Set <= 2 ? Set : 0;
    update();
}

QString TTrayPopupMenu::BannerText() const
{
    const QFontMetrics metrics(BannerFont());
    // The text starts 2 pixels above the bottom edge, so height minus 4 leaves the same 2 pixels
    // free at the top.
    return QString::fromStdString(TrayBannerText(height() - 4, [&](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }));
}

void TTrayPopupMenu::paintEvent(QPaintEvent* Event)
{
    QMenu::paintEvent(Event);
    // Three colour sets, dark at the bottom where the text starts.
    static constexpr TColor kSets[3][2] = {{TColor(0x800000), TColor(0xFF8040)},
                                           {TColor(0x004000), TColor(0x40C080)},
                                           {TColor(0x000080), TColor(0x4080FF)}};
    QPainter painter(this);
    const int h = height();
    for (const TGradBand& band : GradientBands(h, 14, kSets[FColorSet][1], kSets[FColorSet][0]))
        painter.fillRect(0, band.Offset, BannerWidth, band.Size, ToQColor(band.Color, palette()));
    painter.setFont(BannerFont());
    painter.setPen(Qt::white);
    // After rotate(-90) the baseline runs upward along x = BannerWidth - 2 - descent; with a
    // descent of 4 that is x = 16, which keeps the descenders 2 pixels inside the strip's right
    // edge.
    painter.translate(BannerWidth - 2 - QFontMetrics(BannerFont()).descent(), h - 2);
    painter.rotate(-90);
    painter.drawText(0, 0, BannerText());
}

} // namespace qx
