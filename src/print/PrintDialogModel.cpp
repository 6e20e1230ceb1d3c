/*
 * Keeps the print dialog's state apart from its widgets. Show loads the stored printer settings
 * into the main form's printer and copies the shared fields from it into StringsPrinter1, the
 * dialog's own printer, which the controls then edit in place. Print and Preview first push the
 * dialog-only values (copies, ranges, start numbers) into that printer, then run it on the
 * editor's tab-expanded lines. Close copies the shared fields back and saves them with the tab
 * width, so Show comes first and Close last.
 */
#include "print/PrintDialogModel.h"

#include "documents/MainSettings.h"
#include "documents/SettingsRanges.h"
#include "editor/QxEditor.h"
#include "platform/IniFile.h"
#include "print/PrintCommand.h"
#include "print/PrintSettings.h"

#include <algorithm>

namespace qx {

namespace {

// The fields the dialog shares with the main form's printer, both ways.
void CopyShared(const TQxStringsPrinter& From, TQxStringsPrinter& To)
{
    // Starts from To's own font and overwrites only its name and size, so any other font fields of
    // the destination stay as they were.
    TFontSpec font = To.Font();
    font.Name = From.Font().Name;
    font.Size = From.Font().Size;
    To.SetFont(&font);
    To.SetMarginLeft(From.MarginLeft());
    To.SetMarginRight(From.MarginRight());
    To.SetMarginTop(From.MarginTop());
    To.SetMarginBottom(From.MarginBottom());
    To.SetMarginLine(From.MarginLine());
    To.LineNumber = From.LineNumber;
    To.LineNumberByLog = From.LineNumberByLog;
    To.Header = From.Header;
    To.HeaderAlign = From.HeaderAlign;
    To.HeaderLine = From.HeaderLine;
    To.HeaderOption = From.HeaderOption;
    To.Footer = From.Footer;
    To.FooterAlign = From.FooterAlign;
    To.FooterLine = From.FooterLine;
    To.FooterOption = From.FooterOption;
    To.SetColumnCount(From.ColumnCount());
    To.SetColumnSpace(From.ColumnSpace());
    To.PreviewFormTop = From.PreviewFormTop;
    To.PreviewFormLeft = From.PreviewFormLeft;
    To.PreviewFormHeight = From.PreviewFormHeight;
    To.PreviewFormWidth = From.PreviewFormWidth;
    To.WrapOptionUsed = From.WrapOptionUsed;
}

} // namespace

TPrintDialogModel::TPrintDialogModel(TGlobalState& State, TQxStringsPrinter& Main, TEditor* Editor)
    : FState(State), FMain(Main), FEditor(Editor)
{
}

int TPrintDialogModel::FontSizeOfText(std::string_view Text)
{
    int size = 0;
    // Blanks around the number are ignored. Text that is not a whole number, and zero or a
    // negative value, all give 9; " 12 " gives 12 when that lies within kFontSizes.
    if (!TryStrToInt(TrimBlanks(Text), size) || size <= 0) return 9;
    return std::clamp(size, kFontSizes.Min, kFontSizes.Max);
}

void TPrintDialogModel::Show(bool StayOnTop)
{
    // The order matters: the settings are loaded, then turned into the main printer, and only then
    // copied into the dialog's printer by CopyShared.
    LoadPrinterSettings(FState);
    PrinterFromSettings(FState.Settings.Printer, FMain);
    StringsPrinter1.PreviewWindowsPos = StayOnTop ? ppTopMost : ppNoTopMost;
    CopyShared(FMain, StringsPrinter1);
    StringsPrinter1.SetPreviewForm(pfUser);
    if (FEditor) {
        CopyEditorWrap(*FEditor, StringsPrinter1);
        if (auto* document = dynamic_cast<TQxEditor*>(FEditor)) StringsPrinter1.FileName = document->FileName;
        // An empty document still gets a last line of 1, so the line range never ends at 0.
        EndLine = std::max(1, FEditor->Lines().Count());
    }
    const int stored = FState.Settings.Printer.TabSpaceCount;
    // Any other stored width falls back to 4; for example, 3 gives 4. This keeps the dialog's tab
    // combo index (TabWidth / 2 - 1) within its four items.
    TabWidth = (stored == 2 || stored == 4 || stored == 6 || stored == 8) ? stored : 4;
}

std::string TPrintDialogModel::Caption(const TPrintDeviceInfo& Device)
{
    return "印刷 - [Printer: " + Device.PrinterName + " - " + Device.PaperName + " " +
           (Device.Landscape ? "横" : "縦") + "]";
}

const std::array<const char*, 8>& TPrintDialogModel::FormatItems()
{
    static const std::array<const char*, 8> items = {
        "総ページ数(%P)",           "ページ番号(%p)", "ファイル名パス付き(%f)", "ファイル名パス無し(%F)",
        "年(%y)", "月(%m)", "日(%d)", "時間(%t)"};
    return items;
}

void TPrintDialogModel::InsertFormatCode(std::u16string& Text, int& Caret, int Index)
{
    if (Index < 0 || Index >= static_cast<int>(FormatItems().size())) return;
    const std::string item = FormatItems()[static_cast<std::size_t>(Index)];
    // The code is the byte after '%'. For item 1, "ページ番号(%p)", that byte is 'p', giving u"%p". The
    // multi-byte text before it does not matter, because '%' and the code letter are single ASCII
    // bytes.
    const auto percent = item.find('%');
    if (percent == std::string::npos || percent + 1 >= item.size()) return;
    const std::u16string code{u'%', static_cast<char16_t>(item[percent + 1])};
    // A caret outside the text is clamped: with Caret 10 in a 4-character text, the code goes at 4
    // and Caret becomes 6.
    const auto at = static_cast<std::size_t>(std::clamp(Caret, 0, static_cast<int>(Text.size())));
    Text.insert(at, code);
    Caret = static_cast<int>(at + code.size());
}

void TPrintDialogModel::PrepareJob(bool Copies)
{
    if (Copies) StringsPrinter1.PrintNumberOfCopies = std::clamp(NumberOfCopies, 1, 999);
    StringsPrinter1.SetFirstLineNumber(FirstLineNumber);
    StringsPrinter1.SetFirstPageNumber(FirstPageNumber);
    // Page and line limits reach the printer only when their range is limited; otherwise the
    // printer's start and last values are left untouched.
    if (StringsPrinter1.RangeOption == roLimited) {
        StringsPrinter1.SetStartPage(StartPage);
        StringsPrinter1.SetLastPage(EndPage);
    }
    if (StringsPrinter1.LineRangeOption == roLimited) {
        StringsPrinter1.SetStartLine(StartLine);
        StringsPrinter1.SetLastLine(EndLine);
    }
}

bool TPrintDialogModel::Print(const TPrintServices& Services)
{
    if (!FEditor) return false;
    PrepareJob(true);
    const std::vector<std::string> lines = ExpandedLines(*FEditor, TabWidth);
    return RunReportingPrintErrors(Services, [&] { return StringsPrinter1.Print(lines, Services); });
}

bool TPrintDialogModel::Preview(const TPrintServices& Services)
{
    if (!FEditor) return false;
    PrepareJob(false);
    const std::vector<std::string> lines = ExpandedLines(*FEditor, TabWidth);
    return RunReportingPrintErrors(Services, [&] { return StringsPrinter1.Preview(lines, Services); });
}

void TPrintDialogModel::Close()
{
    // The shared fields go back to the main printer first, so that PrinterToSettings stores what
    // the dialog last held.
    CopyShared(StringsPrinter1, FMain);
    PrinterToSettings(FMain, FState.Settings.Printer);
    FState.Settings.Printer.TabSpaceCount = TabWidth;
    SavePrinterSettings(FState);
}

} // namespace qx
