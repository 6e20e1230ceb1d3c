/*
 * Carries documents in and out of the window through a TFileRoadHost. Every open path ends in
 * OpenDocument, which resolves a shortcut, may activate an existing tab, tests the file, picks or
 * makes a tab, loads, and then tells the host. SaveDocument falls through to SaveDocumentAs for
 * names with no file behind them, or when the save step asks for another name. SaveDocumentAs
 * repeats the dialog until the overwrite question passes. Both finish in AfterSave. Each accepted
 * dialog stores its folder in LastDialogFolder, which InitialFolder returns when "DirIndex" is 1.
 */
#include "mainwindow/files/FileRoads.h"

#include "documents/DocumentCodes.h"
#include "documents/DocumentFiles.h"
#include "documents/EditorEnvironment.h"
#include "documents/MessageDialog.h"
#include "documents/MessageTexts.h"
#include "documents/ShellShortcut.h"
#include "editor/EditorControl.h"
#include "editor/QxEditor.h"
#include "mainwindow/files/TabModel.h"
#include "platform/StringList.h"

#include <filesystem>

namespace qx {

namespace {

namespace fs = std::filesystem;

// The absolute, lexically normal name, without resolving links: the tab shows the name the user chose.
std::string AbsoluteName(const std::string& Name)
{
    // When absolute fails, the name comes back unchanged; otherwise "/a/./b/../c.txt" becomes
    // "/a/c.txt" while symbolic links stay as they are.
    std::error_code ec;
    const fs::path absolute = fs::absolute(Name, ec);
    return ec ? Name : absolute.lexically_normal().string();
}

// For example, "/home/u/x.txt" gives "/home/u", and a bare "x.txt" gives "".
std::string FolderOf(const std::string& FileName) { return fs::path(FileName).parent_path().string(); }

// The initial folder by "DirIndex": 0 the current folder, 1 where the dialog was last left, 2 the
// setting's folder.
std::string InitialFolder(const TGlobalState& State, const std::string& Setting, const std::string& LastFolder)
{
    // Index 0 and any unknown index both give an empty folder.
    switch (State.Settings.Option.DirIndex) {
    case 1: return LastFolder;
    case 2: return Setting;
    default: return {};
    }
}

// The extension a file type stands for, or "" for the types that keep the name.
std::string_view TypeExtension(int FilterIndex)
{
    // The indexes follow SaveDialogRequest's filter order, counted from 1; index 4 ("*.*") and
    // beyond keep the name.
    switch (FilterIndex) {
    case 1: return ".txt";
    case 2: return ".html";
    case 3: return ".htm";
    default: return {};
    }
}

// The bookkeeping after the current document was written to Name.
void AfterSave(TFileRoadHost& Host, const std::string& Name)
{
    // The modified flag is cleared before the host rebinds titles and history to the new name.
    Host.CurrentDocument().SetModified(false);
    Host.DocumentBoundTo(Name);
}

} // namespace

bool OpenDocument(TFileRoadHost& Host, const TOpenRequest& Request, int Code, bool ReuseUntouched, bool LookForTab)
{
    // A shortcut opens its target, which the messages then name.
    const std::string given = ShortcutTarget(Request.FileName);
    // The absolute form is what tabs are compared with and what gets loaded; `given` is kept for
    // the messages.
    const std::string name = AbsoluteName(given);
    if (LookForTab) {
        // Only a tab that holds a file can hold this one ("無題 1" may be a file's name too).
        std::vector<std::string> names;
        // Tabs that hold no file add an empty entry so that positions stay equal to page numbers.
        // FindTabByFileName counts from 1 and returns 0 for no match, hence found - 1.
        for (int i = 0; i < Host.Count(); ++i) names.push_back(IsNamedFile(Host.Name(i)) ? Host.Name(i) : std::string());
        if (const int found = FindTabByFileName(name, names)) {
            Host.Activate(found - 1);
            return true;
        }
    }
    // Only a locked file changes share; the loader receives it unchanged.
    int share = 0;
    switch (TestOpenFile(name)) {
    case otLocked:
        ShowMessageDialog(Host.Prompter(), MsgFileLocked(given), "情報", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbYes});
        share = 64;
        break;
    case otNotFound:
        // The name as given: a missing file has no long form to show.
        ShowMessageDialog(Host.Prompter(), MsgFileCannotOpen(given), "確認", TMsgDlgType::mtError, {TMsgDlgBtn::mbYes});
        return false;
    case otOpenError:
        ShowMessageDialog(Host.Prompter(), MsgFileOpenError(given), "確認", TMsgDlgType::mtError, {TMsgDlgBtn::mbYes});
        return false;
    default: break;
    }
    const int before = Host.CurrentPage();
    // With no tabs, or when reuse is not asked for, or when the current tab is in use, a new tab
    // is made; otherwise the current one is loaded into.
    const bool made = !ReuseUntouched || Host.Count() == 0 || Host.CurrentTabInUse();
    if (made) Host.NewTab();
    TDocumentHost documentHost = Host.DocumentHost();
    if (LoadFileToEditor(Host.CurrentDocument(), documentHost, Host.State(), name, Code, share) != TLoadStatus::Loaded) {
        // A load declined at a question or failed leaves no empty tab behind.
        if (made && before >= 0) Host.DiscardNewTab(before);
        return false;
    }
    // The host is told in this order: clean state, then the name, then the request's own options.
    Host.CurrentDocument().SetModified(false);
    Host.DocumentBoundTo(name);
    Host.DocumentOpened(Request);
    return true;
}

