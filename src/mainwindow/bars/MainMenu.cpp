/*
 * Holds the main menu and the pop-up menus as compact text, and parses each into a tree of
 * TMenuNode once, on first use. TMenuParser walks one line's item text from left to right and
 * recurses at each brace into a sub-menu. It checks every action name against the command table
 * and throws logic_error on an unknown name, so a bad table fails at its first use. Callers read
 * the trees through MainMenuTree and PopupMenuTree and list the main menu's commands with
 * MainMenuActions. MenuKeyPart and PlainMenuCaption split and clean menu texts.
 */
#include "mainwindow/bars/MainMenu.h"

#include "dialogs/CommandTable.h"

#include <stdexcept>
#include <string>

namespace qx {

namespace {

// One line per top-level menu: its object name, caption and items. An item is an action's name, "-" a
// separator, "@Name" a slot the window fills, "{Name|Caption: ...}" a sub-menu and "{Name=Action: ...}"
// a sub-menu that stands for a command (its caption is the command's).
struct TMenuLine {
    std::string_view Name;
    std::string_view Caption;
    std::string_view Items;
};

// Items are separated by blanks, and a '}' may follow a word directly. A sub-menu's head runs to
// the first ':', so its name and caption must not contain one.
constexpr TMenuLine kMenus[] = {
    {"FileMenu", "ファイル(&F)",
     "ActionNew ActionOpen ActionFavorite ActionKanrenOpen "
     "{ReloadMenu|開き直す(&R): ActionEditAgainFirst - @ReloadCodes} - "
     "ActionSave ActionSaveAs ActionAllSave ActionSaveAsHTML - ActionClose ActionAllClose - "
     "ActionPrintPreview ActionPrint ActionSendMail - "
     "{RecentFilesMenu|最近使ったﾌｧｲﾙ(&I): @RecentFiles} {RecentDirsMenu|最近使ったﾌｫﾙﾀﾞ(&D): @RecentDirs} - "
     "ActionCloseQxEditor ActionShutQxEditor"},
    {"EditMenu", "編集(&E)",
     "ActionUndo ActionRedo - ActionCut ActionCopy ActionPaste ActionDelete - ActionAllSelect ActionBoxSelectMode "
     "{SelectMenu|その他の選択(&O): ActionStartToLine ActionStartToLine2 ActionSelectNowLine ActionLineToEnd2 "
     "ActionLineToEnd ActionSelectWord} - "
     "{AdvancedEditMenu|高度な編集(&H): ActionPlusCut ActionPlusCopy - ActionInyouCut ActionInyouCopy "
     "ActionInyouPaste - ActionBoxPaste - ActionDoubleCurLine ActionDeleteCurLine ActionDeleteCRLF} "
     "{ConvertMenu|変換(&V): ActionOmoji ActionKomoji ActionZenkaku ActionHankaku ActionHiragana ActionKatakana - "
     "ActionInyou - ActionReHenkan} "
     "{InsertMenu|挿入(&I): ActionInsertTime ActionInsertSign ActionInsertStr ActionInsertFile - "
     "ActionUserInyou ActionUserInyou2 ActionAddCRLF ActionAddLineNumToLine} "
     "{IndentMenu|ｲﾝﾃﾞﾝﾄ(&N): ActionTabIndent ActionTabUnindent ActionSpaceIndent ActionSpaceUnindent}"},
    {"SearchMenu", "検索(&S)",
     "ActionFind ActionFindNext ActionFindPrev ActionReplace - "
     "{ShioriSetMenu|しおりの設定(&M): ActionShioriSet0 ActionShioriSet1 ActionShioriSet2 ActionShioriSet3 "
     "ActionShioriSet4 ActionShioriSet5 ActionShioriSet6 ActionShioriSet7 ActionShioriSet8 ActionShioriSet9 - "
     "ActionShioriDelAll} "
     "{ShioriGoMenu|しおりに移動(&G): ActionShioriGo0 ActionShioriGo1 ActionShioriGo2 ActionShioriGo3 "
     "ActionShioriGo4 ActionShioriGo5 ActionShioriGo6 ActionShioriGo7 ActionShioriGo8 ActionShioriGo9} - "
     "ActionTopJump ActionBottomJump ActionJump - ActionGrep ActionTagJump"},
    {"FormatMenu", "表示(&V)",
     "ActionToolBar1 ActionToolBar2 ActionStatusBar ActionHintBar - "
     "{WrapMenu=ActionWordWrap: ActionNoWrap ActionWrap ActionWrapWindow - ActionSetWrapByte ActionWrapByteWindow} "
     "{EnvMenu=ActionEditorEnvironment: @Environments} - "
     "ActionFreeCursorMode ActionEditMode ActionOverWriteMode"},
    {"ProjectMenu", "ﾌﾟﾛｼﾞｪｸﾄ(&P)",
     "ActionProjectNew ActionProjectOpen ActionProjectOverSave ActionProjectSave - "
     "{RecentProjectsMenu|最近使ったﾌﾟﾛｼﾞｪｸﾄ(&R): @RecentProjects} - "
     "ActionProjectItemOpen - ActionProjectMakeBox ActionProjectMakeFolder ActionProjectMakeFile "
     "{ProjectRegisterMenu|このアイテムの下にファイルを登録: ActionProjectLinkFile ActionProjectImportFile} "
     "ActionProjectItemExport - ActionProjectItemCut ActionProjectItemCopy ActionProjectItemPaste "
     "ActionProjectItemDelete ActionProjectItemProperty"},
    {"ToolMenu", "ﾂｰﾙ(&T)",
     "ActionProjectManager ActionCommand ActionClipView - "
     "{KeyMacroMenu|ｷｰﾏｸﾛ(&K): ActionKeyMacRec ActionKeyMacExe @MacroClear - ActionKeyMacLoad ActionKeyMacSave} "
     "ActionCharCode - ActionFileProperty "
     "{FileOperateMenu=ActionFileOperate: ActionFileMove ActionFileCopy ActionFileRename ActionFileDelete - "
     "ActionFileMoveRename ActionFileCopyRename} ActionTimeStmp - @Customize - ActionEdtOption ActionOption"},
    {"WindowMenu", "ｳｲﾝﾄﾞｳ(&W)",
     "ActionNextDoc ActionPrevDoc ActionFirstDoc ActionLastDoc ActionAllDocs "
     "{DocMoveMenu=ActionDocMove: @DocMoves} - ActionSplit ActionStayOnTop - ActionQxEditor"},
    {"HelpMenu", "ﾍﾙﾌﾟ(&H)",
     "ActionHelp ActionKeyWord - ActionOnePoint - ActionMail ActionHome - ActionVersion"},
};

// The window's pop-up menus outside the menu bar. The editor's menu holds the editing commands and the
// wrap menu, which the window shows only while the document wraps.
constexpr TMenuLine kPopups[] = {
    {"PopupMenu1", "",
     "ActionUndo ActionRedo - ActionCut ActionCopy ActionPaste ActionBoxPaste ActionDelete - ActionAllSelect - "
     "ActionBoxSelectMode - "
     "{PopupWrapMenu=ActionWordWrap: ActionNoWrap ActionWrap ActionWrapWindow - ActionSetWrapByte "
     "ActionWrapByteWindow}"},
};

class TMenuParser {
public:
    // FRest is the unparsed remainder; Items and SubMenu both consume it, so each call continues
    // where the last one stopped.
    explicit TMenuParser(std::string_view Text) : FRest(Text) {}

