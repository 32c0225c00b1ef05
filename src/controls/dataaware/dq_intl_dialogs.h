/*
 * Default English texts for the library's filter dialog and its data-aware rich-text editor,
 * grouped by the dialog, bar or menu that shows them. TdqDBRichEditIntl nests the groups for the
 * main menu, the popup menu and the paragraph and tab dialogs. Every group is a plain aggregate
 * with default member initializers, so TdqIntl's defaulted copy carries all of these strings,
 * nested groups included, when a holder connects to the global one. Ampersands follow the mnemonic
 * convention of Qt labels: the letter after one is underlined.
 */
#pragma once

#include <QString>

// The texts of the library's filter dialog and rich-text editor, held by TdqIntl (dq_intl.h)
// so that a program can translate them in one place.

struct TdqFilterDialogIntl
{
    // Most captions here are paired with a Hint string for the same control, so translating a
    // control means changing both members.
    QString BtnViewSummary = QStringLiteral("View Summary");
    QString BtnViewSummaryHint = QStringLiteral("Show the search criteria of every field");
    QString BtnNewSearch = QStringLiteral("New Search");
    QString BtnNewSearchHint = QStringLiteral("Clear every search criterion");
    QString FieldOrderLabel = QStringLiteral("Field order");
    QString FieldOrderAlphabetic = QStringLiteral("Alphabetic");
    QString FieldOrderLogical = QStringLiteral("Logical");
    QString FieldOrderHint = QStringLiteral("Order of the fields in the list");
    QString AllFieldsLabel = QStringLiteral("All fields");
    QString SearchedFieldsLabel = QStringLiteral("Searched fields");
    QString FieldsShownHint = QStringLiteral("Show every field or only those searched");
    // The range labels, their hints and their Clear buttons come as start and end pairs.
    QString StartingRangeLabel = QStringLiteral("Starting range");
    QString EndingRangeLabel = QStringLiteral("Ending range");
    QString StartingRangeHint = QStringLiteral("Lowest value to find");
    QString EndingRangeHint = QStringLiteral("Highest value to find");
    // The two Clear buttons share a text but are separate members, so each can be translated or
    // shortened on its own.
    QString BtnClearStart = QStringLiteral("Clear");
    QString BtnClearEnd = QStringLiteral("Clear");
    QString BtnClearStartHint = QStringLiteral("Clear the starting range");
    QString BtnClearEndHint = QStringLiteral("Clear the ending range");
    QString ByValueLabel = QStringLiteral("By value");
    QString ByRangeLabel = QStringLiteral("By range");
    QString ByValueHint = QStringLiteral("Search for one value");
    QString ByRangeHint = QStringLiteral("Search for a range of values");
    QString FieldValueLabel = QStringLiteral("Field value");
    QString FieldValueHint = QStringLiteral("Value to search for");
    QString SearchTypeLabel = QStringLiteral("Search type");
    // These match-type labels are shorter than the locate dialog's, so the two dialogs are
    // translated apart.
    QString MatchExactLabel = QStringLiteral("Exact match");
    QString MatchStartLabel = QStringLiteral("At beginning");
    QString MatchAnywhereLabel = QStringLiteral("Anywhere");
    QString CaseSensitiveLabel = QStringLiteral("Case sensitive");
    QString CaseSensitiveHint = QStringLiteral("Match upper and lower case as typed");
    QString NonMatchingLabel = QStringLiteral("Non-matching records");
    QString NonMatchingHint = QStringLiteral("Find the records that do not match");
    QString SummaryCaption = QStringLiteral("Search Summary");
    QString SummaryFieldLabel = QStringLiteral("Field");
    QString SummaryCriteriaLabel = QStringLiteral("Search criteria");
    QString FieldsLabel = QStringLiteral("Fields");
    QString ValueTabHint = QStringLiteral("Search by value");
    QString RangeTabHint = QStringLiteral("Search by range");
    QString FieldsListHint = QStringLiteral("Choose the field to search");
    // A bare word with no ampersand, unlike the labels above.
    QString ViewSummaryNotText = QStringLiteral("NOT");
};