TFileDialogRequest OpenDialogRequest(const TGlobalState& State, const std::string& LastFolder)
{
    const TOptionSettings& o = State.Settings.Option;
    TFileDialogRequest r;
    // Entries come in description|pattern pairs; the three user filters fill the last three pairs,
    // even when a setting is empty.
    r.Filter = "ﾃｷｽﾄ文書 (*.txt;*.hed;*.bat;*.ini;*.inf;*.log)|*.txt;*.hed;*.bat;*.ini;*.inf;*.log|"
               "HTMLﾄﾞｷｭﾒﾝﾄ (*.htm;*.html)|*.htm;*.html|全てのﾌｧｲﾙ (*.*)|*.*|ﾕｰｻﾞｰ指定 1(" +
               o.UserFilter1 + ")|" + o.UserFilter1 + "|ﾕｰｻﾞｰ指定 2(" + o.UserFilter2 + ")|" + o.UserFilter2 +
               "|ﾕｰｻﾞｰ指定 3(" + o.UserFilter3 + ")|" + o.UserFilter3;
    r.FilterIndex = o.OpenFileFilter;
    r.InitialDir = InitialFolder(State, o.OpenDirPath, LastFolder);
    r.MultiSelect = true;
    // The chosen entry of this list comes back as ComboBoxIndex, which OpenFromDialog uses as the
    // code.
    r.ComboBoxStrings = CharCodeListStrings();
    r.ComboBoxVisible = true;
    return r;
}

TFileDialogRequest SaveDialogRequest(const TGlobalState& State, const std::string& LastFolder)
{
    const TOptionSettings& o = State.Settings.Option;
    TFileDialogRequest r;
    r.Save = true;
    // The first three types add their extension (MatchSaveExtension).
    r.Filter = "ﾃｷｽﾄ文書 (*.txt)|*.txt|HTMLﾄﾞｷｭﾒﾝﾄ (*.html)|*.html|HTMLﾄﾞｷｭﾒﾝﾄ (*.htm)|*.htm|全てのﾌｧｲﾙ (*.*)|*.*";
    r.FilterIndex = o.SaveFileFilter;
    r.InitialDir = InitialFolder(State, o.SaveDirPath, LastFolder);
    r.ComboBoxStrings = CharCodeListStrings();
    r.ComboBoxVisible = true;
    r.ComboBoxStrings2 = LineEndListStrings();
    r.ComboBoxVisible2 = true;
    return r;
}

