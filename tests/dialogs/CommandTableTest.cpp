/*
 * Checks the key-assignment tables against one another. CommandShortCutTable holds the assignable
 * command rows, grouped by CommandSections, and KeySetTree lays those rows out as the dialog's
 * tree. ActionTable starts with the same row objects, then adds actions that have no key name. The
 * lookups FindCommand, FindCommandByAction and FindAction should give row indices into these
 * tables, or -1 when nothing matches. Each default shortcut text should read back unchanged
 * through TextToShortCut and ShortCutToText.
 */
#include "dialogs/CommandTable.h"

#include "platform/ShortCut.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qx {
namespace {

TEST(CommandTable, SectionsAreConsecutiveInFileOrderAndCountTheRowsWithKeyNames)
{
    const auto table = CommandShortCutTable();
    ASSERT_EQ(static_cast<int>(table.size()), CommandCount);
    const auto sections = CommandSections();
    ASSERT_EQ(sections.size(), 9u);
    EXPECT_EQ(sections.front(), "File");
    EXPECT_EQ(sections.back(), "Other");
    // Each section's rows stand together, the sections in the file's order, none of them empty.
    std::size_t row = 0;
    // row walks over each section's run of rows in turn. A section that is missing or out of order
    // leaves row unmoved, so EXPECT_GT fails, and rows left over at the end fail the check after
    // the loop.
    for (std::string_view section : sections) {
        const std::size_t first = row;
        while (row < table.size() && table[row].Section == section) ++row;
        EXPECT_GT(row, first) << section;
    }
    EXPECT_EQ(row, table.size());
    // The assignable rows are exactly the actions with a key name.
    int named = 0;
    // Counting over the whole ActionTable, not just its first CommandCount rows, also shows that
    // no keyless row carries a name.
    for (const TCommandShortCut& action : ActionTable()) named += action.Name.empty() ? 0 : 1;
    EXPECT_EQ(named, CommandCount);
}

TEST(CommandTable, KeysAreUniqueWithinSectionsActionsEverywhereAndDefaultsRead)
{
    std::set<std::pair<std::string, std::string>> keys;
    std::set<std::string_view> actions;
    std::map<TShortCut, std::string_view> defaults;
    for (const TCommandShortCut& row : CommandShortCutTable()) {
        // The key is the pair, because one name may stand in two sections: File and Project both
        // have New.
        EXPECT_TRUE(keys.insert({std::string(row.Section), std::string(row.Name)}).second) << row.Name;
        EXPECT_TRUE(actions.insert(row.Action).second) << row.Action;
        // substr(0, 6) takes the first six characters, or the whole string when it is shorter, so
        // a short action name fails here.
        EXPECT_EQ(row.Action.substr(0, 6), "Action") << row.Action;
        EXPECT_FALSE(row.Caption.empty()) << row.Name;
        if (row.DefaultShortCut.empty()) continue;
        const TShortCut key = TextToShortCut(row.DefaultShortCut);
        // A default that does not read as a key yields 0.
        EXPECT_NE(key, 0) << row.Name << " " << row.DefaultShortCut;
        // A default reads back to its own text, and no two commands share one.
        EXPECT_EQ(ShortCutToText(key), row.DefaultShortCut);
        EXPECT_TRUE(defaults.insert({key, row.Name}).second) << row.DefaultShortCut;
    }
    // The names shared by [File] and [Project] resolve by section.
    EXPECT_EQ(CommandShortCutTable()[FindCommand("file", "new")].Action, "ActionNew");
    // The same name under another section gives another action, so FindCommand looks a name up
    // within its section only.
    EXPECT_EQ(CommandShortCutTable()[FindCommand("Project", "New")].Action, "ActionProjectNew");
    // -1 for a name that the given section does not hold.
    EXPECT_EQ(FindCommand("Project", "Close"), -1);
    EXPECT_EQ(CommandShortCutTable()[FindCommandByAction("ActionTagJump")].DefaultShortCut, "Ctrl+Enter");
}

TEST(KeySetTree, CoversEveryRowOnceUnderItsSectionAndGroups)
{
    const auto tree = KeySetTree();
    ASSERT_EQ(static_cast<int>(tree.size()), KeyTreeNodeCount);
    std::multiset<int> rows;
    // Counts the level-0 nodes met so far. Each command node is checked against the section of the
    // last level-0 node above it, so the tree's sections must follow CommandSections' order.
    int sectionIndex = -1;
    for (const TKeyTreeNode& node : tree) {
        if (node.Level == 0) {
            ++sectionIndex;
            continue;
        }
        // Group nodes carry no row of their own and are skipped.
        if (!node.IsCommand()) continue;
        rows.insert(node.Row);
        EXPECT_EQ(CommandShortCutTable()[node.Row].Section, CommandSections()[sectionIndex]) << node.Caption;
        EXPECT_EQ(node.Caption, CommandShortCutTable()[node.Row].Caption);
    }
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(CommandCount));
    // With the count check above, each row from 0 to CommandCount - 1 appearing once shows the
    // tree neither drops nor repeats a command.
    for (int row = 0; row < CommandCount; ++row) EXPECT_EQ(rows.count(row), 1u) << "row " << row;
}

