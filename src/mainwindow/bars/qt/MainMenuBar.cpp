/*
 * Builds the menu bar and its pop-up menus from the menu tree. Build and Fill call each other down
 * the tree, recording menus, items and slot markers in maps that the lookups read, and those
 * lookups return null on a miss. Every menu's aboutToShow runs Opening. Opening refreshes the
 * command states, rebuilds each slot's items before its marker, and then calls MenuOpening.
 */
#include "mainwindow/bars/qt/MainMenuBar.h"

#include "mainwindow/commands/qt/QtActions.h"

#include <QAction>
#include <QMenu>

namespace qx {

namespace {

QString FromView(std::string_view Text) { return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())); }

} // namespace

TMainMenuBar::TMainMenuBar(TQtActions& Actions, QWidget* Parent) : QMenuBar(Parent), FActions(Actions)
{
    setObjectName("MainMenu1");
    // Only the top-level menus are added to the bar.
    for (const TMenuNode& menu : MainMenuTree()) addMenu(Build(menu, this));
    // Pop-up menus are parented to the bar but not added to it, so they can be found through
    // Menu() yet never appear in the bar.
    for (const TMenuNode& popup : PopupMenuTree()) Build(popup, this);
}

QMenu* TMainMenuBar::Menu(std::string_view Name) const
{
    // The transparent comparator std::less<> lets a string_view look up the map without building a
    // std::string.
    const auto found = FMenus.find(Name);
    return found == FMenus.end() ? nullptr : found->second;
}

QAction* TMainMenuBar::Item(std::string_view Action) const
{
    const auto found = FItems.find(Action);
    return found == FItems.end() ? nullptr : found->second;
}

QAction* TMainMenuBar::SlotMarker(std::string_view Slot) const
{
    const auto found = FSlots.find(Slot);
    return found == FSlots.end() ? nullptr : found->second;
}

QMenu* TMainMenuBar::Build(const TMenuNode& Node, QWidget* Parent)
{
    auto* menu = new QMenu(FromView(Node.Caption), Parent);
    menu->setObjectName(FromView(Node.Name));
    // emplace keeps the first menu registered under a name, so a later node with the same name is
    // built but cannot be found by Menu().
    FMenus.emplace(std::string(Node.Name), menu);
    if (!Node.Command.empty()) {
        // The menu stands for its command: it shows the command's caption and state.
        menu->setProperty("command", FromView(Node.Command));
        QAction* command = FActions.Action(Node.Command);
        // This copies the command's text and enabled state onto the menu's own action. It runs
        // once now and again on every changed signal.
        const auto follow = [menu, command] {
            menu->setTitle(command->text());
            menu->menuAction()->setEnabled(command->isEnabled());
        };
        follow();
        QObject::connect(command, &QAction::changed, menu, follow);
    }
    Fill(*menu, Node);
    // The node is captured by reference, so the tree must outlive the menu.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu, &Node] { Opening(*menu, Node); });
    return menu;
}

void TMainMenuBar::Fill(QMenu& Menu, const TMenuNode& Node)
{
    for (const TMenuNode& item : Node.Children) {
        switch (item.Kind) {
        case TMenuNodeKind::Action: {
            QAction* command = FActions.Action(item.Name);
            auto* entry = new QAction(&Menu);
            entry->setObjectName(FromView(item.Name) + "Item");
            entry->setProperty("command", FromView(item.Name));
            const auto follow = [entry, command] {
                entry->setText(command->text());
                entry->setIcon(command->icon());
                entry->setEnabled(command->isEnabled());
                entry->setCheckable(command->isCheckable());
                entry->setChecked(command->isChecked());
            };
            follow();
            QObject::connect(command, &QAction::changed, entry, follow);
            // Triggering the entry triggers the command, so the command's handlers run. Hiding the
            // entry leaves the command, and any tool-bar button for it, untouched.
            QObject::connect(entry, &QAction::triggered, command, [command] { command->trigger(); });
            Menu.addAction(entry);
            FItems.emplace(std::string(item.Name), entry);
            break;
        }
        case TMenuNodeKind::Separator: Menu.addSeparator(); break;
        case TMenuNodeKind::SubMenu: Menu.addMenu(Build(item, &Menu)); break;
        case TMenuNodeKind::Slot: {
            // An invisible separator marks the place.
            QAction* marker = Menu.addSeparator();
            marker->setVisible(false);
            marker->setObjectName(FromView(item.Name) + "Slot");
            FSlots.emplace(std::string(item.Name), marker);
            break;
        }
        }
    }
}

void TMainMenuBar::Opening(QMenu& Menu, const TMenuNode& Node)
{
    // States are refreshed first, so the follow lambdas have updated every entry before the slots
    // are built and MenuOpening runs.
    FActions.UpdateStates();
    for (const TMenuNode& item : Node.Children) {
        // Only this menu's direct slot children are handled here; nested menus fill their own
        // slots when they open. Without SlotItems, slots stay empty.
        if (item.Kind != TMenuNodeKind::Slot || !SlotItems) continue;
        std::vector<QAction*>& held = FSlotItems[std::string(item.Name)];
        // Items the menu made for this opening go; the window's own actions only leave the menu.
        for (QAction* old : held) {
            Menu.removeAction(old);
            // Only actions parented to the menu are deleted. Actions owned by the window are just
            // taken out and may be handed back again.
            if (old->parent() == &Menu) delete old;
        }
        held = SlotItems(item.Name, Menu);
        // held records the new items, so the next opening can remove them.
        Menu.insertActions(SlotMarker(item.Name), QList<QAction*>(held.begin(), held.end()));
    }
    if (MenuOpening) MenuOpening(Node.Name);
}

} // namespace qx
