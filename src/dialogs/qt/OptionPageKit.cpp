/*
 * The page-building kit shared by option pages: a scroll area sized to the page it holds, and a
 * binder that lays out controls and ties each one to a field. TPageBinder keeps a stack of
 * layouts. Group and Row push onto it, End pops, and every control goes into the top layout. For
 * each control the binder registers a loader on the TBoundPage that copies the field into the
 * control with its signals blocked. It also connects the control's signal to a change that writes
 * the field under GuardedCall and then reruns every loader. So one edit refreshes dependent values
 * and enabled states across the whole page. The destructor ends the outer column with a stretch,
 * so the binder must outlive every control added to the page.
 */
#include "dialogs/qt/OptionPageKit.h"

#include "documents/FileDialogs.h"
#include "dialogs/qt/ColorConbo.h"
#include "platform/Cp932.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qx {

TPageScroller::TPageScroller(QWidget* Host, QSize Preferred, QWidget* Parent) : QScrollArea(Parent), FPreferred(Preferred)
{
    setFrameShape(QFrame::NoFrame);
    // The page widget is resized to the viewport, and scroll bars appear only when the viewport is
    // smaller than the page's minimum size.
    setWidgetResizable(true);
    setWidget(Host);
}

QSize TPageScroller::sizeHint() const
{
    // QScrollArea caps its wish at a few dozen lines of text; a page asks for all of itself.
    const QSize page = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    const int frame = 2 * frameWidth();
    // Never smaller than FPreferred. With NoFrame the frame width is 0, so a 400×300 page with
    // 520×440 preferred gives 520×440.
    return page.expandedTo(FPreferred) + QSize(frame, frame);
}

void TBoundPage::Refresh()
{
    // Loaders run in the order the controls were added.
    for (const auto& loader : FLoaders) loader();
}

namespace {

QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

} // namespace

void TPageBinder::TChange::operator()(const std::function<void()>& Body) const
{
    GuardedCall(OnError, [&] {
        Body();
        Page->Refresh();
    });
}

TPageBinder::TPageBinder(TBoundPage& Page, TExceptionHandler OnError, TFileDialogService& Dialogs, TPageKitStyle Style)
    : P(&Page), FOnError(std::move(OnError)), FDialogs(Dialogs), FStyle(Style)
{
    // The bottom of the stack is the page's own column; End must never pop it.
    FStack.push_back(new QVBoxLayout(P));
}

TPageBinder::~TPageBinder() { FStack.front()->addStretch(1); }

void TPageBinder::AddWidget(QWidget* Widget, TEnabled Enabled)
{
    Layout()->addWidget(Widget);
    // The enabled state is evaluated again on each refresh, so it follows other fields as they
    // change.
    if (Enabled) P->AddLoader([Widget, Enabled] { Widget->setEnabled(Enabled()); });
    // A label's access letter leads to the control that follows it (without one Qt shows the "&").
    if (FBuddyLabel && !qobject_cast<QLabel*>(Widget)) {
        FBuddyLabel->setBuddy(Widget);
        FBuddyLabel = nullptr;
    }
}

QGroupBox* TPageBinder::Group(const char* Caption, TEnabled Enabled)
{
    auto* group = Add(new QGroupBox(U(Caption), P), "", std::move(Enabled));
    FStack.push_back(new QVBoxLayout(group));
    return group;
}

void TPageBinder::Row()
{
    auto* row = new QHBoxLayout;
    Layout()->addLayout(row);
    FStack.push_back(row);
}

void TPageBinder::End()
{
    // Only rows get a trailing stretch, so their controls pack to the left; group columns get
    // none.
    if (dynamic_cast<QHBoxLayout*>(Layout())) Layout()->addStretch(1);
    FStack.pop_back();
}

QLabel* TPageBinder::Label(const char* Caption, TEnabled Enabled)
{
    QLabel* label = Add(new QLabel(U(Caption), P), "", std::move(Enabled));
    // "&&" is a literal ampersand and is removed first. So "&Size" takes a buddy, while "A&&B"
    // does not.
    if (label->text().remove(QLatin1String("&&")).contains(QLatin1Char('&'))) FBuddyLabel = label;
    return label;
}

void TPageBinder::Note(const char* Text) { Label(Text)->setWordWrap(true); }

