#pragma once

// The whole program in a second process of the test program, for the tests of how it ends: in the
// second process the program runs as a user runs it; the test that started it reads what it prints,
// sends it signals and looks at what it left on disk.

#include "app/main_form.h"
#include "app/sel_opt_dlg.h"
#include "app/splash_form.h"
#include "app/startup.h"
#include "couponstats/current_folder.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

#include <signal.h>

// What the user does first of all: clicks the splash away.
inline void ClickSplashAway()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *splash = qobject_cast<TSplash *>(window); splash && splash->isVisible())
            splash->FormClick();
}

// Prints a line for the test that started the program and sends it at once.
inline void Tell(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Runs the whole program from the folder a user starts it in, with `look` called every few
// milliseconds in whatever event loop runs (the user's eyes and hands), and prints its exit code
// once it has ended.
inline void RunWatched(const std::function<void()> &look)
{
    const CurrentFolder current(CurrentTestFolders().Root() + QStringLiteral("/current"));
    WriteTextLines(JoinPath(QDir::currentPath(), QStringLiteral("KUP_STAT_PARAM.txt")), {});
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, look);
    user.start();
    const int exitCode = tav::app::RunTavrolin();
    std::printf("ended=%d\n", exitCode);
    std::fflush(stdout);
}

// The whole program in a second process of the test program, as a user runs it: the splash is
// clicked away and the start-up choice confirmed, then the user acts once, with the recorder
// answering the program's questions. Prints the program's exit code when it has ended.
inline void RunAsAUser(const std::function<void(TFrmMain &, MessageRecorder &)> &act)
{
    MessageRecorder messages;
    bool acted = false;
    RunWatched([&] {
        ClickSplashAway();
        TFrmMain *main = FrmMain();
        if (acted || !main || !main->isVisible())
            return;
        acted = true;
        main->Timer1->stop();
        if (SelOptDlg()->isVisible())
            QTest::mouseClick(SelOptDlg()->OKBtn, Qt::LeftButton);
        act(*main, messages);
    });
}

// This test program started once more to run one of its disabled tests: the program under test.
class TProgramProcess
{
public:
    // The environment of this process with the variables given on top; launcher, when given, is
    // the program that starts the test program (as nohup does).
    TProgramProcess(const char *test, const QList<std::pair<QString, QString>> &variables,
                    const QString &launcher = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : variables)
            environment.insert(name, value);
        // Ended from inside, the program leaves what it holds to the system.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        process_.setProcessEnvironment(environment);
        QStringList arguments{"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=") + test};
        if (launcher.isEmpty()) {
            process_.start(QCoreApplication::applicationFilePath(), arguments);
        } else {
            arguments.prepend(QCoreApplication::applicationFilePath());
            process_.start(launcher, arguments);
        }
    }

    ~TProgramProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }

    TProgramProcess(const TProgramProcess &) = delete;
    TProgramProcess &operator=(const TProgramProcess &) = delete;

    // Reads what the program prints until it has printed the line, counted from the last line
    // waited for; false when it ended, or printed nothing for a long while, first.
    bool WaitFor(const QByteArray &line)
    {
        for (;;) {
            // Whole lines: the output starts with a line end of its own.
            const qsizetype at = output_.indexOf('\n' + line + '\n', read_);
            if (at >= 0) {
                read_ = at + line.size() + 1;
                return true;
            }
            if (!process_.waitForReadyRead(kLongWhileMs))
                return false;
            output_ += process_.readAllStandardOutput();
        }
    }

    void Signal(int number) { ::kill(pid_t(process_.processId()), number); }

    // What the program has printed so far is not waited for again.
    void SkipWhatIsPrinted()
    {
        output_ += process_.readAllStandardOutput();
        read_ = output_.lastIndexOf('\n');
    }

    // Waits for the program to end; false when it runs on.
    bool Ended()
    {
        const bool ended = process_.waitForFinished(kLongWhileMs);
        output_ += process_.readAllStandardOutput();
        errors_ += process_.readAllStandardError();
        return ended;
    }

    bool EndedOnItsOwn() const { return process_.exitStatus() == QProcess::NormalExit; }
    int ExitCode() const { return process_.exitCode(); }
    std::string Output() const { return output_.toStdString(); }
    std::string Errors() const { return errors_.toStdString(); }

private:
    // Far beyond what a start, or an end, takes on a loaded machine under the sanitizers.
    static constexpr int kLongWhileMs = 90000;

    QProcess process_;
    QByteArray output_ = "\n";
    QByteArray errors_;
    qsizetype read_ = 0;
};
