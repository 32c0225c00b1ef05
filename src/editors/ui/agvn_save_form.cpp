/*
 * Lists a competition's matches between two matchdays in a read-only table and writes them to a
 * text file. When the program shows the window, the category and season combos are filled from the
 * current Diorganvseis record. A user choice in either combo locates that competition and sets the
 * matchday range to 1 through the data module's current matchday. The create button reads that
 * range into listed_ and fills the grid from it. The save button writes listed_, together with the
 * state of the second-round box at that moment, so saving writes whatever the last create
 * produced, even an empty list.
 */
#include "editors/ui/agvn_save_form.h"

#include "data/competition_choice.h"
#include "data/data_module.h"
#include "editors/ui/category_season_combos.h"
#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/showing_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace tav::editors;

namespace {

const char kAgvnSaveCaption[] = "Σώσιμο Αγώνων";
const char kAgvnSaveNoCompetition[] = "Δεν υπάρχουν στοιχεία για την διοργάνωση που επιλέξατε";
const char kAgvnSaveFilter[] = "Αρχεία Κειμένου (*.txt)";
const char *const kAgvnSaveColumns[] = {"Ημερομηνία",    "Αγωνιστική", "Γηπεδούχος",
                                        "Φιλοξενούμενη", "ΓΓ",         "ΓΦ"};

// A null goal count gives an empty cell rather than "0", so a match without a result shows blank;
// 3 gives "3".
QString Goals(const QVariant &goals)
{
    return goals.isNull() ? QString() : QString::number(goals.toInt());
}

// A stored file name with a path separator in it still names one file in the chosen folder.
QString PlainFileName(QString name)
{
    // Both separators become underscores, so "a/b\c" is proposed as "a_b_c".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

} // namespace

// The lambda sets up the save dialog: save mode, the text-file filter, "txt" appended when the
// user types no suffix, and Qt's own dialog instead of the platform's.
TAgvnSaveForm::TAgvnSaveForm(QWidget *parent)
    : QWidget(parent, Qt::Window), DiorgCombo(new QComboBox(this)), PeriodCombo(new QComboBox(this)),
      Edit1(new QLineEdit(this)), Edit2(new QLineEdit(this)),
      Button1(new QPushButton(QString::fromUtf8("Δημιουργία"), this)),
      BitBtn1(new QPushButton(QString::fromUtf8("Σώσιμο"), this)),
      chk2ndround(new QCheckBox(QString::fromUtf8("Δημιουργία 2ου Γύρου"), this)),
      DBGrid1(new QTableWidget(this)), StatusBar1(new QStatusBar(this)),
      SaveDialog(this, [](QFileDialog &dialog) {
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          dialog.setNameFilter(QString::fromUtf8(kAgvnSaveFilter));
          dialog.setDefaultSuffix(QStringLiteral("txt"));
          dialog.setOption(QFileDialog::DontUseNativeDialog);
      })
{
    setObjectName(QStringLiteral("AgvnSaveForm"));
    setWindowTitle(QString::fromUtf8(kAgvnSaveCaption));
    // The column count comes from the title table, and each row Button1Click builds has one cell
    // per title, so the two must stay the same length.
    DBGrid1->setColumnCount(int(std::size(kAgvnSaveColumns)));
    QStringList titles;
    for (const char *title : kAgvnSaveColumns)
        titles.append(QString::fromUtf8(title));
    DBGrid1->setHorizontalHeaderLabels(titles);
    // The grid only displays rows; listed_, not the grid, is what gets saved.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("Διοργάνωση"), this));
    top->addWidget(DiorgCombo, 2);
    top->addWidget(new QLabel(QString::fromUtf8("Περίοδος"), this));
    top->addWidget(PeriodCombo, 1);
    top->addWidget(new QLabel(QString::fromUtf8("Από Αγων."), this));
    top->addWidget(Edit1);
    top->addWidget(new QLabel(QString::fromUtf8("Έως Αγων."), this));
    top->addWidget(Edit2);
    top->addWidget(Button1);
    top->addWidget(BitBtn1);
    top->addWidget(chk2ndround);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    // Both combos share one slot, and activated fires only on a user's choice, so filling the
    // combos in FormShow does not reset the matchday edits.
    connect(DiorgCombo, &QComboBox::activated, this, &TAgvnSaveForm::DiorgComboChange);
    connect(PeriodCombo, &QComboBox::activated, this, &TAgvnSaveForm::DiorgComboChange);
    connect(Button1, &QPushButton::clicked, this, &TAgvnSaveForm::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TAgvnSaveForm::BitBtn1Click);
}

void TAgvnSaveForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for refills the combos; a spontaneous show, such as one from
    // the window system, keeps the user's choice.
    if (!event->spontaneous())
        FormShow();
}