std::string MatchSaveExtension(const std::string& FileName, int FilterIndex)
{
    const std::string_view extension = TypeExtension(FilterIndex);
    if (extension.empty()) return FileName;
    // extension() keeps the dot. For type 1, "a.TXT" is kept as it is, "a.log" becomes
    // "a.log.txt", and "a" becomes "a.txt".
    const std::string own = fs::path(FileName).extension().string();
    return SameText(own, extension) ? FileName : FileName + std::string(extension);
}

void OpenFromDialog(TFileRoadHost& Host)
{
    TFileDialogRequest request = OpenDialogRequest(Host.State(), Host.LastDialogFolder());
    const TFileDialogResult result = Host.Dialogs().Execute(request);
    if (!result.Accepted || result.Files.empty()) return;
    Host.LastDialogFolder() = FolderOf(result.Files.front());
    // The code is chosen once for every file; each file opens or fails on its own.
    const int code = result.ComboBoxIndex > 0 ? result.ComboBoxIndex : ocAuto;
    for (const std::string& file : result.Files) OpenDocument(Host, {"", "", "", file}, code, true);
}

bool OpenRecentFile(TFileRoadHost& Host, const std::string& FileName)
{
    return OpenDocument(Host, {"", "", "", FileName}, ocAuto, true);
}

void OpenFromFolder(TFileRoadHost& Host, const std::string& Folder)
{
    TFileDialogRequest request = OpenDialogRequest(Host.State(), Host.LastDialogFolder());
    request.InitialDir = Folder;
    request.MultiSelect = false;
    const TFileDialogResult result = Host.Dialogs().Execute(request);
    if (!result.Accepted || result.Files.empty()) return;
    Host.LastDialogFolder() = FolderOf(result.Files.front());
    // LookForTab is false, so a file already open in a tab is loaded again instead of having its
    // tab activated.
    OpenDocument(Host, {"", "", "", result.Files.front()}, ocAuto, true, false);
}

bool SaveDocument(TFileRoadHost& Host)
{
    if (Host.Count() == 0) return false;
    const std::string name = Host.Name(Host.CurrentPage());
    // These names have no file to write to, so the dialog decides where the text goes.
    if (IsUntitled(name) || IsGrepResult(name)) return SaveDocumentAs(Host);
    if (IsProjectTab(name)) {
        // A project item never reaches AfterSave, so the tab keeps its name and binding.
        if (!Host.StoreProjectItem()) return false;
        Host.CurrentDocument().SetModified(false);
        return true;
    }
    TDocumentHost documentHost = Host.DocumentHost();
    // The backup is made only if SaveEditorFile calls BeforeWrite; the lambda holds Host by
    // reference and is used only during this call.
    documentHost.BeforeWrite = [&Host](const std::string& FileName) { Host.MakeBackupFile(FileName); };
    // lcKeep for both the code and the line end writes the file the way it was loaded.
    const TSaveResult saved = SaveEditorFile(Host.CurrentDocument(), documentHost, Host.State(), name, lcKeep, lcKeep);
    // The save step asks for another name when the user prefers Save As over writing the file;
    // that starts a full Save As.
    if (saved.Step == TSaveResult::AnotherName) return SaveDocumentAs(Host);
    if (!saved) return false;
    AfterSave(Host, name);
    return true;
}

bool ReloadWithCode(TFileRoadHost& Host, int CharType)
{
    if (Host.Count() == 0) return false;
    const std::string name = Host.Name(Host.CurrentPage());
    // Only names that IsNamedFile accepts have a file to reload from.
    if (!IsNamedFile(name)) return false;
    TDocumentHost documentHost = Host.DocumentHost();
    return qx::ReloadWithCharCode(Host.CurrentDocument(), documentHost, Host.State(), CharType);
}

