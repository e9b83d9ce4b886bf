/*
 * Opens a generated pair in the editor, then times F3 presses from inside the dialog's modal loop.
 * A zero-delay timer queued before the loop does the pressing, hands the times back through a
 * captured vector and ends the dialog. Figures are printed only after the editor's current item
 * shows that the presses arrived.
 */
#include "windowbenchmark.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "benchuserinterface.h"
#include "parlendodlg.h"
#include "qtuserinterface.h"
#include "resource.h"
#include "samplepairs.h"

namespace {

constexpr int kItems = 100000;
constexpr int kPresses = 200;

// Opens the pair before the window exists, through the same commands a
// user would run, with the files chosen for them.
void OpenPair(CParlendoDlg& editor, const SamplePair& pair)
{
    BenchUserInterface user;
    user.QueueFile(pair.master);
    editor.OnCommand(ID_FILE_OPENMASTER, false);
    user.QueueFile(pair.translation);
    editor.OnCommand(ID_FILE_OPENTRANSLATED, false);
}

std::vector<double> TimeF3Presses()
{
    std::vector<double> milliseconds;
    QElapsedTimer timer;
    for (int press = 0; press < kPresses; ++press) {
        // Looked up anew for each press, and before the timer starts, so the lookup is not part of
        // the measured time.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            Fail(QStringLiteral("no widget has the keyboard focus"));
        timer.start();
        // To the window, as the window system delivers a key.
        QTest::keyClick(focus->window()->windowHandle(), Qt::Key_F3);
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return milliseconds;
}

void PrintFigures(std::vector<double> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%d F3 presses in the window, %d items, fully translated, from the first item:\n", kPresses, kItems);
    // With 200 sorted times the median is the one at index 100, the upper of the two middle
    // values.
    std::printf("  median %.3f ms, worst %.3f ms (goal: every press <= 16 ms)\n", milliseconds[milliseconds.size() / 2],
                milliseconds.back());
}

} // namespace

int RunWindowBenchmark(int argc, char** argv)
{
    // Qt reads this variable while constructing QApplication, so it must be set first; a platform
    // the caller chose is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const SamplePair& pair = SamplePairOf(kItems, 0);
    CParlendoDlg editor;
    OpenPair(editor, pair);
    platform::InitCommonControls();

    std::vector<double> milliseconds;
    // Fires only once events are being processed, so the presses wait for the loop that DoModal
    // runs.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(editor.GetSafeHwnd()))
            Fail(QStringLiteral("the editor's window never became active"));
        editor.GotoDlgCtrl(IDC_TRANSLATED_TEXT);
        milliseconds = TimeF3Presses();
        editor.EndDialog(0);
    });
    editor.DoModal();
    // Starting at index 0, 200 presses must end on index 200.
    if (editor.CurrentItemId() != SamplePair::ItemId(kPresses))
        Fail(QStringLiteral("the presses did not step through the items"));
    PrintFigures(milliseconds);
    return 0;
}
