/*
 * Builds and paints the standings table. It is a string grid with a place column, a name column
 * and three blocks of seven columns, under two rows of banded headers. NewStandingsGrid creates
 * the grid and both header rows and adds them to the caller's layout. SetStandingsColumnWidths
 * keeps the grid's columns in step with the header sections. DrawStandingsCell paints each cell
 * with its alignment and a colour chosen by the row's place mark. ShowCategoryCountry moves the
 * Krath dataset to the country of a category.
 */
#include "analysis/ui/standings_grid.h"

#include "analysis/standings_rows.h"
#include "data/data_module.h"
#include "platform/ui/column_bands.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tav::analysis {

namespace {

const char PlaceTitle[] = "α/α";
const char NameTitle[] = "Ομάδα";
const char *const BlockTitles[] = {"  ", "ΣΥΝΟΛΙΚΑ", "ΕΝΤΟΣ ΕΔΡΑΣ", "ΕΚΤΟΣ ΕΔΡΑΣ"};
const char *const BlockColumnTitles[] = {"Β", "Α", "Ν", "Ι", "Η", "ΤΕΡ", "ΔΤ"};
// The widths of the seven columns of one block; SetStandingsColumnWidths repeats them for each of
// the three blocks.
constexpr std::array<int, 7> BlockSectionWidths = {25, 25, 25, 25, 25, 40, 30};
constexpr int PlaceSectionWidth = 34;
constexpr int NameSectionWidth = 154;
// The goals columns ("ΤΕΡ") of the three blocks are centred.
constexpr std::array<int, 3> GoalsColumns = {7, 14, 21};
const QColor ChampionColor{0, 153, 0};

} // namespace

TStandingsGridView NewStandingsGrid(QWidget *parent, QVBoxLayout *layout)
{
    TStandingsGridView view;
    view.SGrd = new TStringGrid(parent);
    view.SGrd->SetColCount(StandingsColumnCount);
    view.SGrd->SetFixedCols(0);
    view.SGrd->SetFixedRows(0);
    view.SGrd->SetRowCount(1);
    view.SGrd->SetDefaultDrawing(false);
    SetStandingsColumnWidths(*view.SGrd);

    // With 7 columns per block, block 0 spans columns 2–8, block 1 spans 9–15 and block 2 spans
    // 16–22. The first band spans 0–1 over the place and name titles.
    const int blockColumns = int(BlockSectionWidths.size());
    QList<TColumnBands::TBand> blocks{{QString::fromUtf8(BlockTitles[0]), 0, 1}};
    QList<TColumnBands::TBand> titles{{QString::fromUtf8(PlaceTitle), 0, 0},
                                      {QString::fromUtf8(NameTitle), 1, 1}};
    for (int block = 0; block < 3; ++block) {
        const int first = 2 + block * blockColumns;
        blocks.append({QString::fromUtf8(BlockTitles[block + 1]), first, first + blockColumns - 1});
        for (int i = 0; i < blockColumns; ++i)
            titles.append({QString::fromUtf8(BlockColumnTitles[i]), first + i, first + i});
    }
    view.HeaderControl1 = new TColumnBands(view.SGrd, parent);
    view.HeaderControl1->SetBands(blocks);
    view.HeaderControl2 = new TColumnBands(view.SGrd, parent);
    view.HeaderControl2->SetBands(titles);

    // The layout's own spacing is moved to a single gap above the headers and then set to zero, so
    // the two header rows and the grid sit flush.
    const int gap = layout->spacing();
    layout->setSpacing(0);
    layout->addSpacing(gap);
    layout->addWidget(view.HeaderControl1);
    layout->addWidget(view.HeaderControl2);
    layout->addWidget(view.SGrd, 1);
    return view;
}

void SetStandingsRow(TStringGrid &grid, int row, const QStringList &cells)
{
    for (int col = 0; col < cells.size(); ++col)
        grid.SetCell(col, row, cells[col]);
}

void SetStandingsColumnWidths(TStringGrid &grid)
{
    // Each grid column is one pixel narrower than its header section, and the place column two.
    // Example: column 9 takes BlockSectionWidths[(9−2)%7] = 25, less 1 = 24.
    grid.SetColWidth(0, PlaceSectionWidth - 2);
    grid.SetColWidth(1, NameSectionWidth - 1);
    for (int col = 2; col < StandingsColumnCount; ++col)
        grid.SetColWidth(col, BlockSectionWidths[std::size_t(col - 2) % BlockSectionWidths.size()] - 1);
}

void DrawStandingsCell(const QString &text, int col, const TRect &rect, TGridDrawState state, TCanvas &canvas,
                       TPlaceMark mark)
{
    // Text is right-aligned with a 2-pixel margin by default, left-aligned in the name column and
    // centred in the goals columns. Example: Left 100, width 40, text width 16 gives x = 100 + 12
    // − 2 = 110.
    int x = rect.Right - canvas.TextWidth(text) - 2;
    if (col == 1)
        x = rect.Left + 2;
    else if (std::find(GoalsColumns.begin(), GoalsColumns.end(), col) != GoalsColumns.end())
        x = rect.Left + (rect.Width() - canvas.TextWidth(text)) / 2 - 2;
    // A selected cell without focus and a focused cell alone keep the grid's colours.
    if (state != TGridDrawState{gdSelected} && state != TGridDrawState{gdFocused}) {
        switch (mark) {
        case TPlaceMark::Promoted:
            canvas.Font.Color = clBlue;
            break;
        case TPlaceMark::Champion:
            canvas.Font.Color = ChampionColor;
            break;
        case TPlaceMark::Relegated:
            canvas.Font.Color = clRed;
            break;
        case TPlaceMark::None:
            break;
        }
    }
    // The rectangle is filled before the text is drawn so that nothing from an earlier paint shows
    // through.
    canvas.FillRect(rect);
    canvas.TextOut(x, rect.Top + 2, text);
}

void ShowCategoryCountry(const QVariant &katNo)
{
    TTavrolinDM &dm = TavrolinDM();
    // A null category changes nothing, and Krath is not even opened.
    if (katNo.isNull())
        return;
    tav::data::OpenIfClosed(dm.Krath);
    const QVariant country = dm.Kathgories.Lookup(QStringLiteral("KatNo"), {katNo}, QStringLiteral("Kratos"));
    // A category with no country leaves Krath on its current record.
    if (!country.isNull())
        dm.Krath.Locate(QStringLiteral("RecNo"), {country});
}

} // namespace tav::analysis