    // The items up to the end or up to the "}" that closes the current sub-menu.
    std::vector<TMenuNode> Items()
    {
        std::vector<TMenuNode> items;
        for (;;) {
            while (!FRest.empty() && FRest.front() == ' ') FRest.remove_prefix(1);
            if (FRest.empty()) return items;
            // The closing brace is consumed here, so the SubMenu that called Items resumes after
            // it.
            if (FRest.front() == '}') {
                FRest.remove_prefix(1);
                return items;
            }
            if (FRest.front() == '{') {
                items.push_back(SubMenu());
                continue;
            }
            // A word ends at a blank or at '}'. The brace stays in FRest so that the next loop
            // pass ends the sub-menu.
            std::size_t end = FRest.find_first_of(" }");
            if (end == std::string_view::npos) end = FRest.size();
            // word is never empty: the front is neither a blank nor a brace, so end is at least 1,
            // and front() below is valid.
            const std::string_view word = FRest.substr(0, end);
            FRest.remove_prefix(end);
            TMenuNode node;
            if (word == "-") {
                node.Kind = TMenuNodeKind::Separator;
            } else if (word.front() == '@') {
                node.Kind = TMenuNodeKind::Slot;
                node.Name = word.substr(1);
            } else {
                // Plain words must name a row of the command table; any other name throws.
                if (FindAction(word) < 0) throw std::logic_error("menu item without an action: " + std::string(word));
                node.Name = word;
            }
            items.push_back(std::move(node));
        }
    }

private:
    TMenuNode SubMenu()
    {
        // FRest starts at '{', and head is the text between it and the first ':'.
        const std::size_t colon = FRest.find(':');
        const std::string_view head = FRest.substr(1, colon - 1);
        FRest.remove_prefix(colon + 1);
        TMenuNode node;
        node.Kind = TMenuNodeKind::SubMenu;
        // '|' puts a literal caption after the name. '=' names a command, whose caption comes from
        // the action table: "{WrapMenu=ActionWordWrap: ...}" gives Name "WrapMenu" and Command
        // "ActionWordWrap".
        const std::size_t bar = head.find_first_of("|=");
        node.Name = head.substr(0, bar);
        if (head[bar] == '=') {
            node.Command = head.substr(bar + 1);
            const int row = FindAction(node.Command);
            if (row < 0) throw std::logic_error("sub-menu without an action: " + std::string(node.Command));
            node.Caption = ActionTable()[static_cast<std::size_t>(row)].MenuCaption;
        } else {
            node.Caption = head.substr(bar + 1);
        }
        // Children run up to the matching '}', which Items consumes.
        node.Children = Items();
        return node;
    }

