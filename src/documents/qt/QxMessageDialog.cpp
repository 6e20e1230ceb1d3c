/*
 * Builds and shows the program's message boxes with Qt. TQxMessageDialog holds the text, caption,
 * kind, buttons and position. CreateDialogForm lays out a kind icon, a label whose text
 * FitToScreen has shortened, and one button per entry of MessageButtonOrder, then passes their
 * sizes to LayoutMessageForm for the form's geometry. ShowDialog builds that form, places it with
 * MessageFormPosition and runs it modally. A button ends the form with its ModalResultOf value,
 * and Esc or the close box ends it with CloseBoxResult. TQtPrompter fills a dialog from a request
 * and also asks for a line of text.
 */
#include "documents/qt/QxMessageDialog.h"

#include "documents/MessageDialog.h"
#include "platform/qt/ProgramIcon.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace qx {

namespace {

QString Q(const std::string& Text) { return QString::fromUtf8(Text.data(), static_cast<int>(Text.size())); }

// Pixels between the form's edge and its contents, and between the icon column and the text.
constexpr int kMargin = 16;
constexpr int kIconSize = 32;

// The "&" before a letter stays in the caption so that AccessLetter and TMessageForm can press the
// button by key. mbAll takes AllCaption when one is given.
QString ButtonCaption(TMsgDlgBtn Button, const std::string& AllCaption)
{
    switch (Button) {
    case TMsgDlgBtn::mbYes: return QStringLiteral("はい(&Y)");
    case TMsgDlgBtn::mbNo: return QStringLiteral("いいえ(&N)");
    case TMsgDlgBtn::mbOK: return QStringLiteral("OK");
    case TMsgDlgBtn::mbCancel: return QStringLiteral("キャンセル");
    case TMsgDlgBtn::mbAbort: return QStringLiteral("中止(&A)");
    case TMsgDlgBtn::mbRetry: return QStringLiteral("再試行(&R)");
    case TMsgDlgBtn::mbIgnore: return QStringLiteral("無視(&I)");
    case TMsgDlgBtn::mbAll: return AllCaption.empty() ? QStringLiteral("すべて(&A)") : Q(AllCaption);
    case TMsgDlgBtn::mbNoToAll: return QStringLiteral("すべていいえ(&O)");
    case TMsgDlgBtn::mbYesToAll: return QStringLiteral("すべてはい(&L)");
    case TMsgDlgBtn::mbHelp: return QStringLiteral("ヘルプ(&H)");
    }
    return {};
}

const char* ButtonName(TMsgDlgBtn Button)
{
    static const char* const Names[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry",
                                        "Ignore", "All", "NoToAll", "YesToAll", "Help"};
    // The table is indexed by the button's integer value, so the names must stay in the order of
    // TMsgDlgBtn's values. They become the buttons' object names.
    return Names[static_cast<int>(Button)];
}

QStyle::StandardPixmap KindIcon(TMsgDlgType Kind)
{
    switch (Kind) {
    case TMsgDlgType::mtError: return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation: return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    // Every kind not listed above gets the warning icon.
    default: return QStyle::SP_MessageBoxWarning;
    }
}

// The letter after a caption's "&" ("はい(&Y)" gives Y); none for a caption without one.
QChar AccessLetter(const QString& Caption)
{
    // A doubled "&&" is a literal ampersand, so the search jumps past both characters. In
    // "A&&B(&C)" the first hit, at index 1, is followed by "&", the next hit is at 5, and the
    // result is C. A trailing "&" gives none.
    for (qsizetype i = Caption.indexOf('&'); i >= 0 && i + 1 < Caption.size(); i = Caption.indexOf('&', i + 2))
        if (Caption[i + 1] != '&') return Caption[i + 1].toUpper();
    return {};
}

// Esc and the close box both reject the form, which answers Cancel. A button's letter presses it with
// or without Alt, as in the message boxes users know ("n" alone answers いいえ(&N)).
class TMessageForm : public QDialog {
public:
    using QDialog::QDialog;
    // Qt calls reject for Esc and for the close box, so exec returns CloseBoxResult in both cases.
    void reject() override { done(CloseBoxResult); }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const QString text = Event->text();
        // A key counts only without Ctrl or Meta and only when it types one letter. Both sides are
        // upper-cased, so "n" and "N" match. The first matching button in child order is clicked.
        if (!(Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && text.size() == 1 && text[0].isLetter())
            for (QPushButton* button : findChildren<QPushButton*>())
                if (AccessLetter(button->text()) == text[0].toUpper()) {
                    button->click();
                    return;
                }
        // Other keys take Qt's usual path, where Enter presses the default button.
        QDialog::keyPressEvent(Event);
    }
};

// The text as the form can show it on the screen with its buttons: a line wider than the screen (a
// long file name) shortened in its middle, and of a text taller than the screen its first lines and its
// last, the lines between left out.
QString FitToScreen(const QString& Text, const QFontMetrics& Metrics, int TextLeft)
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 area is assumed.
    const QRect Area = Screen ? Screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The form adds 120 pixels to the label's width, and its buttons and margins about 110 to its height;
    // the rest of the 160 is the window's title bar and frame.
    const int Width = std::max(200, Area.width() - TextLeft - 120 - kMargin);
    // For a 1040-pixel area with 20-pixel lines, the limit is (1040 - 160) / 20 = 44 rows, and it
    // is never fewer than 3.
    const int Lines = std::max(3, (Area.height() - 160) / std::max(1, Metrics.lineSpacing()));
    QStringList Rows = Text.split('\n');
    if (Rows.size() > Lines) {
        const qsizetype Tail = 1;
        // The first Lines - 2 rows, one "…" row and the last row make exactly Lines rows: with 44,
        // that is 42 + 1 + 1.
        Rows = Rows.mid(0, Lines - Tail - 1) + QStringList{QStringLiteral("…")} + Rows.mid(Rows.size() - Tail);
    }
    for (QString& Row : Rows)
        if (Metrics.horizontalAdvance(Row) > Width) Row = Metrics.elidedText(Row, Qt::ElideMiddle, Width);
    return Rows.join('\n');
}

} // namespace