// Labels of the editor's main menu: each ...Menu member names a menu and the members after it, up
// to the next ...Menu, name its entries.
struct TdqRichEditMenuLabels
{
    // The mnemonic letter is unique among the top-level menu names: F, E, V, I, O, T and H.
    QString FileMenu = QStringLiteral("&File");
    QString FileSave = QStringLiteral("&Save");
    QString FileSaveAs = QStringLiteral("Save &As...");
    QString FileLoad = QStringLiteral("&Load...");
    QString FilePrint = QStringLiteral("&Print");
    QString FilePrintSetup = QStringLiteral("Print Set&up...");
    QString FileExit = QStringLiteral("E&xit");
    QString EditMenu = QStringLiteral("&Edit");
    QString EditUndo = QStringLiteral("&Undo");
    QString EditCut = QStringLiteral("Cu&t");
    QString EditCopy = QStringLiteral("&Copy");
    QString EditPaste = QStringLiteral("&Paste");
    QString EditPasteSpecial = QStringLiteral("Paste &Special...");
    QString EditClear = QStringLiteral("Cle&ar");
    QString EditSelectAll = QStringLiteral("Select A&ll");
    QString EditFind = QStringLiteral("&Find...");
    QString EditFindNext = QStringLiteral("Find &Next");
    QString EditReplace = QStringLiteral("&Replace...");
    QString EditInsertObject = QStringLiteral("Insert &Object...");
    QString ViewMenu = QStringLiteral("&View");
    QString ViewToolbar = QStringLiteral("&Toolbar");
    QString ViewFormatBar = QStringLiteral("&Format Bar");
    QString ViewRuler = QStringLiteral("&Ruler");
    QString ViewStatusBar = QStringLiteral("&Status Bar");
    QString InsertMenu = QStringLiteral("&Insert");
    QString InsertDateTime = QStringLiteral("&Date and Time");
    QString FormatMenu = QStringLiteral("F&ormat");
    QString FormatFont = QStringLiteral("&Font...");
    QString FormatParagraph = QStringLiteral("&Paragraph...");
    QString FormatTabs = QStringLiteral("&Tabs...");
    QString FormatBullets = QStringLiteral("&Bullet Style");
    QString ToolsMenu = QStringLiteral("&Tools");
    QString ToolsSpellCheck = QStringLiteral("&Spell Check");
    QString HelpMenu = QStringLiteral("&Help");
};

struct TdqRichEditPopupMenuLabels
{
    // The popup repeats many main-menu labels as members of its own, so the two menus can be
    // worded differently.
    QString Undo = QStringLiteral("&Undo");
    QString Cut = QStringLiteral("Cu&t");
    QString Copy = QStringLiteral("&Copy");
    QString Paste = QStringLiteral("&Paste");
    QString PasteSpecial = QStringLiteral("Paste &Special...");
    QString Clear = QStringLiteral("Cle&ar");
    QString SelectAll = QStringLiteral("Select A&ll");
    QString Find = QStringLiteral("&Find...");
    QString Replace = QStringLiteral("&Replace...");
    QString Font = QStringLiteral("&Font...");
    QString Paragraph = QStringLiteral("&Paragraph...");
    QString Tabs = QStringLiteral("&Tabs...");
    QString Bullets = QStringLiteral("&Bullet Style");
    QString SpellCheck = QStringLiteral("&Spell Check");
    QString Print = QStringLiteral("&Print");
    // The popup's only entry with no main-menu counterpart here.
    QString Editor = QStringLiteral("&Editor...");
};

struct TdqRichEditParagraphDlg
{
    // Texts of the paragraph dialog: labels with ampersands, values for its alignment and
    // line-spacing choices, and hints for each entry field.
    QString Caption = QStringLiteral("Paragraph");
    QString IndentationLabel = QStringLiteral("Indentation");
    QString LeftIndentLabel = QStringLiteral("&Left:");
    QString RightIndentLabel = QStringLiteral("&Right:");
    QString FirstLineLabel = QStringLiteral("&First line:");
    QString AlignmentLabel = QStringLiteral("&Alignment:");
    QString AlignLeft = QStringLiteral("Left");
    QString AlignRight = QStringLiteral("Right");
    QString AlignCenter = QStringLiteral("Center");
    QString SpacingLabel = QStringLiteral("Spacing");
    QString SpaceBeforeLabel = QStringLiteral("&Before:");
    QString SpaceAfterLabel = QStringLiteral("Af&ter:");
    QString LineSpacingLabel = QStringLiteral("Line &spacing:");
    QString LineSpacingSingle = QStringLiteral("Single");
    // The only line-spacing value with a digit in it; it is text only, with no spacing value
    // stored beside it.
    QString LineSpacingOneAndHalf = QStringLiteral("1.5 lines");
    QString LineSpacingDouble = QStringLiteral("Double");
    QString BtnOK = QStringLiteral("OK");
    QString BtnCancel = QStringLiteral("Cancel");
    QString LeftIndentHint = QStringLiteral("Space between the left margin and the paragraph");
    QString RightIndentHint = QStringLiteral("Space between the paragraph and the right margin");
    QString FirstLineHint = QStringLiteral("Indentation of the paragraph's first line");
    QString AlignmentHint = QStringLiteral("Alignment of the paragraph");
    QString SpaceBeforeHint = QStringLiteral("Space above the paragraph");
    QString SpaceAfterHint = QStringLiteral("Space below the paragraph");
    // Unlike the strings, a number; it is copied with the other members.
    int HelpContext = 0;
};

