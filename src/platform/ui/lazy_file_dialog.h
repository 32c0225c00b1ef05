#pragma once

#include <QPointer>

#include <functional>

class QFileDialog;
class QWidget;

// A window's file question, made the first time it is used. A file dialog costs more to make than
// most windows (its file model, its style's icons), and the program creates many windows hidden
// at start-up that may never ask for a file; each keeps this instead. The set-up (modes, filters,
// suffix, options) is kept and applied to the dialog when it is made; from then on the same
// dialog answers every use, so a folder or name chosen once is still there the next time.
class TLazyFileDialog
{
public:
    using Setup = std::function<void(QFileDialog &dialog)>;

    TLazyFileDialog(QWidget *parent, Setup setup);
    TLazyFileDialog(const TLazyFileDialog &) = delete;
    TLazyFileDialog &operator=(const TLazyFileDialog &) = delete;

    // The dialog, made (a child of the window, set up) on the first call.
    QFileDialog *Dialog();
    // Whether the dialog has been made.
    bool Made() const { return !dialog_.isNull(); }

    QFileDialog *operator->() { return Dialog(); }
    QFileDialog &operator*() { return *Dialog(); }
    operator QFileDialog *() { return Dialog(); }

private:
    QWidget *parent_;
    Setup setup_;
    QPointer<QFileDialog> dialog_;
};
