/*
 * Imports match results from a text file into the database. The category and season combos start
 * on the current competition and are written back as the current one on close. Choosing in them
 * locates the competition, narrows Omades to its country and loads the category's result file into
 * a fixed-font pane under a numbered column ruler; the Τελευταία and Όλα boxes pick the folder.
 * The pane can be edited, or replaced from a file dialog. The two import buttons ask for a layout,
 * check team names, then run import_ over the pane's lines with a progress bar.
 */
#include "editors/ui/auto_enhm_form.h"

#include "data/competition_choice.h"
#include "data/data_module.h"
#include "editors/team_name_aliases.h"
#include "editors/ui/category_season_combos.h"
#include "editors/ui/dataset_parts.h"
#include "editors/ui/enhm_type_form.h"
#include "editors/ui/t_names_form.h"
#include "platform/core/errors.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/wait_cursor.h"
#include "report/export_folders.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tav::editors;

namespace {

const char kAutoEnhmCaption[] = "Αυτόματη Ενημέρωση";
const char kAutoEnhmNoCompetition[] = "Δεν υπάρχουν στοιχεία για την διοργάνωση που επιλέξατε";
const char kNoCategory[] = "'%1' δεν είναι έγκυρη κατηγορία";
const char kNoFileName[] = "Το όνομα '%1' δεν μπορεί να γίνει όνομα αρχείου";
const char kConvertFolder[] = "Το αρχείο πρεπει να βρισκεται ΚΑΙ στον φακελο ";
const char kAutoEnhmFilter[] = "Αρχεία Κειμένου (*.txt *.doc *.out *.csv);;Αρχεία HTML (*.html *.htm)";
const int kAutoEnhmDropRows = 20;

QLabel *CaptionLabel(const char *text, QWidget *parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

TAutoEnhmForm::TAutoEnhmForm(QWidget *parent)
    : QWidget(parent, Qt::Window), Edit1(new QLineEdit(this)), SpeedButton1(new QToolButton(this)),
      BtnConvert(new QPushButton(QString::fromUtf8("Μετατροπη αρχειου"), this)),
      ChkLast(new QCheckBox(QString::fromUtf8("Τελευταία"), this)),
      ChkAll(new QCheckBox(QString::fromUtf8("Όλα"), this)), DiorgCombo(new QComboBox(this)),
      PeriodCombo(new QComboBox(this)),
      Type1Button(new QPushButton(QString::fromUtf8("Νέα Διοργάνωση"), this)),
      WeekButton(new QPushButton(QString::fromUtf8("Ενημέρωση"), this)), ProgressBar1(new QProgressBar(this)),
      HeaderControl1(new QLabel(QString("1234567890").repeated(10), this)),
      RichEdit1(new QPlainTextEdit(this)),
      OpenDialog1(this,
                  [](QFileDialog &dialog) {
                      dialog.setFileMode(QFileDialog::ExistingFile);
                      dialog.setNameFilter(QString::fromUtf8(kAutoEnhmFilter));
                      dialog.setOption(QFileDialog::DontUseNativeDialog);
                  }),
      import_(TavrolinDM())
{
    setObjectName(QStringLiteral("AutoEnhmForm"));
    setWindowTitle(QString::fromUtf8(kAutoEnhmCaption));
    SpeedButton1->setText(QStringLiteral("..."));
    // With Τελευταία ticked and Όλα not, CategoryFile looks in the last-matchday folder.
    ChkLast->setChecked(true);
    for (QComboBox *combo : {DiorgCombo, PeriodCombo}) {
        combo->setMaxVisibleItems(kAutoEnhmDropRows);
        // As wide as the longest name listed, so that the chosen one shows whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    // An editable category combo can hold text that names no category; DiorgComboChange rejects
    // it.
    DiorgCombo->setEditable(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    RichEdit1->setFont(fixed);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HeaderControl1->setFont(fixed);
    // The ruler starts where the pane's text starts.
    HeaderControl1->setIndent(0);
    HeaderControl1->setMargin(0);
    // The left margin is the pane's frame plus its document margin, so the first digit sits over
    // the first column of text.
    HeaderControl1->setContentsMargins(RichEdit1->frameWidth() + int(RichEdit1->document()->documentMargin()),
                                       0, 0, 0);
    auto *ruler = new QScrollArea(this);
    // The label is sized to its full text before it goes into the scroll area, which keeps that
    // size and shows only the part that sideways scrolling reaches.
    HeaderControl1->adjustSize();
    ruler->setWidget(HeaderControl1);
    ruler->setFrameShape(QFrame::NoFrame);
    ruler->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ruler->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are off and the height is fixed to the label's, so the area is one ruler
    // line high and moves only through the connection at the end of the constructor.
    ruler->setFixedHeight(HeaderControl1->sizeHint().height());

    auto *controls = new QGridLayout;
    controls->addWidget(Edit1, 0, 0, 1, 3);
    controls->addWidget(SpeedButton1, 0, 3);
    controls->addWidget(BtnConvert, 0, 4);
    controls->addWidget(ChkLast, 0, 5);
    controls->addWidget(ChkAll, 0, 6);
    controls->addWidget(CaptionLabel("Διοργάνωση", this), 1, 0);
    controls->addWidget(DiorgCombo, 1, 1);
    controls->addWidget(CaptionLabel("Περίοδος", this), 1, 2);
    controls->addWidget(PeriodCombo, 1, 3);
    controls->addWidget(Type1Button, 1, 4);
    controls->addWidget(WeekButton, 1, 5);
    controls->addWidget(ProgressBar1, 2, 0, 1, 7);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(ruler);
    layout->addWidget(RichEdit1, 1);

    // activated fires only on a user's choice, so filling the combos in FormShow does not run
    // DiorgComboChange.
    connect(DiorgCombo, &QComboBox::activated, this, &TAutoEnhmForm::DiorgComboChange);
    connect(PeriodCombo, &QComboBox::activated, this, &TAutoEnhmForm::DiorgComboChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TAutoEnhmForm::SpeedButton1Click);
    connect(BtnConvert, &QPushButton::clicked, this, &TAutoEnhmForm::BtnConvertClick);
    connect(Type1Button, &QPushButton::clicked, this, &TAutoEnhmForm::Type1ButtonClick);
    connect(WeekButton, &QPushButton::clicked, this, &TAutoEnhmForm::WeekButtonClick);
    // The ruler follows the pane's sideways scrolling, so its numbers stay over the columns.
    connect(RichEdit1->horizontalScrollBar(), &QScrollBar::valueChanged, ruler->horizontalScrollBar(),
            &QScrollBar::setValue);
}

void TAutoEnhmForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show that the program asks for refills the combos; a restore by the window system
    // does not.
    if (!event->spontaneous())
        FormShow();
}

void TAutoEnhmForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TAutoEnhmForm::FormShow()
{
    import_.ClearUpdatedPairs();
    // A failure inside is shown, and the window still fits itself to whatever was filled.
    ShowingErrors([this] {
        const tav::data::CompetitionChoice choice = tav::data::CurrentChoice();
        FilterTeamsToCountry();
        FillCategoryCombo(DiorgCombo, choice.Category);
        FillSeasonCombo(PeriodCombo, choice.Season);
        Load();
    });
    FitToContents();
}

// The window opened before its combos were filled: it grows to what its filled controls need, as
// far as its screen allows.
void TAutoEnhmForm::FitToContents()
{
    layout()->activate();
    // expandedTo keeps the window from shrinking below its present size; the screen's free area
    // then caps it.
    QSize wanted = size().expandedTo(sizeHint());
    // screen() can be null, and then no cap is applied.
    if (const QScreen *shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size());
    resize(wanted);
}

void TAutoEnhmForm::FormClose()
{
    import_.ClearUpdatedPairs();
    TTavrolinDM &dm = TavrolinDM();
    ClearFilter(dm.Omades);
    // The combos' pair becomes the program's current competition; a failure is shown.
    ShowingErrors([&] { tav::data::Choose(dm, {DiorgCombo->currentText(), PeriodCombo->currentText()}); });
}

void TAutoEnhmForm::FilterTeamsToCountry()
{
    TTavrolinDM &dm = TavrolinDM();
    tav::data::OpenIfClosed(dm.Omades);
    // Without a competition there is no country to narrow the teams to.
    const QVariant country = CurrentCompetitionCountry(dm);
    // For country number 3 the filter reads "KratosNo = 3"; a null country leaves the filter empty
    // and turned off, so every team is listed.
    dm.Omades.SetFilter(country.isNull() ? QString() : QStringLiteral("KratosNo = ") + country.toString());
    dm.Omades.SetFiltered(!country.isNull());
}

void TAutoEnhmForm::DiorgComboChange()
{
    ShowingErrors([this] {
        TTavrolinDM &dm = TavrolinDM();
        // This check comes first, so a typed name that is no category stops with its own error
        // before the pair is looked up.
        if (tav::data::CategoryKatNo(dm, DiorgCombo->currentText()).isNull())
            throw EConvertError(QString::fromUtf8(kNoCategory).arg(DiorgCombo->currentText()));
        // A pair that forms no competition only warns: the team filter and the pane keep what they
        // had.
        if (!tav::data::LocateCompetition(dm, {DiorgCombo->currentText(), PeriodCombo->currentText()})) {
            MessageDlg(QString::fromUtf8(kAutoEnhmNoCompetition), mtWarning, {mbOK});
            return;
        }
        FilterTeamsToCountry();
        Load();
    });
}

QString TAutoEnhmForm::CategoryFile() const
{
    const QString name = ResultFileName(DiorgCombo->currentText());
    // With neither box ticked, the bare name is returned, which QFileInfo resolves against the
    // current directory.
    if (!ChkAll->isChecked() && !ChkLast->isChecked())
        return name;
    const QString folder =
        tav::report::ResultTextFolder(ChkAll->isChecked() ? tav::report::TResultSpan::AllMatchdays
                                                          : tav::report::TResultSpan::LastMatchday);
    // The competition's name is typed or stored text: it names a file of the folder or nothing.
    const QString path = FileInFolder(folder, name);
    // An empty path from FileInFolder means the name cannot stand as a file in the folder, and
    // that is raised as a conversion error.
    if (path.isEmpty())
        throw EConvertError(QString::fromUtf8(kNoFileName).arg(name));
    return path;
}

void TAutoEnhmForm::Load()
{
    const QString path = CategoryFile();
    // A missing file leaves the pane and Edit1 as they were.
    if (QFileInfo::exists(path))
        LoadFile(path);
}

void TAutoEnhmForm::LoadFile(const QString &path)
{
    const QStringList lines = ReadTextLines(path);
    // Edit1 keeps the loaded path, which BtnConvertClick later converts.
    Edit1->setText(path);
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TAutoEnhmForm::SpeedButton1Click()
{
    ShowingErrors([this] {
        const QFileInfo proposed(CategoryFile());
        // The dialog opens in the ticked folder, or in the program folder when no box is ticked,
        // and proposes the file's name without its extension.
        OpenDialog1->setDirectory(ChkAll->isChecked() || ChkLast->isChecked() ? proposed.absolutePath()
                                                                              : ProgramFolder());
        OpenDialog1->selectFile(proposed.completeBaseName());
        // Cancelling, or accepting with no file, loads nothing.
        if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
            return;
        LoadFile(OpenDialog1->selectedFiles().constFirst());
    });
}

void TAutoEnhmForm::Type1ButtonClick()
{
    RunImport(TImportKind::NewCompetition);
}

void TAutoEnhmForm::WeekButtonClick()
{
    RunImport(TImportKind::Update);
}

void TAutoEnhmForm::Step()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
}

// Unknown team names are settled before anything is written; then the whole pane goes in as one
// run, or nothing of it does and the user is told the line and why.
void TAutoEnhmForm::RunImport(TImportKind kind)
{
    TEnhmTypeForm *layoutForm = EnhmTypeForm();
    // Cancelling the layout dialog ends the run before the pane is read.
    if (layoutForm->exec() != mrOk)
        return;
    const TResultLayout layout = layoutForm->Layout();
    const QStringList lines = RichEdit1->toPlainText().split(QLatin1Char('\n'));
    ShowingErrors([&] {
        // The bar's range is the number of pane lines; it is filled once for the name check and,
        // after the reset below, once for the import.
        ProgressBar1->setRange(0, int(lines.size()));
        ProgressBar1->setValue(0);
        // When the name check returns false, nothing is imported.
        if (!CheckTeamNames(TavrolinDM(), lines, layout, ResolveTeamName, [this] { Step(); }))
            return;
        ProgressBar1->setValue(0);
        TWaitCursor wait;
        import_.Run(lines, layout, kind, [this] { Step(); });
    });
}

void TAutoEnhmForm::BtnConvertClick()
{
    const QString folder = QFileInfo(Edit1->text()).absolutePath() + QLatin1Char('/');
    // The message names the temp folder beside the file in Edit1 before the conversion runs; for
    // /data/r.txt it names /data/temp.
    ShowMessage(QString::fromUtf8(kConvertFolder) + folder + QStringLiteral("temp"));
    ShowingErrors([this] { ConvertSemicolonFile(Edit1->text()); });
}

TAutoEnhmForm *AutoEnhmForm()
{
    // The window is created on the first call, and LongLived keeps it afterwards.
    static TAutoEnhmForm *form = nullptr;
    return LongLived(form, [] { return new TAutoEnhmForm; });
}
