#include "documents/qt/QxStatusBar.h"

#include <QPainter>
#include <QSizeGrip>
#include <QStyle>

#include <algorithm>

namespace qx {

TStatusPanel::TStatusPanel(bool FreeText, QWidget* Parent) : QLabel(Parent), FFreeText(FreeText)
{
    setAlignment(FreeText ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // The free-text panel asks for its least and takes what is left over; the others give up room
    // before they take more.
    setSizePolicy(FreeText ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void TStatusPanel::SetPanelWidth(int Width)
{
    if (FWidth == Width) return;
    FWidth = Width;
    updateGeometry();
}

QSize TStatusPanel::sizeHint() const
{
    return FFreeText ? minimumSizeHint() : QSize(FWidth, QLabel::sizeHint().height());
}

int TStatusPanel::TextWidth(int Room) const
{
    return fontMetrics().horizontalAdvance(text()) + 2 * (frameWidth() + margin()) + Room;
}

QSize TStatusPanel::minimumSizeHint() const
{
    // The free-text panel: the frame and a sliver of text, enough to see that the panel is there; the
    // others: their text with a pixel on each side.
    const int least = FFreeText ? 2 * frameWidth() + fontMetrics().averageCharWidth() : TextWidth(2);
    return {std::min(FWidth, least), QLabel::minimumSizeHint().height()};
}

QRect TStatusPanel::TextArea() const
{
    return contentsRect().adjusted(margin(), 0, -margin(), 0);
}

QString TStatusPanel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width());
}

void TStatusPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(TextArea(), static_cast<int>(alignment()), ShownText());
}

TQxStatusBar::TQxStatusBar(QWidget* Parent) : QStatusBar(Parent)
{
    setObjectName("StatusBar1");
    for (int I = 0; I < StatusPanelCount; ++I) {
        const bool Last = I == StatusPanelCount - 1;
        auto* Label = new TStatusPanel(Last, this);
        Label->setObjectName(QString("Panel%1").arg(I));
        Label->setFrameShape(I == 3 ? QFrame::NoFrame : QFrame::StyledPanel);
        Label->SetPanelWidth(StatusPanelWidths[I]);
        addPermanentWidget(Label, Last ? 1 : 0);
        FPanels[I] = Label;
    }
}

void TQxStatusBar::ShowPanels(const TStatusPanels& Panels)
{
    for (int I = 0; I < StatusPanelCount; ++I) {
        const QString Text = QString::fromStdString(Panels[I]);
        if (FPanels[I]->text() == Text) continue;
        FPanels[I]->setText(Text);
        FitPanel(I);
    }
}

QSize TQxStatusBar::sizeHint() const
{
    const TStatusPanel* free = FPanels[StatusPanelCount - 1];
    QSize hint = QStatusBar::sizeHint() + QSize(free->PanelWidth() - free->minimumSizeHint().width(), 0);
    // The size grip shows with the window: a window about to show (its default width) counts it too.
    if (const auto* grip = findChild<const QSizeGrip*>(); grip && isSizeGripEnabled() && grip->isHidden())
        hint.rwidth() += grip->sizeHint().width() + style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    return hint;
}

void TQxStatusBar::FitPanel(int Index)
{
    // A panel keeps its width unless its text needs more (the offset and length of a file of a hundred
    // megabytes): then it is as wide as the text with the frame's and a margin's room around it.
    // The free-text panel too, so that a window of the default size shows the disk space whole.
    TStatusPanel* Label = FPanels[Index];
    Label->SetPanelWidth(std::max(StatusPanelWidths[Index], Label->TextWidth()));
}

} // namespace qx