QCheckBox* TPageBinder::Check(const char* Name, const char* Caption, bool& Field, TEnabled Enabled,
                              std::function<void(bool)> Set)
{
    auto* box = Add(new QCheckBox(U(Caption), P), Name, std::move(Enabled));
    // By default the field is written directly. A caller's Set can do more, and the page refresh
    // still follows it.
    if (!Set) Set = [&Field](bool Value) { Field = Value; };
    P->AddLoader([box, &Field] {
        const QSignalBlocker blocker(box);
        box->setChecked(Field);
    });
    // clicked fires only on user action, not when the loader calls setChecked.
    QObject::connect(box, &QCheckBox::clicked, P, [change = Changer(), Set](bool On) { change([&] { Set(On); }); });
    return box;
}

QRadioButton* TPageBinder::Radio(const char* Name, const char* Caption, std::function<bool()> IsSet,
                                 std::function<void()> Choose, TEnabled Enabled)
{
    auto* button = Add(new QRadioButton(U(Caption), P), Name, std::move(Enabled));
    button->setAutoExclusive(false);  // the copy decides which one is on
    P->AddLoader([button, IsSet] {
        const QSignalBlocker blocker(button);
        button->setChecked(IsSet());
    });
    QObject::connect(button, &QRadioButton::clicked, P, [change = Changer(), Choose] { change(Choose); });
    return button;
}

QGroupBox* TPageBinder::RadioGroup(const char* Name, const char* Caption, std::initializer_list<const char*> Items,
                                   std::function<int()> Get, std::function<void(int)> Set, TEnabled Enabled)
{
    auto* group = Add(new QGroupBox(U(Caption), P), Name, std::move(Enabled));
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    int id = 0;
    for (const char* item : Items) {
        auto* button = new QRadioButton(U(item), group);
        layout->addWidget(button);
        // Button ids are 0 to n−1 in the listed order, and those ids are the values Get and Set
        // deal in.
        buttons->addButton(button, id++);
    }
    P->AddLoader([buttons, Get] {
        const QSignalBlocker blocker(buttons);
        const int value = Get();
        // Exclusivity is turned off while loading, so a value that matches no id, such as 5 with
        // three items, leaves every button unchecked.
        buttons->setExclusive(false);
        for (QAbstractButton* button : buttons->buttons()) button->setChecked(buttons->id(button) == value);
        buttons->setExclusive(true);
    });
    QObject::connect(buttons, &QButtonGroup::idClicked, P, [change = Changer(), Set](int Id) { change([&] { Set(Id); }); });
    return group;
}

QGroupBox* TPageBinder::RadioGroup(const char* Name, const char* Caption, std::initializer_list<const char*> Items,
                                   int& Field, TEnabled Enabled, std::function<void(int)> Set)
{
    if (!Set) Set = [&Field](int Value) { Field = Value; };
    return RadioGroup(
        Name, Caption, Items, [&Field] { return Field; }, std::move(Set), std::move(Enabled));
}

