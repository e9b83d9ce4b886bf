/*
 * Drives the editor's real dialog through fixed key presses on items made of one unbroken word and
 * prints the milliseconds each took. For each length, MeasureLength writes a small pair of files,
 * then works the dialog from a timer callback inside its own modal loop. The steps build on each
 * other: both files open, the focus goes to the translated text, and then F3, the typed character
 * and F2 are timed in that order.
 */
#include "longwordbenchmark.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "benchuserinterface.h"
#include "parlendodlg.h"
#include "qtuserinterface.h"
#include "resource.h"

namespace {

const std::vector<long> kDefaultLengths = {200'000, 1'000'000, 5'000'000};

// Item 1 is short, item 2 is one word of `length` letters, in both files.
void WritePair(const QString& master, const QString& translation, long length)
{
    const std::string word(std::size_t(length), 'w');
    for (const QString& path : {master, translation}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            Fail(QStringLiteral("cannot write ") + path);
        const std::string text = "<language version=\"1.0\">\r\n    <item id=\"1\">A short text</item>\r\n"
                                 "    <item id=\"2\">"
                                 + word + "</item>\r\n</language>\r\n";
        file.write(text.data(), qint64(text.size()));
    }
}

// A key pressed in `window`, as the window system delivers it: to the
// window, where the editor's key table sees it before the focused field.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focused widget the key would have nowhere to land, and the time would be that of
    // doing nothing.
    if (!QApplication::focusWidget())
        Fail(QStringLiteral("no widget has the keyboard focus"));
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Milliseconds from the key press until the window has painted its result.
double TimedKey(QWidget* window, Qt::Key key)
{
    QElapsedTimer timer;
    timer.start();
    PressKey(window, key);
    // Paints at once instead of waiting for the event loop, then runs what the key press left in
    // the queue, so that both fall inside the time.
    window->repaint();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void MeasureLength(long length)
{
    QTemporaryDir folder;
    const QString master = folder.filePath(QStringLiteral("master.lng"));
    const QString translation = folder.filePath(QStringLiteral("translation.lng"));
    WritePair(master, translation, length);
    CParlendoDlg editor;
    const platform::QtUserInterface windows;
    // The timer fires only once an event loop runs, so these steps wait for DoModal below and find
    // the dialog running.
    QTimer::singleShot(0, [&] {
        QWidget* window = editor.GetSafeHwnd();
        if (!QTest::qWaitForWindowActive(window))
            Fail(QStringLiteral("the editor's window never became active"));
        // Opened in the window, as a user opens them.
        {
            // The block ends BenchUserInterface before the first timed key.
            BenchUserInterface user;
            user.QueueFile(master);
            editor.OnCommand(ID_FILE_OPENMASTER, false);
            user.QueueFile(translation);
            editor.OnCommand(ID_FILE_OPENTRANSLATED, false);
        }
        editor.GotoDlgCtrl(IDC_TRANSLATED_TEXT);
        const double show = TimedKey(window, Qt::Key_F3);
        if (editor.CurrentItemId() != 2)
            Fail(QStringLiteral("F3 did not show the long item"));
        PressKey(window, Qt::Key_End, Qt::ControlModifier);
        const double type = TimedKey(window, Qt::Key_X);
        const auto* edit = qobject_cast<const QPlainTextEdit*>(QApplication::focusWidget());
        // With 200,000 letters the field must now hold 200,001; any other size means the key timed
        // was not one that typed.
        if (!edit || edit->toPlainText().size() != length + 1)
            Fail(QStringLiteral("the character was not typed into the long item"));
        const double leave = TimedKey(window, Qt::Key_F2);
        std::printf("%9ld characters: show %8.1f ms, type one character %8.1f ms, back to a short item %8.1f ms\n",
                    length, show, type, leave);
        std::fflush(stdout);
        editor.EndDialog(0);
    });
    editor.DoModal();
}

} // namespace

int RunLongWordBenchmark(int argc, char** argv)
{
    // Must come before QApplication is constructed, which picks its platform then. A platform
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<long> lengths;
    // Starts at 2 because argv[1] is the flag that led here. With no lengths given, the defaults
    // are used.
    for (int argument = 2; argument < argc; ++argument)
        lengths.push_back(std::atol(argv[argument]));
    QApplication application(argc, argv);
    std::printf("One item that is one unbroken word, in the real window (goal: shown within 1 s at 5,000,000):\n");
    for (const long length : lengths.empty() ? kDefaultLengths : lengths)
        MeasureLength(length);
    return 0;
}
