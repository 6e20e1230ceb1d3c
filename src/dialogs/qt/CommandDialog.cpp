/*
 * Builds the external-command dialog: a list of command lines with program icons, two fields for
 * the program and its parameters, and buttons to add, change, delete and execute. The list and the
 * fields are views of a TCommandListModel. The constructor loads the model; each button copies the
 * fields into the model, runs one model method under GuardedCall, and redraws the list and fields
 * from the model. Picking a row selects it in the model and refills the fields. Every way of
 * closing passes through done, which writes back the close switch and saves the list.
 */
#include "dialogs/qt/CommandDialog.h"

#include "platform/qt/QtCp932.h"

#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace qx {

namespace {

// The icon of a line's program: the file's own, found on the search path when the name has no folder.
QIcon ProgramIcon(const std::string& Line)
{
    // Built on the first call and shared by every later one.
    static const QFileIconProvider provider;
    // Only the program part of the prepared command is used, so an empty file name is enough here.
    QString program = QString::fromStdString(PrepareCommand(Line, "").Program);
    // A bare name is looked up on the search path; if it is not found there, the name is kept and
    // QFileInfo resolves it against the working directory.
    if (!program.contains('/')) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty()) program = found;
    }
    const QFileInfo info(program);
    // A program that cannot be found still gets the generic file icon, so every row shows an icon.
    return info.exists() ? provider.icon(info) : provider.icon(QFileIconProvider::File);
}

} // namespace