void TAgvnSaveForm::FormShow()
{
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        tav::data::OpenIfClosed(dm.Diorganvseis);
        const bool any = !dm.Diorganvseis.IsEmpty();
        // With no competition record, both combos are filled with nothing preselected.
        FillCategoryCombo(DiorgCombo, any ? dm.Diorganvseis.FieldByName(QStringLiteral("KatName")).AsString()
                                          : QString());
        FillSeasonCombo(PeriodCombo,
                        any ? dm.Diorganvseis.FieldByName(QStringLiteral("Periodos")).AsString() : QString());
    });
}

void TAgvnSaveForm::DiorgComboChange()
{
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        // When no competition matches the category and season, the warning is shown and the
        // matchday edits keep their text.
        if (!tav::data::LocateCompetition(dm, {DiorgCombo->currentText(), PeriodCombo->currentText()})) {
            MessageDlg(QString::fromUtf8(kAgvnSaveNoCompetition), mtWarning, {mbOK});
            return;
        }
        Edit1->setText(QStringLiteral("1"));
        Edit2->setText(QString::number(dm.GetCurrAgvnistikh()));
    });
}

void TAgvnSaveForm::Button1Click()
{
    // Clearing first means that an error while reading leaves an empty grid and an empty listed_,
    // never the previous list.
    listed_.clear();
    DBGrid1->setRowCount(0);
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        tav::data::OpenIfClosed(dm.Diorganvseis);
        const int from = StrToInt(Edit1->text());
        const int to = StrToInt(Edit2->text());
        // The range is read from whatever Diorganvseis record is current, and listed_ is assigned
        // only after the whole read succeeds.
        listed_ = ReadMatchRange(dm, dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).Value(), from, to);
    });
    DBGrid1->setRowCount(int(listed_.size()));
    for (int row = 0; row < listed_.size(); ++row) {
        const TSavedMatch &match = listed_[row];
        const QStringList cells = {DateToStr(match.Date),
                                   QString::number(match.Agvnistikh),
                                   match.GName,
                                   match.FName,
                                   Goals(match.TelGGoals),
                                   Goals(match.TelFGoals)};
        for (int column = 0; column < cells.size(); ++column)
            DBGrid1->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    FitColumns();
}

// Every column as wide as the grid gives it and as its title and its widest text need in the
// grid's font, so that no team name is cut; a grid that became wider asks its window for room.
void TAgvnSaveForm::FitColumns()
{
    const QHeaderView *header = DBGrid1->horizontalHeader();
    // What the cells need in the grid's font, with the margins and the rule its cells are drawn with.
    const QAbstractItemView &cells = *DBGrid1;
    bool wider = false;
    for (int column = 0; column < DBGrid1->columnCount(); ++column) {
        // The widest of the default size, the title's need and the contents' need wins; for
        // example, 100, 90 and 140 give 140.
        const int width = std::max(
            {header->defaultSectionSize(), header->sectionSizeHint(column), cells.sizeHintForColumn(column)});
        if (width != DBGrid1->columnWidth(column)) {
            // Only a column that grew sets wider, so columns that only shrank never ask the window
            // for room.
            wider = wider || width > DBGrid1->columnWidth(column);
            DBGrid1->setColumnWidth(column, width);
        }
    }
    if (wider)
        GrowWindowForGrid(*DBGrid1);
}

void TAgvnSaveForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font changes text widths, so the columns are measured again.
    if (event->type() == QEvent::FontChange)
        FitColumns();
}

void TAgvnSaveForm::BitBtn1Click()
{
    TTavrolinDM &dm = TavrolinDM();
    // A file name is proposed only when Diorganvseis is open and has a record; otherwise the
    // dialog starts with no name.
    const QString proposed = dm.Diorganvseis.Active() && !dm.Diorganvseis.IsEmpty()
                                 ? dm.Diorganvseis.FieldByName(QStringLiteral("FileName")).AsString()
                                 : QString();
    // The file is proposed in the program folder, whatever folder the program was started from.
    SaveDialog->setDirectory(ProgramFolder());
    SaveDialog->selectFile(PlainFileName(proposed));
    // A cancelled dialog or one with no selected file writes nothing.
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty())
        return;
    const QString path = SaveDialog->selectedFiles().constFirst();
    ShowingErrors([&] { SaveListed(path); });
}

void TAgvnSaveForm::SaveListed(const QString &path)
{
    // The second-round box is read when saving, not when the list was created.
    WriteTextLines(path, MatchTextLines(listed_, chk2ndround->isChecked()));
}

TAgvnSaveForm *AgvnSaveForm()
{
    // form keeps the one window across calls; LongLived is given the factory for the first one.
    static TAgvnSaveForm *form = nullptr;
    return LongLived(form, [] { return new TAgvnSaveForm; });
}