bool ConfirmOverwrite(TFileRoadHost& Host, const std::string& FileName)
{
    std::error_code ec;
    // An error while checking counts as "does not exist", so no question is asked.
    if (!fs::exists(FileName, ec)) return true;
    Host.MessageBeep();
    return ShowMessageDialog(Host.Prompter(), MsgFileExists(FileName), "確認", TMsgDlgType::mtConfirmation,
                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mr::Yes;
}

bool SaveDocumentAs(TFileRoadHost& Host)
{
    if (Host.Count() == 0) return false;
    const std::string current = Host.Name(Host.CurrentPage());
    TFileDialogRequest request = SaveDialogRequest(Host.State(), Host.LastDialogFolder());
    // A grep result offers no name, a project item offers its shown name, and any other tab offers
    // its own name.
    request.FileName = IsGrepResult(current) ? std::string() : IsProjectTab(current) ? Host.ProjectItemShownName() : current;
    std::string name;
    TFileDialogResult result;
    for (;;) {
        result = Host.Dialogs().Execute(request);
        if (!result.Accepted || result.Files.empty()) return false;
        // The name as it will be written is the one asked about.
        name = MatchSaveExtension(result.Files.front(), result.FilterIndex);
        if (ConfirmOverwrite(Host, name)) break;
        request.FileName = name;
        request.FilterIndex = result.FilterIndex;
    }
    Host.LastDialogFolder() = FolderOf(name);
    TDocumentHost documentHost = Host.DocumentHost();
    const TSaveResult saved = SaveEditorFile(Host.CurrentDocument(), documentHost, Host.State(), name,
                                             result.ComboBoxIndex, result.ComboBoxIndex2);
    // Asking for another name here reopens the dialog from a fresh request instead of continuing
    // the loop.
    if (saved.Step == TSaveResult::AnotherName) return SaveDocumentAs(Host);
    if (!saved) return false;
    // The editors take the environment of the new extension, its lock or stamp on the new file.
    const int environment = EnvironmentIndexOfExt(Host.State(), EnvironmentPatternOf(name));
    if (documentHost.ApplyEnvironment) documentHost.ApplyEnvironment(environment, name, nullptr);
    Host.CurrentDocument().SetEnvironmentNumber(environment);
    AfterSave(Host, name);
    return true;
}

bool SaveAllDocuments(TFileRoadHost& Host)
{
    // The close walk's questions (Yes, No, Cancel, All), each Yes saving through the window; the walk
    // frees nothing, and here nothing is closed afterwards either.
    const int active = Host.CurrentPage();
    const TCloseResult result = CloseAllDocuments(Host, {&Host.Prompter(), [&Host] { Host.MessageBeep(); }});
    // The page that was active before the walk is made active again, but only after a full pass
    // and only if it still exists.
    if (result == TCloseResult::Closed && active >= 0 && active < Host.Count()) Host.Activate(active);
    return result == TCloseResult::Closed;
}

void InsertFile(TFileRoadHost& Host)
{
    TEditor* editor = Host.FocusedEditor();
    // Nothing is asked or read when no editor has focus or the focused editor is read-only.
    if (!editor || editor->ReadOnly()) return;
    TFileDialogRequest request = OpenDialogRequest(Host.State(), Host.LastDialogFolder());
    request.MultiSelect = false;
    request.ComboBoxVisible = false;
    const TFileDialogResult result = Host.Dialogs().Execute(request);
    if (!result.Accepted || result.Files.empty()) return;
    Host.LastDialogFolder() = FolderOf(result.Files.front());
    // The file is decoded on its own with the automatic code; no tab is made or bound to it.
    const TDecodedDocument file = LoadDocumentFile(ShortcutTarget(result.Files.front()), ocAuto, Host.Prompter());
    if (file.Status != TLoadStatus::Loaded) return;
    const auto* current = dynamic_cast<const TQxEditor*>(Host.CurrentEditor());
    // The third argument is true when the current editor is not a TQxEditor or its InsertCurPos is
    // not zero.
    InsertAtCaret(*editor, file.Text, !current || current->InsertCurPos != 0);
}

} // namespace qx
