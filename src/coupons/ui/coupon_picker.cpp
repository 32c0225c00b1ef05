/*
 * Base dialog for choosing a coupon file from one of two tab pages: page 0 lists KouponiaFolder
 * and page 1 lists MyKouponiaFolder. Showing the dialog or switching pages refills the current
 * page's list from ListCouponFiles and keeps the entries in KupFiles. The row numbers of the list
 * therefore index KupFiles. OK or a double click checks the choice, passes the full path and page
 * index to the subclass's Choose, and closes with mrOk. Subclasses supply Choose and their own OK
 * button.
 */
#include "coupons/ui/coupon_picker.h"

#include "coupons/kup_file.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tav::coupons;

namespace {

const char *const kPickerCaption = "ΕΠΙΛΕΞΤΕ ΚΟΥΠΟΝΙ";
const char *const kOpapPage = "ΚΟΥΠΟΝΙΑ ΟΠΑΠ";
const char *const kMyPage = "ΔΙΚΑ ΜΟΥ ΚΟΥΠΟΝΙΑ";
const char *const kPickerChooseOne = "Παρακαλώ επιλέξτε ένα κουπόνι!";
// What an empty page says: where its coupon files belong and how they get there.
const char *const kNoOpapCoupons = "Δεν υπάρχουν κουπόνια ΟΠΑΠ στον φάκελο\n%1\n"
                                   "Τα κουπόνια έρχονται με τη «Λήψη Κουπονιών από Internet» "
                                   "ή με την «Αντιγραφή από Δισκέτα».";
const char *const kNoUserCoupons = "Δεν υπάρχουν δικά σας κουπόνια στον φάκελο\n%1\n"
                                   "Τα δικά σας κουπόνια φτιάχνονται από τα «Κουπόνια Χρήστη».";

// Gives the page a vertical layout holding only the list; PageEmptyNote relies on this layout
// existing.
QListWidget *PageList(QWidget *page)
{
    auto *list = new QListWidget(page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(list);
    return list;
}

// The note goes below the list in the page's layout and stays hidden until FillKupList finds no
// files.
QLabel *PageEmptyNote(QWidget *page)
{
    auto *note = new QLabel(page);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note->hide();
    page->layout()->addWidget(note);
    return note;
}

} // namespace

// The pages start without a parent and are reparented by addTab. List1 and List2 are built before
// the notes because they are declared first, and the notes need the layouts the lists create.
TCouponPicker::TCouponPicker(QWidget *parent)
    : QDialog(parent), PageControl1(new QTabWidget(this)), OpapKup(new QWidget), MyKup(new QWidget),
      List1(PageList(OpapKup)), List2(PageList(MyKup)), EmptyNote1(PageEmptyNote(OpapKup)),
      EmptyNote2(PageEmptyNote(MyKup))
{
    setWindowTitle(QString::fromUtf8(kPickerCaption));
    resize(460, 380);
    PageControl1->setDocumentMode(true);
    PageControl1->addTab(OpapKup, QString::fromUtf8(kOpapPage));
    PageControl1->addTab(MyKup, QString::fromUtf8(kMyPage));
    PageControl1->setGeometry(8, 8, 444, 322);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TCouponPicker::PageControl1Change);
    // Both lists use one slot; OkClick works on whichever page is current.
    for (QListWidget *list : {List1, List2})
        connect(list, &QListWidget::itemDoubleClicked, this, &TCouponPicker::List1DblClick);
}

void TCouponPicker::PlaceOkButton(QAbstractButton *button)
{
    button->setGeometry(180, 340, 100, 30);
}

QListWidget *TCouponPicker::CurrentList() const
{
    // Index 0 is the OPAP page; any other index gives List2.
    return PageControl1->currentIndex() == 0 ? List1 : List2;
}

QString TCouponPicker::SelectedLine() const
{
    const QListWidgetItem *item = CurrentList()->currentItem();
    return item ? item->text() : QString();
}

void TCouponPicker::FormShow()
{
    FillKupList();
}

void TCouponPicker::PageControl1Change()
{
    FillKupList();
}

void TCouponPicker::FillKupList()
{
    const bool mine = PageControl1->currentIndex() == 1;
    QListWidget *list = CurrentList();
    list->clear();
    // KupFiles is replaced on every fill, so it always matches the list of the page being shown.
    KupFiles = ListCouponFiles(mine ? MyKouponiaFolder() : KouponiaFolder(),
                               mine ? TCouponNumberText::AsNumber : TCouponNumberText::AsNamed);
    QStringList lines;
    for (const TCouponListEntry &entry : KupFiles)
        lines.append(entry.line);
    list->addItems(lines);
    QLabel *note = mine ? EmptyNote2 : EmptyNote1;
    note->setText(EmptyPageText());
    note->setVisible(KupFiles.isEmpty());
}

QString TCouponPicker::EmptyPageText() const
{
    const bool mine = PageControl1->currentIndex() == 1;
    const QString folder = QDir::toNativeSeparators(mine ? MyKouponiaFolder() : KouponiaFolder());
    return QString::fromUtf8(mine ? kNoUserCoupons : kNoOpapCoupons).arg(folder);
}

void TCouponPicker::OkClick()
{
    QListWidget *list = CurrentList();
    const int line = list->currentRow();
    // The empty check comes first, so an empty page repeats its note instead of asking the user to
    // choose.
    if (KupFiles.isEmpty()) {
        ShowMessage(EmptyPageText());
        return;
    }
    // currentRow is -1 without a current line. A line can also be current but not selected, and
    // that does not count as a choice.
    if (line < 0 || line >= KupFiles.size() || !list->currentItem()->isSelected()) {
        ShowMessage(QString::fromUtf8(kPickerChooseOne));
        return;
    }
    const int page = PageControl1->currentIndex();
    const QString folder = page == 0 ? KouponiaFolder() : MyKouponiaFolder();
    // Choose gets the full path built from the page's folder and the file's real name.
    Choose(JoinPath(folder, KupFiles[line].fileName), page);
    done(mrOk);
}

void TCouponPicker::List1DblClick()
{
    OkClick();
}

void TCouponPicker::reject()
{
    done(mrCancel);
}

void TCouponPicker::showEvent(QShowEvent *event)
{
    // The list is filled before the base showEvent. A spontaneous show, such as a restore, does
    // not refill it.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}
