#pragma once
// The main window's status bar: eleven panels showing the texts of TStatusBarModel. Each panel has its
// width, or more when its text needs it, while the window has room. A narrow window takes the room from
// the free-text panel first (the last one, which then ends its text in "…"), then from the other panels
// down to the width of their texts: short texts such as "更新", "編集" or "CR+LF" stay readable.

#include "documents/StatusBar.h"

#include <QLabel>
#include <QStatusBar>

#include <array>

namespace qx {

// A panel: its width as the size it asks for. A panel of short texts shrinks no narrower than its text;
// the free-text panel shrinks to a few pixels, its text cut with "…" where it does not fit.
class TStatusPanel : public QLabel {
public:
    TStatusPanel(bool FreeText, QWidget* Parent = nullptr);
    void SetPanelWidth(int Width);
    int PanelWidth() const { return FWidth; }
    // The width the text needs with the frame and Room pixels around it (a character's width by default:
    // the width a panel asks for).
    int TextWidth(int Room) const;
    int TextWidth() const { return TextWidth(fontMetrics().averageCharWidth()); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as it shows: cut with "…" when the panel is too narrow for it.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QRect TextArea() const;
    bool FFreeText;
    int FWidth = 0;
};

class TQxStatusBar : public QStatusBar {
public:
    explicit TQxStatusBar(QWidget* Parent = nullptr);
    void ShowPanels(const TStatusPanels& Panels);
    const TStatusPanel* Panel(int Index) const { return FPanels[Index]; }
    // The width that shows every panel at its width, the free-text panel's included (that one asks the
    // layout only for its least, as it gives way first).
    QSize sizeHint() const override;

private:
    void FitPanel(int Index);
    std::array<TStatusPanel*, StatusPanelCount> FPanels{};
};

} // namespace qx
