/*
 * Opens the About box from the Help menu or the system menu and closes it by Enter, Escape, its
 * button or a plain close, in every combination. The closer runs inside the callback given to
 * WhenModalShows, while the opener's call has not yet returned. The callback therefore has to be
 * in place before the opener runs, and what it collected is checked afterwards. Each combination
 * opens the box twice in one editor run, so a close that leaves the editor unusable shows up.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "editorwindowtest.h"

namespace {

struct Opener {
    const char* name;
    std::function<void(EditorWindowTest&)> open;
};

struct Closer {
    const char* name;
    std::function<void(QWidget& box)> close;
};

void PrintTo(const Opener& opener, std::ostream* out)
{
    *out << opener.name;
}

void PrintTo(const Closer& closer, std::ostream* out)
{
    *out << closer.name;
}

class AboutBox : public EditorWindowTest, public testing::WithParamInterface<std::tuple<Opener, Closer>> {
public:
    void OpenFromHelp() { OpenDropDownItem(2, 0); }

    void OpenFromSystemMenu()
    {
        Press(Qt::Key_Space, Qt::AltModifier);
        auto* systemMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(systemMenu, nullptr);
        // About has to be the last entry, with a separator right above it; an entry added below it
        // fails here.
        QAction* about = systemMenu->actions().constLast();
        EXPECT_EQ(about->text().toStdString(), "&About Parlendo...");
        ASSERT_GE(systemMenu->actions().size(), 2);
        EXPECT_TRUE(systemMenu->actions()[systemMenu->actions().size() - 2]->isSeparator());
        // Qt gives keys and clicks to an open popup first, so the menu goes before the box comes
        // and the closer's input can reach the box.
        systemMenu->hide();
        about->trigger();
    }

private:
    void OpenDropDownItem(int dropDown, int position) { MenuItem(dropDown, position)->trigger(); }
};

TEST_P(AboutBox, ShowsOverTheEditorAndEveryWayOfClosingItEndsIt)
{
    const auto& [opener, closer] = GetParam();
    RunEditor([this, &opener = opener, &closer = closer] {
        for (int opening = 0; opening < 2; ++opening) {
            QString caption;
            QStringList labels;
            WhenModalShows([&](QWidget& box) {
                caption = box.windowTitle();
                for (const QLabel* label : box.findChildren<QLabel*>())
                    labels << label->text();
                EXPECT_NE(box.windowModality(), Qt::NonModal) << "the editor takes input under its About box";
                closer.close(box);
            });
            opener.open(*this);
            EXPECT_EQ(caption.toStdString(), "About Versivo");
            EXPECT_TRUE(labels.contains(QStringLiteral("Versivo Version 1.1")));
            // Activation returns through the event loop, so it is waited for rather than read at
            // once.
            EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_editor.GetSafeHwnd(); }))
                << "the editor does not take input again";
            // An empty result means the editor still runs: the Escape or close meant for the box
            // must not end the window beneath it.
            EXPECT_FALSE(m_editor.EndResult());
        }
        m_editor.GetSafeHwnd()->close();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBox,
    testing::Combine(
        testing::Values(Opener{"Help", [](EditorWindowTest& test) { static_cast<AboutBox&>(test).OpenFromHelp(); }},
                        Opener{"SystemMenu",
                               [](EditorWindowTest& test) { static_cast<AboutBox&>(test).OpenFromSystemMenu(); }}),
        testing::Values(Closer{"Enter", [](QWidget& box) { PressKey(box, Qt::Key_Return); }},
                        Closer{"Escape", [](QWidget& box) { PressKey(box, Qt::Key_Escape); }},
                        Closer{"OkButton",
                               [](QWidget& box) {
                                   auto* ok = box.findChild<QAbstractButton*>();
                                   ASSERT_NE(ok, nullptr);
                                   QTest::mouseClick(ok, Qt::LeftButton);
                               }},
                        Closer{"CloseBox", [](QWidget& box) { box.close(); }})),
    [](const testing::TestParamInfo<std::tuple<Opener, Closer>>& info) {
        // Gives names such as HelpClosedByEscape.
        return std::string(std::get<0>(info.param).name) + "ClosedBy" + std::get<1>(info.param).name;
    });

} // namespace
