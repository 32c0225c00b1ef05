/*
 * Makes the dialog on the first Dialog call and applies the stored set-up once.
 */
#include "platform/ui/lazy_file_dialog.h"

#include <QFileDialog>

TLazyFileDialog::TLazyFileDialog(QWidget *parent, Setup setup) : parent_(parent), setup_(std::move(setup)) {}

QFileDialog *TLazyFileDialog::Dialog()
{
    // QPointer turns null if the dialog is deleted, so a new one is made.
    if (dialog_.isNull()) {
        dialog_ = new QFileDialog(parent_);
        if (setup_)
            setup_(*dialog_);
    }
    return dialog_;
}
