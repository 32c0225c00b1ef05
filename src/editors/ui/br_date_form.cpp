/*
 * A modal date picker: a calendar with its own month title and arrow buttons in place of the
 * calendar's navigation bar, closed with OK, Cancel, Esc or by activating a day. Every change of
 * the selection, whether from a click, an arrow or SetDate, goes through Calendar1Change, which
 * rewrites the title from the selected date. The dialog ends with mrOk or mrCancel passed to
 * done(), and callers read the chosen day with GetDate. BrDateForm hands out the single instance.
 */
#include "editors/ui/br_date_form.h"

#include "platform/core/format.h"
#include "platform/core/long_lived.h"
#include "platform/core/modal_result.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const kBrDateCaption = "Επιλογή Ημερομηνίας";
const char *const kOk = "&OK";
const char *const kCancel = "&Άκυρο";
const char *const kTitleFormat = "mmmm, yyyy";
// The tooltip colour the calendar is painted in.
const QColor kInfoColour(255, 255, 225);

} // namespace

TBrDateForm::TBrDateForm(QWidget *parent)
    : QDialog(parent), TitleLabel(new QLabel(this)), PrevMonthBtn(new QToolButton(this)),
      NextMonthBtn(new QToolButton(this)), Calendar1(new QCalendarWidget(this)),
      OkBtn(new QPushButton(QString::fromUtf8(kOk), this)),
      CancelBtn(new QPushButton(QString::fromUtf8(kCancel), this))
{
    setWindowTitle(QString::fromUtf8(kBrDateCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    TitleLabel->setAlignment(Qt::AlignCenter);
    PrevMonthBtn->setArrowType(Qt::LeftArrow);
    NextMonthBtn->setArrowType(Qt::RightArrow);
    // Weeks start on Sunday, so each row of the calendar runs Sunday to Saturday.
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    // The built-in navigation bar is hidden because PrevMonthBtn, TitleLabel and NextMonthBtn
    // stand in its place above the calendar.
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette colours = Calendar1->palette();
    colours.setColor(QPalette::Base, kInfoColour);
    Calendar1->setPalette(colours);
    OkBtn->setDefault(true);

    auto *title = new QHBoxLayout;
    title->addWidget(PrevMonthBtn);
    title->addWidget(TitleLabel, 1);
    title->addWidget(NextMonthBtn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(Calendar1);
    layout->addLayout(buttons);

    connect(PrevMonthBtn, &QToolButton::clicked, this, &TBrDateForm::PrevMonthBtnClick);
    connect(NextMonthBtn, &QToolButton::clicked, this, &TBrDateForm::NextMonthBtnClick);
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TBrDateForm::Calendar1Change);
    connect(Calendar1, &QCalendarWidget::activated, this, [this] { done(mrOk); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The selectionChanged connection only covers later changes, so the title is filled once here
    // for the date the calendar starts on.
    Calendar1Change();
    // The dialog is sized to its contents first so that rect() is final when it is centred on the
    // primary screen; with no primary screen it stays where Qt puts it.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TBrDateForm::SetDate(const QDate &date)
{
    Calendar1->setSelectedDate(date);
    // The shown page is moved to the date's month and year as well, so the arrows always show the
    // month of the selected day.
    Calendar1->setCurrentPage(date.year(), date.month());
    // Called directly because selectionChanged does not fire when the date set is the one already
    // selected.
    Calendar1Change();
}

QDate TBrDateForm::GetDate() const
{
    return Calendar1->selectedDate();
}

void TBrDateForm::reject()
{
    // Esc and the window's close button both end here, with the same mrCancel as the Cancel
    // button.
    done(mrCancel);
}

void TBrDateForm::PrevMonthBtnClick()
{
    // QDate::addMonths keeps the day where the new month has it and otherwise takes the month's
    // last day, e.g. 31 March back one month gives 28 or 29 February, and going forward again
    // gives 28 or 29 March, not 31.
    SetDate(GetDate().addMonths(-1));
}

void TBrDateForm::NextMonthBtnClick()
{
    SetDate(GetDate().addMonths(1));
}

void TBrDateForm::Calendar1Change()
{
    TitleLabel->setText(FormatDateTime(QString::fromUtf8(kTitleFormat), GetDate()));
}

TBrDateForm *BrDateForm()
{
    // Owned by no window: it lives as long as the program.
    static TBrDateForm *form = nullptr;
    return LongLived(form, [] { return new TBrDateForm; });
}