struct TdqRichEditTabDlg
{
    // Texts of the tab-stop dialog, laid out like the paragraph dialog's.
    QString Caption = QStringLiteral("Tabs");
    QString TabStopLabel = QStringLiteral("&Tab stop position:");
    QString TabStopsListLabel = QStringLiteral("Tab stops");
    QString BtnSet = QStringLiteral("&Set");
    QString BtnClear = QStringLiteral("&Clear");
    QString BtnClearAll = QStringLiteral("Clear &All");
    QString BtnOK = QStringLiteral("OK");
    QString BtnCancel = QStringLiteral("Cancel");
    QString TabStopHint = QStringLiteral("Position of a new tab stop");
    QString TabStopsListHint = QStringLiteral("The tab stops of the paragraph");
    int HelpContext = 0;
};

struct TdqDBRichEditIntl
{
    // Hints of the editor's buttons and menu entries; the menus' own labels live in MenuLabels and
    // PopupMenuLabels below.
    QString SaveHint = QStringLiteral("Save the changes");
    QString PrintHint = QStringLiteral("Print the text");
    QString UndoHint = QStringLiteral("Undo the last change");
    QString CutHint = QStringLiteral("Cut the selection to the clipboard");
    QString CopyHint = QStringLiteral("Copy the selection to the clipboard");
    QString PasteHint = QStringLiteral("Paste from the clipboard");
    QString FindHint = QStringLiteral("Find text");
    QString ReplaceHint = QStringLiteral("Replace text");
    QString FontNameHint = QStringLiteral("Font name");
    QString FontSizeHint = QStringLiteral("Font size");
    QString BoldHint = QStringLiteral("Bold");
    QString ItalicHint = QStringLiteral("Italic");
    QString UnderlineHint = QStringLiteral("Underline");
    QString FontColorHint = QStringLiteral("Font color");
    QString HighlightHint = QStringLiteral("Highlight color");
    QString AlignLeftHint = QStringLiteral("Align left");
    QString AlignCenterHint = QStringLiteral("Center");
    QString AlignRightHint = QStringLiteral("Align right");
    QString BulletsHint = QStringLiteral("Bullets");
    QString IndentHint = QStringLiteral("Increase indent");
    QString OutdentHint = QStringLiteral("Decrease indent");
    QString SpellCheckHint = QStringLiteral("Check the spelling");
    QString InsertObjectHint = QStringLiteral("Insert an object");
    QString ExitHint = QStringLiteral("Close the editor");
    QString FileSaveAsHint = QStringLiteral("Save the text to a file");
    QString FileLoadHint = QStringLiteral("Load the text from a file");
    QString PrintSetupHint = QStringLiteral("Choose the printer");
    QString PasteSpecialHint = QStringLiteral("Paste in a chosen format");
    QString ClearHint = QStringLiteral("Delete the selection");
    QString SelectAllHint = QStringLiteral("Select the whole text");
    QString FindNextHint = QStringLiteral("Find the next occurrence");
    QString ToolbarHint = QStringLiteral("Show or hide the toolbar");
    QString FormatBarHint = QStringLiteral("Show or hide the format bar");
    QString RulerHint = QStringLiteral("Show or hide the ruler");
    QString StatusBarHint = QStringLiteral("Show or hide the status bar");
    QString DateTimeHint = QStringLiteral("Insert the date and time");
    QString FontHint = QStringLiteral("Change the font of the selection");
    // Short captions, a few letters each.
    QString CAPLockCaption = QStringLiteral("CAP");
    QString NUMLockCaption = QStringLiteral("NUM");
    // The nested groups are members, not pointers, so copying this struct copies every menu and
    // dialog text with it.
    TdqRichEditMenuLabels MenuLabels;
    TdqRichEditPopupMenuLabels PopupMenuLabels;
    TdqRichEditParagraphDlg ParagraphDialog;
    TdqRichEditTabDlg TabDialog;
};