// mbHelp maps to None, so its button gets no handler and does not close the form.
int ModalResultOf(TMsgDlgBtn Button)
{
    switch (Button) {
    case TMsgDlgBtn::mbYes: return mr::Yes;
    case TMsgDlgBtn::mbNo: return mr::No;
    case TMsgDlgBtn::mbOK: return mr::Ok;
    case TMsgDlgBtn::mbCancel: return mr::Cancel;
    case TMsgDlgBtn::mbAbort: return mr::Abort;
    case TMsgDlgBtn::mbRetry: return mr::Retry;
    case TMsgDlgBtn::mbIgnore: return mr::Ignore;
    case TMsgDlgBtn::mbAll: return mr::All;
    case TMsgDlgBtn::mbNoToAll: return mr::NoToAll;
    case TMsgDlgBtn::mbYesToAll: return mr::YesToAll;
    case TMsgDlgBtn::mbHelp: return mr::None;
    }
    return mr::None;
}

std::unique_ptr<QDialog> TQxMessageDialog::CreateDialogForm(QWidget* Parent) const
{
    auto Form = std::make_unique<TMessageForm>(Parent);
    Form->setObjectName("QxMessageForm");
    Form->setWindowTitle(Q(MessageCaption(AType, CaptionString)));
    Form->setProperty("HelpContext", HelpContext);
    Form->setModal(true);

    // A custom kind has no icon, and its text starts at the margin.
    const bool Custom = AType == TMsgDlgType::mtCustom;
    int TextLeft = kMargin;
    if (!Custom) {
        auto* Image = new QLabel(Form.get());
        Image->setObjectName("Image");
        Image->setPixmap(Form->style()->standardIcon(KindIcon(AType)).pixmap(kIconSize, kIconSize));
        Image->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
        // With the icon, the text starts at 16 + 32 + 16 = 64.
        TextLeft = kMargin + kIconSize + kMargin;
        if (VisibleIcon && !Icon.isNull()) {
            auto* Extra = new QLabel(Form.get());
            Extra->setObjectName("ProgramIcon");
            Extra->setPixmap(Icon.pixmap(kIconSize, kIconSize));
            // The program icon sits below the kind icon, 16 pixels lower.
            Extra->setGeometry(kMargin, kMargin + kIconSize + 16, kIconSize, kIconSize);
        }
    }
    auto* Message = new QLabel(Form.get());
    Message->setObjectName("Message");
    // With plain text, any markup in a message is shown as written.
    Message->setTextFormat(Qt::PlainText);
    Message->setText(FitToScreen(Q(MessageString), Message->fontMetrics(), TextLeft));
    // The label is sized to its own hint after shortening, so the form's width follows the text.
    const QSize LabelSize = Message->sizeHint();
    Message->setGeometry(TextLeft, kMargin, LabelSize.width(), LabelSize.height());

    std::vector<QPushButton*> Buttons;
    bool HasDefault = false;
    for (TMsgDlgBtn B : MessageButtonOrder(AButtons)) {
        auto* Button = new QPushButton(ButtonCaption(B, AllCaption), Form.get());
        Button->setObjectName(ButtonName(B));
        const int Result = ModalResultOf(B);
        if (Result != mr::None) QObject::connect(Button, &QPushButton::clicked, Form.get(), [F = Form.get(), Result] { F->done(Result); });
        // Only the first OK or Yes button becomes the default, which Enter presses. The other
        // button sets have no default.
        if (!HasDefault && (B == TMsgDlgBtn::mbOK || B == TMsgDlgBtn::mbYes)) {
            Button->setDefault(true);
            HasDefault = true;
        }
        Buttons.push_back(Button);
    }

    TMessageFormMetrics Metrics;
    Metrics.LabelTop = kMargin;
    // The width counts the icon column as well, so with an icon it is 48 pixels plus the label.
    Metrics.LabelWidth = TextLeft - kMargin + LabelSize.width();
    Metrics.LabelHeight = LabelSize.height();
    Metrics.ButtonCount = static_cast<int>(Buttons.size());
    int ButtonWidth = 75;
    // All buttons get one width: that of the widest hint, and at least 75.
    for (QPushButton* B : Buttons) ButtonWidth = std::max(ButtonWidth, B->sizeHint().width());
    Metrics.ButtonWidth = ButtonWidth;
    // The first button's hint sets the height, at least 25, and the height is 0 with no buttons.
    Metrics.ButtonHeight = Buttons.empty() ? 0 : std::max(25, Buttons.front()->sizeHint().height());
    // A short text leaves the buttons in the form's lower part, 14 pixels above its edge.
    Metrics.ButtonTop = 102 - 14;
    const TMessageFormLayout Layout = LayoutMessageForm(Metrics);
    for (std::size_t I = 0; I < Buttons.size(); ++I)
        Buttons[I]->setGeometry(Layout.ButtonLeft[I], Layout.ButtonTop, Layout.ButtonWidth, Layout.ButtonHeight);
    Form->setFixedSize(Layout.Width, Layout.Height);
    // Coordinates below 1 become 0. ShowDialog moves the form again once its size is known.
    Form->move(X < 1 ? 0 : X, Y < 1 ? 0 : Y);
    return Form;
}