TEST(KeySetTree, SectionAndGroupNodesStandWhereTheDialogShowsThem)
{
    // Children counts direct children only, one level below the node.
    struct Node {
        std::string_view Caption;
        int Level;
        int Children;
    };
    // The section and group nodes in tree order.
    const Node expected[] = {
        {"ファイル", 0, 16},     {"読み直す", 1, 1},          {"編集", 0, 12},
        {"その他の選択", 1, 6}, {"高度な編集", 1, 9},       {"変換", 1, 8},
        {"挿入", 1, 12},        {"検索", 0, 11},            {"しおりの設定", 1, 11},
        {"しおりに移動", 1, 10}, {"表示", 0, 8},            {"折り返しモード", 1, 5},
        {"プロジェクト", 0, 14}, {"このアイテムの下にファイルを登録", 1, 2},
        {"ツール", 0, 10},      {"キーマクロ", 1, 4},      {"ファイル操作", 1, 6},
        {"ウインドウ", 0, 8},   {"ヘルプ", 0, 4},          {"その他", 0, 7},
    };
    const auto tree = KeySetTree();
    ASSERT_EQ(static_cast<int>(tree.size()), KeyTreeNodeCount);
    std::vector<std::size_t> at;  // the places of the section and group nodes
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (!tree[i].IsCommand()) at.push_back(i);
    ASSERT_EQ(at.size(), std::size(expected));
    EXPECT_EQ(at.front(), 0u);
    for (std::size_t n = 0; n < at.size(); ++n) {
        const Node& e = expected[n];
        const TKeyTreeNode& node = tree[at[n]];
        EXPECT_EQ(node.Caption, e.Caption);
        EXPECT_EQ(node.Level, e.Level) << e.Caption;
        int children = 0;
        // Scans on while the nodes lie deeper than this one, counting only those exactly one level
        // down. So a group under 編集 counts once, not with its own commands.
        for (std::size_t i = at[n] + 1; i < tree.size() && tree[i].Level > e.Level; ++i)
            children += tree[i].Level == e.Level + 1 ? 1 : 0;
        EXPECT_EQ(children, e.Children) << e.Caption;
    }
    // Within a group the dialog's order, not the table's.
    const struct {
        // An index into expected; 3 is その他の選択.
        std::size_t Group;  // in expected
        // Added to the group node's place in the tree, so 4 is the fourth node after it.
        std::size_t Child;  // 1 for the first
        std::string_view Name;
    } orders[] = {{3, 4, "LineToEnd2"}, {6, 3, "InsertStr"}, {12, 1, "ItemOpen"}};
    for (const auto& o : orders)
        EXPECT_EQ(CommandShortCutTable()[tree[at[o.Group] + o.Child].Row].Name, o.Name) << o.Name;
}

TEST(ActionTable, HoldsTheAssignableRowsFirstThenTheKeylessActionsEachOnce)
{
    const auto actions = ActionTable();
    ASSERT_EQ(static_cast<int>(actions.size()), ActionCount);
    std::set<std::string_view> names;
    for (int row = 0; row < ActionCount; ++row) {
        const TCommandShortCut& a = actions[static_cast<std::size_t>(row)];
        EXPECT_TRUE(names.insert(a.Action).second) << a.Action;
        EXPECT_FALSE(a.MenuCaption.empty()) << a.Action;
        // ActionCategory takes the row index, not the action's name.
        EXPECT_FALSE(ActionCategory(row).empty()) << a.Action;
        EXPECT_EQ(FindAction(a.Action), row);
        if (row < CommandCount) {
            // The same rows as the key file's table, so a command's row is its action's row.
            EXPECT_EQ(&a, &CommandShortCutTable()[static_cast<std::size_t>(row)]);
        } else {
            EXPECT_TRUE(a.Name.empty()) << a.Action;
            EXPECT_EQ(FindCommandByAction(a.Action), -1) << a.Action;
        }
    }
    EXPECT_EQ(FindAction("ActionNothing"), -1);
}

TEST(ActionTable, MenuCaptionsAndCategoriesAsMenusShowThem)
{
    const struct {
        const char* Action;
        const char* MenuCaption;
        const char* Category;
    } cases[] = {
        {"ActionOpen", "開く(&O)...", "ファイル"},
        {"ActionPrintPreview", "印刷ﾌﾟﾚﾋﾞｭｰ(&W)...", "ファイル"},
        {"ActionCloseQxEditor", "終了", "ファイル"},
        {"ActionOmoji", "大文字に変換(ALPHABET)(&U)", "編集"},
        {"ActionShioriGo3", "しおり &3", "検索"},
        {"ActionFileMoveRename", "移動 && ﾘﾈｰﾑ(&F)...", "ツール"},
        {"ActionWordWrap", "折り返しﾓｰﾄﾞ(&W)", "表示"},
        {"ActionProjectItemExport", "エクスポート", "プロジェクト"},
        {"ActionCaretUp", "カーソル上移動", "特殊"},
        {"ActionKeyBoxSelectLeft", "矩形選択(左)", "特殊"},
    };
    for (const auto& c : cases) {
        const int row = FindAction(c.Action);
        // Stops this case before a -1 would be used as an index.
        ASSERT_GE(row, 0) << c.Action;
        // Captions keep their accelerator marks: & before the key letter, and && for a literal
        // ampersand.
        EXPECT_EQ(ActionTable()[static_cast<std::size_t>(row)].MenuCaption, c.MenuCaption);
        EXPECT_EQ(ActionCategory(row), c.Category) << c.Action;
    }
    // The keyboard box selection keeps its own keys outside the assignable rows.
    EXPECT_EQ(ActionTable()[static_cast<std::size_t>(FindAction("ActionKeyBoxSelectDown"))].DefaultShortCut,
              "Shift+Alt+Down");
}

} // namespace
} // namespace qx