TCommandDialog::TCommandDialog(std::string Folder, std::string FileName, bool& CloseDialog, TPrompter& Prompter,
                               TLauncher& Launcher, TExceptionHandler OnError, QWidget* Parent)
    : QDialog(Parent), FModel(std::move(Folder), Prompter, Launcher), FFileName(std::move(FileName)),
      FCloseDialog(CloseDialog), FOnError(std::move(OnError))
{
    setObjectName("CommandDialog");
    setWindowTitle(QString::fromUtf8("コマンド"));
    auto* layout = new QVBoxLayout(this);
    ListBox1 = new TLinesView(this, "ListBox1");
    ListBox1->setIconSize(QSize(16, 16));
    // The model calls ProgramIcon only for rows it paints, and keeps each result until the lines
    // are replaced.
    ListBox1->SetIcon(ProgramIcon);
    ListBox1->setMinimumSize(460, 200);
    layout->addWidget(ListBox1);

    auto* fields = new QGridLayout;
    // Builds one grid row: the label in column 0, the edit in column 1, and a tool button with its
    // own empty menu in column 2. The edit and the button come back through the reference
    // parameters, which is how the member pointers get set. With InstantPopup, a click opens the
    // menu at once.
    const auto field = [this, fields](int Row, const char* Label, const char* Name, QLineEdit*& Edit, QToolButton*& Button) {
        fields->addWidget(new QLabel(QString::fromUtf8(Label), this), Row, 0);
        Edit = new QLineEdit(this);
        Edit->setObjectName(Name);
        fields->addWidget(Edit, Row, 1);
        Button = new QToolButton(this);
        Button->setText("...");
        Button->setPopupMode(QToolButton::InstantPopup);
        Button->setMenu(new QMenu(Button));
        fields->addWidget(Button, Row, 2);
    };
    field(0, "コマンドライン：", "Edit1", Edit1, SpeedButton1);
    field(1, "パラメータ：", "Edit2", Edit2, SpeedButton2);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton2->setObjectName("SpeedButton2");
    layout->addLayout(fields);
    // With no chooser set, the action does nothing; an empty choice inserts nothing (see Insert).
    SpeedButton1->menu()->addAction(QString::fromUtf8("ﾌｧｲﾙ参照(&F)..."), this, [this] {
        if (ChooseFile) Insert(Edit1, ChooseFile());
    });
    SpeedButton1->menu()->addAction(QString::fromUtf8("ﾌｫﾙﾀﾞ参照(&D)..."), this, [this] {
        if (ChooseFolder) Insert(Edit1, ChooseFolder());
    });
    // Inserts the file-name placeholder at the cursor in the parameters field.
    SpeedButton2->menu()->addAction(QString::fromUtf8("ﾌｧｲﾙ名ﾊﾟｽ付き(%FILENAME%)"), this,
                                    [this] { Insert(Edit2, QString::fromUtf8(kFileNamePlaceholder.data(), static_cast<qsizetype>(kFileNamePlaceholder.size()))); });

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* Caption, const char* Name) {
        auto* b = new QPushButton(QString::fromUtf8(Caption), this);
        b->setObjectName(Name);
        // Not auto-default, so Enter in a field does not press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    Button10 = button("追加(&A)", "Button10");
    Button3 = button("変更(&E)", "Button3");
    Button11 = button("削除(&R)", "Button11");
    buttons->addStretch();
    Button1 = button("実行(&X)", "Button1");
    Button2 = button("閉じる(&C)", "Button2");
    layout->addLayout(buttons);
    CloseCheckBox = new QCheckBox(QString::fromUtf8("実行後ダイアログを閉じる"), this);
    CloseCheckBox->setObjectName("CloseCheckBox");
    // Starts from the caller's switch; done writes it back.
    CloseCheckBox->setChecked(FCloseDialog);
    layout->addWidget(CloseCheckBox);

    // ShowLines does not raise this callback, so redrawing after a change does not select again in
    // the model.
    ListBox1->CurrentRowChanged = [this](int Row) {
        FModel.Select(Row);
        ShowFields();
    };
    // A double-click executes the line, just like the execute button.
    connect(ListBox1, &QAbstractItemView::doubleClicked, this, [this] { Button1Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Run(&TCommandListModel::Add); });
    connect(Button3, &QPushButton::clicked, this, [this] { Run(&TCommandListModel::Change); });
    connect(Button11, &QPushButton::clicked, this, [this] { Run(&TCommandListModel::Delete); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Close goes through accept, and therefore through done.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    // A failed load is reported through FOnError, and the dialog still shows whatever the model
    // holds.
    GuardedCall(FOnError, [this] { FModel.Load(); });
    ShowModel();
}

void TCommandDialog::Button1Click()
{
    bool started = false;
    // If Execute throws, started stays false, so the dialog stays open after the error.
    GuardedCall(FOnError, [&] { started = FModel.Execute(FFileName); });
    if (started && CloseCheckBox->isChecked()) accept();
}

// QDialog routes accept, reject, Esc and the window's close button here, so the list is saved on
// every way out.
void TCommandDialog::done(int Result)
{
    // The switch is stored before saving, so it is kept even when saving fails.
    FCloseDialog = CloseCheckBox->isChecked();
    GuardedCall(FOnError, [this] { FModel.Save(); });
    QDialog::done(Result);
}

void TCommandDialog::Run(void (TCommandListModel::*Change)())
{
    // The fields' current texts are converted to Shift-JIS and handed to the model first, so Add
    // and Change use what the user typed.
    FModel.Program = QStringToSjis(Edit1->text());
    FModel.Parameters = QStringToSjis(Edit2->text());
    GuardedCall(FOnError, [&] { (FModel.*Change)(); });
    // Runs even after a failed change, so the view matches the model again.
    ShowModel();
}

void TCommandDialog::ShowModel()
{
    ListBox1->ShowLines(FModel.Lines().Items(), FModel.ItemIndex());
    ShowFields();
}

void TCommandDialog::ShowFields()
{
    Edit1->setText(SjisToQString(FModel.Program));
    Edit2->setText(SjisToQString(FModel.Parameters));
}

void TCommandDialog::Insert(QLineEdit* Edit, const QString& Text)
{
    // An empty text means the chooser returned nothing, and the field is left untouched.
    if (!Text.isEmpty()) Edit->insert(Text);
}

} // namespace qx
