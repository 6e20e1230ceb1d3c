/*
 * Tests for the Qt dialogs and status bar. Each one builds a form from a plain request, dialog or
 * model object, then looks up child widgets by object name to check what is shown. The message
 * dialog is driven by mouse clicks, key presses, Esc and the close box, and its result code is
 * read back; a second test checks that very long text still fits on the screen. The prompter test
 * inspects its modal form from inside the form's own event loop. The file dialog test reads back
 * the filter and list choices, and the status bar test shows the panels a model produces.
 */
#include "documents/DocumentCodes.h"
#include "documents/qt/QxFileDialogs.h"
#include "documents/qt/QxMessageDialog.h"
#include "documents/qt/QxStatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qx {
namespace {

// Returns the button captions ordered left to right by x position, so the expected list follows
// what the user sees whatever order findChildren yields.
std::vector<QString> ButtonTexts(QDialog& Form)
{
    std::vector<std::pair<int, QString>> Buttons;
    for (QPushButton* B : Form.findChildren<QPushButton*>()) Buttons.push_back({B->x(), B->text()});
    // Only the x coordinate is compared, because the buttons of these forms share one row.
    std::sort(Buttons.begin(), Buttons.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<QString> Texts;
    for (const auto& B : Buttons) Texts.push_back(B.second);
    return Texts;
}

TEST(QxMessageDialog, FormShowsCaptionButtonsAndAnswers)
{
    TQxMessageDialog Dialog;
    Dialog.MessageString = "ファイルが開けません。";
    Dialog.AType = TMsgDlgType::mtConfirmation;
    Dialog.AButtons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
    QPixmap Program(32, 32);
    Program.fill(Qt::red);
    Dialog.Icon = QIcon(Program);
    Dialog.VisibleIcon = true;
    // The form is expected at (0,0) below, so a negative X is not used as given.
    Dialog.X = -5;
    Dialog.Y = 0;

    // Each call builds a new, owned form, which lets the loop below answer a fresh form for every
    // key.
    std::unique_ptr<QDialog> Form = Dialog.CreateDialogForm();
    EXPECT_EQ(Form->windowTitle(), "確認");
    EXPECT_EQ(Form->findChild<QLabel*>("Message")->text(), "ファイルが開けません。");
    EXPECT_NE(Form->findChild<QLabel*>("ProgramIcon"), nullptr);
    EXPECT_EQ(ButtonTexts(*Form), (std::vector<QString>{"はい(&Y)", "いいえ(&N)"}));
    // The height is expected as the button's height plus 102, so a one-line text leaves the form's
    // layout at its fixed minimum.
    EXPECT_EQ(Form->pos(), QPoint(0, 0));
    // A short text: the form is 102 pixels taller than a button.
    EXPECT_EQ(Form->height(), Form->findChild<QPushButton*>("Yes")->height() + 102);

    Form->show();
    QTest::mouseClick(Form->findChild<QPushButton*>("No"), Qt::LeftButton);
    EXPECT_EQ(Form->result(), mr::No);

    // A button's letter answers with or without Alt; other letters do nothing.
    struct Key {
        Qt::Key Letter;
        Qt::KeyboardModifiers Modifiers;
        int Result;
    };
    for (const Key& K : {Key{Qt::Key_N, Qt::NoModifier, mr::No}, Key{Qt::Key_Y, Qt::NoModifier, mr::Yes},
                         Key{Qt::Key_N, Qt::AltModifier, mr::No}, Key{Qt::Key_N, Qt::ShiftModifier, mr::No},
                         Key{Qt::Key_X, Qt::NoModifier, -1}, Key{Qt::Key_N, Qt::ControlModifier, -1}}) {
        // A new form each time, since a form that answered is hidden and an ignored key must be
        // judged on a form that is still open.
        Form = Dialog.CreateDialogForm();
        Form->show();
        QTest::keyClick(Form.get(), K.Letter, K.Modifiers);
        // A result of -1 marks a key that should not answer, so the form must still be visible
        // exactly in those cases.
        EXPECT_EQ(Form->isVisible(), K.Result == -1) << K.Letter << " " << K.Modifiers.toInt();
        if (K.Result != -1) {
            EXPECT_EQ(Form->result(), K.Result) << K.Letter;
        }
    }

    // Esc answers Cancel although Cancel is not offered.
    Form = Dialog.CreateDialogForm();
    Form->show();
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_EQ(Form->result(), mr::Cancel);
    // So does the close box.
    Form = Dialog.CreateDialogForm();
    Form->show();
    // Closing through close() takes the same path as the window's close box and must give the same
    // Cancel.
    Form->close();
    EXPECT_EQ(Form->result(), mr::Cancel);

    // A caption of its own wins; a custom kind shows no icon at all.
    Dialog.CaptionString = "置換";
    Dialog.AType = TMsgDlgType::mtCustom;
    Form = Dialog.CreateDialogForm();
    EXPECT_EQ(Form->windowTitle(), "置換");
    // Neither the kind's image nor the program icon appears, although VisibleIcon is still true
    // from above.
    EXPECT_EQ(Form->findChild<QLabel*>("Image"), nullptr);
    EXPECT_EQ(Form->findChild<QLabel*>("ProgramIcon"), nullptr);
}

// A name of 65,000 bytes, or a thousand lines, still leaves the whole form and its buttons on the
// screen: long lines are shortened in their middle, a tall text keeps its first and last lines.
TEST(QxMessageDialog, LongNamesAndManyLinesStayOnTheScreen)
{
    // availableGeometry leaves out the screen areas the desktop reserves, so the form must fit in
    // what remains.
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 5 + 65000 + 4 bytes on one line, far wider than any screen.
    const std::string Long = "/tmp/" + std::string(65000, 'n') + ".txt";
    std::string Many;
    for (int I = 0; I < 1000; ++I) Many += "/tmp/missing-" + std::to_string(I) + ".txt\n";
    for (const std::string& Text : {Long + "\nファイルが開けません。", Many + "ファイルが開けません。"}) {
        TQxMessageDialog Dialog;
        Dialog.MessageString = Text;
        Dialog.AType = TMsgDlgType::mtError;
        Dialog.AButtons = {TMsgDlgBtn::mbOK};
        std::unique_ptr<QDialog> Form = Dialog.CreateDialogForm();
        EXPECT_LE(Form->width(), Screen.width());
        EXPECT_LE(Form->height(), Screen.height());
        const QString Shown = Form->findChild<QLabel*>("Message")->text();
        // The start and the end of the text must survive, so shortening may only take out its
        // middle.
        EXPECT_TRUE(Shown.startsWith("/tmp/")) << Shown.left(40).toStdString();
        EXPECT_TRUE(Shown.endsWith("ファイルが開けません。"));
        const QPushButton* Ok = Form->findChild<QPushButton*>("OK");
        // The OK button must lie inside the form, or a shrunken form could hide the only way to
        // answer.
        EXPECT_LE(Ok->geometry().right(), Form->width());
        EXPECT_LE(Ok->geometry().bottom(), Form->height());
    }
}

TEST(QxMessageDialog, ThePrompterShowsTheProgramIconUnlessTheSettingHidesIt)
{
    QPixmap Program(32, 32);
    Program.fill(Qt::red);
    // A red application icon makes the program icon label worth checking for.
    QApplication::setWindowIcon(QIcon(Program));
    TPromptRequest Request;
    Request.Text = "x";
    Request.Buttons = {TMsgDlgBtn::mbOK};
    for (const bool Visible : {true, false}) {
        TQtPrompter Prompter;
        Prompter.SetProgramIcon(Visible);
        bool Shown = false;
        // A zero-delay timer fires once the modal loop inside Show runs; closing the form from
        // there lets Show return so the check can run.
        QTimer::singleShot(0, [&] {
            QWidget* Form = QApplication::activeModalWidget();
            ASSERT_NE(Form, nullptr);
            Shown = Form->findChild<QLabel*>("ProgramIcon") != nullptr;
            Form->close();
        });
        Prompter.Show(Request);
        EXPECT_EQ(Shown, Visible);
    }
    // The application icon is cleared so later tests do not inherit the red one.
    QApplication::setWindowIcon(QIcon());
}

TEST(QxFileDialogs, StripOfListsGivesTheChosenIndexes)
{
    TFileDialogRequest Request;
    // Name and pattern list alternate, separated by "|"; ";" separates the patterns within one
    // list.
    Request.Filter = "テキスト (*.txt)|*.txt;*.log|すべて (*.*)|*.*";
    Request.FilterIndex = 2;
    Request.LabelCaption = "文字コード";
    Request.ComboBoxStrings = CharCodeListStrings();
    Request.ComboBoxVisible = true;
    Request.ComboBoxStrings2 = LineEndListStrings();
    Request.ComboBoxInitialIndex2 = 2;
    Request.ComboBoxVisible2 = true;
    std::unique_ptr<QFileDialog> Dialog = CreateFileDialog(Request);
    EXPECT_TRUE(Dialog->testOption(QFileDialog::DontUseNativeDialog));
    // The name's own bracketed pattern list gives way to the real patterns.
    EXPECT_EQ(Dialog->nameFilters(), (QStringList{"テキスト (*.txt *.log)", "すべて (*)"}));
    auto* Codes = Dialog->findChild<QComboBox*>("qxcombo");
    ASSERT_NE(Codes, nullptr);
    ASSERT_NE(Dialog->findChild<QWidget*>("clientPanel"), nullptr);
    EXPECT_EQ(Dialog->findChild<QLabel*>("qxlabel")->text(), "文字コード");
    EXPECT_EQ(Codes->count(), 7);
    EXPECT_EQ(Codes->itemText(0), "文字ｺｰﾄﾞ自動選択");
    // Index 6, the last of the seven entries, must come back as ocUtf8.
    Codes->setCurrentIndex(6);
    const TFileDialogResult Result = FileDialogResult(*Dialog, false);
    EXPECT_EQ(Result.ComboBoxIndex, ocUtf8);
    EXPECT_EQ(Result.ComboBoxIndex2, lcLF);  // untouched: its initial index + 1
    EXPECT_EQ(Result.FilterIndex, 2);
    EXPECT_TRUE(Result.Files.empty());

    // Both lists hidden: no strip.
    Request.ComboBoxVisible = Request.ComboBoxVisible2 = false;
    Dialog = CreateFileDialog(Request);
    EXPECT_EQ(Dialog->findChild<QWidget*>("clientPanel"), nullptr);
    // With no lists shown, the list index is 0.
    EXPECT_EQ(FileDialogResult(*Dialog, false).ComboBoxIndex, 0);
}

TEST(QxStatusBar, ShowsTheModelsPanels)
{
    TGlobalState State;
    TStatusBarModel Model(State);
    TStatusSnapshot Snap;
    Snap.CharType = sfctEUC;
    Model.RefreshStatusBar(&Snap);
    Model.SetModified(true);
    TQxStatusBar Bar;
    Bar.ShowPanels(Model.Panels());
    // Line and column are zero-padded to five and three digits.
    EXPECT_EQ(Bar.Panel(0)->text(), "00001 : 001");
    EXPECT_EQ(Bar.Panel(2)->text(), "更新");
    EXPECT_EQ(Bar.Panel(8)->text(), "EUC");
    EXPECT_EQ(Bar.Panel(8)->width(), 70);
    // Lock keys that cannot be read leave their panels empty.
    struct UnknownLocks : TLockKeyProbe {
        // Both lock states are reported as unknown.
        std::optional<bool> NumLock() const override { return std::nullopt; }
        std::optional<bool> CapsLock() const override { return std::nullopt; }
    } Probe;
    Model.UpdateLockKeys(Probe);
    Bar.ShowPanels(Model.Panels());
    EXPECT_EQ(Bar.Panel(5)->text(), "");
    // The offset and length of a 105 MB file show whole; a short text gives the panel its width back.
    Snap.SelStart = 110100480;
    Snap.TextLength = 110100480;
    Model.UpdateTextLength(&Snap);
    Model.RefreshStatusBar(&Snap);
    Bar.ShowPanels(Model.Panels());
    // (The width a panel asks for: a narrow window may still shrink it.)
    const TStatusPanel* offset = Bar.Panel(1);
    EXPECT_EQ(offset->text(), "110100480 / 110100480");
    // The width asked for, less a frame on each side, must hold the whole text at the panel's
    // font.
    EXPECT_GE(offset->PanelWidth() - 2 * offset->frameWidth(), offset->fontMetrics().horizontalAdvance(offset->text()));
    Snap.SelStart = Snap.TextLength = 5;
    Model.UpdateTextLength(&Snap);
    Model.RefreshStatusBar(&Snap);
    Bar.ShowPanels(Model.Panels());
    // Once the text is short again, the panel asks for its fixed width from StatusPanelWidths
    // instead of the wider one it needed before.
    EXPECT_EQ(offset->PanelWidth(), StatusPanelWidths[1]);
}

} // namespace
} // namespace qx