QComboBox* TPageBinder::Combo(const char* Name, std::initializer_list<const char*> Items, int& Field, TEnabled Enabled,
                              int Offset)
{
    auto* combo = Add(new QComboBox(P), Name, std::move(Enabled));
    for (const char* item : Items) combo->addItem(U(item));
    P->AddLoader([combo, &Field, Offset] {
        const QSignalBlocker blocker(combo);
        const int index = Field - Offset;
        // Offset maps field values to indices. A field of 1 with Offset 1 selects index 0, and a
        // value out of range shows no selection.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    });
    QObject::connect(combo, &QComboBox::activated, P,
                     [change = Changer(), &Field, Offset](int Index) { change([&] { Field = Index + Offset; }); });
    return combo;
}

QSpinBox* TPageBinder::Spin(const char* Name, int Min, int Max, int& Field, TEnabled Enabled)
{
    auto* spin = Add(new QSpinBox(P), Name, std::move(Enabled));
    spin->setRange(Min, Max);
    P->AddLoader([spin, &Field] {
        const QSignalBlocker blocker(spin);
        spin->setValue(Field);
    });
    // valueChanged fires on typing and on arrow steps; the loader's blocker keeps its own setValue
    // from writing back.
    QObject::connect(spin, &QSpinBox::valueChanged, P,
                     [change = Changer(), &Field](int Value) { change([&] { Field = Value; }); });
    return spin;
}

QLineEdit* TPageBinder::Edit(const char* Name, std::function<std::string()> Get,
                             std::function<void(const std::string&)> Set, TEnabled Enabled)
{
    // Edit follows the style's Shift-JIS setting, while PathEdit always keeps the field's bytes
    // unconverted.
    return TextEdit(Name, std::move(Get), std::move(Set), std::move(Enabled), FStyle.ShiftJisText);
}

QLineEdit* TPageBinder::PathEdit(const char* Name, std::string& Field, TEnabled Enabled)
{
    return TextEdit(
        Name, [&Field] { return Field; }, [&Field](const std::string& Text) { Field = Text; }, std::move(Enabled),
        false);
}

QLineEdit* TPageBinder::TextEdit(const char* Name, std::function<std::string()> Get,
                                 std::function<void(const std::string&)> Set, TEnabled Enabled, bool Sjis)
{
    auto* edit = Add(new QLineEdit(P), Name, std::move(Enabled));
    P->AddLoader([edit, Get, sjis = Sjis] {
        const std::string value = Get();
        const QString text = QString::fromStdString(sjis ? Cp932ToUtf8(value) : value);
        if (edit->text() == text) return;  // the cursor stays where the user types
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    });
    const auto store = [change = Changer(), Set, sjis = Sjis](const QString& Text) {
        change([&] { Set(sjis ? Utf8ToCp932(Text.toStdString()) : Text.toStdString()); });
    };
    // With TypedTextOnly, only user edits store text. Otherwise textChanged is used, and the
    // loader's blocker still keeps its own setText from storing.
    if (FStyle.TypedTextOnly)
        QObject::connect(edit, &QLineEdit::textEdited, P, store);
    else
        QObject::connect(edit, &QLineEdit::textChanged, P, store);
    return edit;
}

QLineEdit* TPageBinder::Edit(const char* Name, std::string& Field, TEnabled Enabled)
{
    return Edit(
        Name, [&Field] { return Field; }, [&Field](const std::string& Text) { Field = Text; }, std::move(Enabled));
}

QPushButton* TPageBinder::Button(const char* Name, const char* Caption, std::function<void()> Click, TEnabled Enabled)
{
    auto* button = Add(new QPushButton(U(Caption), P), Name, std::move(Enabled));
    // Whether page buttons react to Enter is left to the style.
    button->setAutoDefault(FStyle.AutoDefaultButtons);
    QObject::connect(button, &QPushButton::clicked, P, [change = Changer(), Click] { change(Click); });
    return button;
}

QPushButton* TPageBinder::FolderButton(const char* Name, std::string& Field, TEnabled Enabled)
{
    TFileDialogService& dialogs = FDialogs;
    return Button(
        Name, "参照",
        [&dialogs, &Field] {
            std::string folder;
            // The field changes only when the user confirms a folder. The change wrapper then
            // refreshes the page.
            if (dialogs.BrowseForFolder("フォルダを選択してください。", "", folder)) Field = folder;
        },
        std::move(Enabled));
}

TOptionColorBox* TPageBinder::Color(const char* Name, std::function<TColor&()> Field, TEnabled Enabled)
{
    // Field is called on every access, so the box always works on whatever colour the callback
    // returns at that moment.
    auto* box = Add(new TOptionColorBox([Field] { return Field(); }, P), Name, std::move(Enabled));
    box->setMinimumWidth(160);
    box->OnException = FOnError;
    P->AddLoader([box] { box->ShowStored(); });
    // A picked colour is written through the callback, and then the whole page is refreshed.
    box->OnPick = [change = Changer(), Field](TColor Chosen) { change([&] { Field() = Chosen; }); };
    return box;
}

TOptionColorBox* TPageBinder::Color(const char* Name, TColor& Field, TEnabled Enabled)
{
    return Color(
        Name, [&Field]() -> TColor& { return Field; }, std::move(Enabled));
}

void TPageBinder::ColorRow(const char* Caption, const char* Name, TColor& Field, TEnabled Enabled)
{
    // Label and colour box share one row, and End closes it with a stretch.
    Row();
    Label(Caption);
    Color(Name, Field, std::move(Enabled));
    End();
}

} // namespace qx
