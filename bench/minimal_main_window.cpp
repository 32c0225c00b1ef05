// The least a Qt program does before a user can work in it: one main window with a menu, shown
// maximised. It writes "usable <nanoseconds of the steady clock>" to its standard output once that
// window is active and the events of its showing are handled, as the program does under
// TAVROLIN_STARTUP_MARK: the start-up benchmark sets the program's start-up beside this one's on
// the same desktop.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class TMinimalWindow : public QMainWindow
{
protected:
    void changeEvent(QEvent *event) override
    {
        QMainWindow::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !marked_) {
            marked_ = true;
            QTimer::singleShot(0, this, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("usable %lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
            });
        }
    }

private:
    bool marked_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TMinimalWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    window.showMaximized();
    return QApplication::exec();
}
