// Dialogs on a small screen (run as SmallScreenTests on a logical 800 x 500; skipped on a larger one):
// both option dialogs, opened by their commands, fit the screen with OK, CANCEL and apply on it, and a
// page larger than the room scrolls instead of being squeezed.

#include "dialogs/qt/OptionPageKit.h"
#include "mainwindow/qt/WindowFixture.h"
#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qx {
namespace {

struct SmallScreenTest : test::WindowFixture {
    void SetUp() override
    {
        if (QGuiApplication::primaryScreen()->availableGeometry().height() > 560)
            GTEST_SKIP() << "for a small screen: runs as SmallScreenTests";
        // What the program's start does for every dialog.
        static const bool fitted = (FitDialogsToScreen(*QCoreApplication::instance()), true);
        (void)fitted;
        MakeWindow();
        Window->NewTab();
        Window->show();
    }
};

// Whether Widget lies whole on the screen's available area.
bool OnScreen(const QWidget& Widget)
{
    const QRect area = Widget.screen()->availableGeometry();
    return area.contains(QRect(Widget.mapToGlobal(QPoint(0, 0)), Widget.size()));
}

void ExpectThePageFitsOrScrolls(const QDialog& Dialog)
{
    const auto* scroller = Dialog.findChild<TPageScroller*>();
    ASSERT_NE(scroller, nullptr);
    const QWidget* host = scroller->widget();
    EXPECT_GE(host->height(), host->minimumSizeHint().height());
    EXPECT_GE(host->width(), host->minimumSizeHint().width());
    // The scroll bar shows once the area has taken in its range (a queued step).
    if (host->height() > scroller->viewport()->height()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->verticalScrollBar()->isVisible(); }))
            << host->height() << " in " << scroller->viewport()->height();
    }
}

TEST_F(SmallScreenTest, BothOptionDialogsFitTheScreenWithTheirButtonsOnIt)
{
    for (const char* action : {"ActionOption", "ActionEdtOption"}) {
        SCOPED_TRACE(action);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            QCoreApplication::processEvents();
            const QRect area = dialog->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(dialog->frameGeometry()));
            for (const char* name : {"Button3", "Button4", "Button1"}) {
                const auto* button = dialog->findChild<QPushButton*>(name);
                ASSERT_NE(button, nullptr) << name;
                EXPECT_TRUE(button->isVisible() && OnScreen(*button)) << name;
            }
            ExpectThePageFitsOrScrolls(*dialog);
            // Every page of the editor options.
            if (auto* pages = dialog->findChild<QListWidget*>("ListBox1")) {
                for (int page = 0; page < pages->count(); ++page) {
                    pages->setCurrentRow(page);
                    QCoreApplication::processEvents();
                    SCOPED_TRACE(page);
                    ExpectThePageFitsOrScrolls(*dialog);
                }
            }
            dialog->reject();
        });
        EXPECT_TRUE(Window->Commands().Execute(action));
        EXPECT_TRUE(seen);
    }
}

} // namespace
} // namespace qx