int TQxMessageDialog::Execute(QWidget* Parent) const { return ShowDialog(false, Parent); }

int TQxMessageDialog::ExecutePos(QWidget* Parent) const { return ShowDialog(true, Parent); }

int TQxMessageDialog::ShowDialog(bool AtPosition, QWidget* Parent) const
{
    std::unique_ptr<QDialog> Form = CreateDialogForm(Parent);
    QScreen* Screen = QGuiApplication::primaryScreen();
    const QSize ScreenSize = Screen ? Screen->geometry().size() : QSize(0, 0);
    // The form is built first because MessageFormPosition needs its final size. AtPosition decides
    // whether X and Y are used. Without a screen, the screen size is 0 by 0.
    const TFormPosition Pos = MessageFormPosition(AtPosition, X, Y, ScreenSize.width(), ScreenSize.height(),
                                                  Form->width(), Form->height());
    Form->move(Pos.Left, Pos.Top);
    // The form returns the value given to done: a button's modal result or CloseBoxResult.
    return Form->exec();
}

namespace {

// The message form of the program, with its icon unless ProgramIcon is off.
TQxMessageDialog ProgramMessageDialog(const std::string& Text, const std::string& Caption, TMsgDlgType Kind,
                                      TMsgDlgButtons Buttons, bool ProgramIcon = true)
{
    TQxMessageDialog Dialog;
    Dialog.MessageString = Text;
    Dialog.CaptionString = Caption;
    Dialog.AType = Kind;
    Dialog.AButtons = Buttons;
    Dialog.Icon = qx::ProgramIcon();
    // The icon shows only when it is asked for and it loaded.
    Dialog.VisibleIcon = ProgramIcon && !Dialog.Icon.isNull();
    return Dialog;
}

} // namespace

std::unique_ptr<QDialog> CreateMessageDialogForm(const std::string& Text, const std::string& Caption, TMsgDlgType Kind,
                                                 TMsgDlgButtons Buttons, QWidget* Parent)
{
    // The form keeps nothing of this temporary dialog, as the button handlers capture only the
    // form and the result. The caller places the form and runs it.
    return ProgramMessageDialog(Text, Caption, Kind, Buttons).CreateDialogForm(Parent);
}

int TQtPrompter::Show(const TPromptRequest& Request)
{
    TQxMessageDialog Dialog =
        ProgramMessageDialog(Request.Text, Request.Caption, Request.Kind, Request.Buttons, FProgramIcon);
    Dialog.AllCaption = Request.AllCaption;
    Dialog.X = Request.X;
    Dialog.Y = Request.Y;
    // Without a set parent, the active window is the parent, which may be none.
    QWidget* Parent = FParent ? FParent : QApplication::activeWindow();
    return Request.AtPosition ? Dialog.ExecutePos(Parent) : Dialog.Execute(Parent);
}

bool TQtPrompter::InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value)
{
    bool Ok = false;
    const QString Text = QInputDialog::getText(FParent ? FParent : QApplication::activeWindow(), Q(Caption),
                                               Q(Prompt), QLineEdit::Normal, Q(Value), &Ok);
    // Value changes only when the input is accepted, so Cancel leaves it as it was.
    if (Ok) Value = Text.toStdString();
    return Ok;
}

} // namespace qx