    std::string_view FRest;
};

std::vector<TMenuNode> BuildTree(std::span<const TMenuLine> Lines)
{
    std::vector<TMenuNode> menus;
    for (const TMenuLine& line : Lines) {
        TMenuNode menu;
        // Each line becomes a top-level sub-menu carrying its own name and caption.
        menu.Kind = TMenuNodeKind::SubMenu;
        menu.Name = line.Name;
        menu.Caption = line.Caption;
        menu.Children = TMenuParser(line.Items).Items();
        menus.push_back(std::move(menu));
    }
    return menus;
}

void CollectActions(std::span<const TMenuNode> Nodes, std::vector<std::string_view>& Out)
{
    for (const TMenuNode& node : Nodes) {
        // Collects depth-first in menu order: action items, and the command behind each command
        // sub-menu. Slots and separators are skipped, and a name appears as often as the menus
        // hold it.
        if (node.Kind == TMenuNodeKind::Action) Out.push_back(node.Name);
        if (node.Kind != TMenuNodeKind::SubMenu) continue;
        if (!node.Command.empty()) Out.push_back(node.Command);
        CollectActions(node.Children, Out);
    }
}

} // namespace

std::span<const TMenuNode> MainMenuTree()
{
    // The static is built on the first call; if the build throws, it stays unbuilt and the next
    // call tries again.
    static const std::vector<TMenuNode> tree = BuildTree(kMenus);
    return tree;
}

std::span<const TMenuNode> PopupMenuTree()
{
    static const std::vector<TMenuNode> tree = BuildTree(kPopups);
    return tree;
}

std::vector<std::string_view> MainMenuActions()
{
    std::vector<std::string_view> actions;
    CollectActions(MainMenuTree(), actions);
    return actions;
}

std::string_view MenuKeyPart(std::string_view MenuText)
{
    // The key text follows the first tab: "Open\tCtrl+O" gives "Ctrl+O", and text with no tab
    // gives an empty view.
    const std::size_t tab = MenuText.find('\t');
    return tab == std::string_view::npos ? std::string_view() : MenuText.substr(tab + 1);
}

std::string PlainMenuCaption(std::string_view MenuText)
{
    // Example: "Save &As...\tCtrl+S" is cut at the tab, loses "...", and then the loop drops the
    // '&', giving "Save As".
    std::string_view caption = MenuText.substr(0, MenuText.find('\t'));
    if (caption.ends_with("...")) caption.remove_suffix(3);
    // A trailing "(&X)" accelerator is removed as a whole. Its four bytes are ASCII, so this also
    // works after multi-byte UTF-8 text.
    if (caption.size() >= 4 && caption.substr(caption.size() - 4, 2) == "(&" && caption.back() == ')')
        caption.remove_suffix(4);
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // "&&" yields one '&', and a lone '&' is dropped while the character after it is kept.
            // A trailing '&' yields nothing.
            if (i + 1 < caption.size() && caption[i + 1] == '&') plain += '&';
            ++i;
            if (i < caption.size() && caption[i] != '&') plain += caption[i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

// A row belongs in menus unless its category is the one literal checked here.
bool ActionBelongsInMenu(int Row) { return ActionCategory(Row) != "特殊"; }

} // namespace qx
