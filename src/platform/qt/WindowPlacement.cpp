#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qx {

namespace {

// The window manager's frame around a window not shown yet: as it stands around another shown window
// of the program (the main window); none where no window shows one.
QMargins FrameOfOtherWindows(const QWidget& Window)
{
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &Window || !other->isVisible()) continue;
        const QRect frame = other->frameGeometry(), inner = other->geometry();
        if (frame != inner)
            return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom()};
    }
    return {};
}

void FitOnScreen(QDialog& Dialog)
{
    const QWidget* parent = Dialog.parentWidget();
    const QScreen* screen = parent ? parent->screen() : Dialog.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOfOtherWindows(Dialog);
    // Never below the least size its layout allows: its pages scroll instead.
    const QSize size = Dialog.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(Dialog.minimumSize());
    if (size != Dialog.size()) Dialog.resize(size);
    // Qt places a dialog that was not moved over its parent, within the area; one that was moved is
    // kept within it here (its position is its frame's).
    if (!Dialog.testAttribute(Qt::WA_Moved)) return;
    const QSize outer = size.grownBy(frame);
    const int x = std::max(area.left(), std::min(Dialog.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(Dialog.y(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != Dialog.pos()) Dialog.move(x, y);
}

// Fits each dialog as it shows, before Qt places it.
class TDialogFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show && !Event->spontaneous())
            if (auto* dialog = qobject_cast<QDialog*>(Watched); dialog && dialog->isWindow()) FitOnScreen(*dialog);
        return false;
    }
};

} // namespace

void BringWindowToFront(QWidget* window)
{
    if (!window) return;
    window = window->window();
    if (!window->isVisible()) return;
    window->raise();
    window->activateWindow();
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window.resize(window.size().boundedTo(area.size()));
    // The frame (title bar and borders) once the window is shown; the window alone before.
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

void FitDialogsToScreen(QCoreApplication& app)
{
    app.installEventFilter(new TDialogFitter(&app));
}

} // namespace qx
