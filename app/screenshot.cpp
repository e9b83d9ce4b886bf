// Renders the editor with a sample master and translation open to a PNG,
// for the README: screenshot <master.lng> <translation.lng> <output.png>
#include <deque>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "parlendoapp.h"
#include "parlendodlg.h"
#include "qtuserinterface.h"
#include "resource.h"

namespace {

// The real windows, with the sample files chosen in place of the user.
class SampleFiles : public platform::QtUserInterface {
public:
    explicit SampleFiles(std::deque<QString> files) : m_files(std::move(files)) {}

    std::optional<QString> ChooseFile(const platform::FileDialogRequest&, platform::CWnd*) override
    {
        if (m_files.empty())
            return std::nullopt;
        const QString next = m_files.front();
        m_files.pop_front();
        return next;
    }

private:
    std::deque<QString> m_files;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 4)
        return 2;
    platform::InitCommonControls();
    SampleFiles user({QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])});
    CParlendoApp app;
    CParlendoDlg editor;
    app.m_pMainWnd = &editor;

    bool saved = false;
    QTimer::singleShot(0, [&] {
        editor.OnCommand(ID_FILE_OPENMASTER, false);
        editor.OnCommand(ID_FILE_OPENTRANSLATED, false);
        for (int step = 0; step < 3; ++step)
            editor.OnCommand(ID_ITEMS_NEXTITEM, false);
        editor.GotoDlgCtrl(IDC_TRANSLATED_TEXT);
        QTimer::singleShot(100, [&] {
            saved = editor.GetSafeHwnd()->grab().save(QString::fromLocal8Bit(argv[3]));
            editor.EndDialog(0);
        });
    });
    editor.DoModal();
    return saved ? 0 : 1;
}
