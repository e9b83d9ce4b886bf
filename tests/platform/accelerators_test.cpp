/*
 * Checks how a key press becomes a command: TranslateAccelerator looks the key up in a table and
 * sends the matching command to a window. KeyTarget plays that window, recording the commands and
 * drop-down announcements that reach it and enabling or disabling commands through one flag. The
 * first suites press keys with no menu set; the later ones attach a small menu or the editor's
 * own, where the drop-down holding the command is announced and a grayed item holds the command
 * back. The result tells whether the key matched, not whether a command was sent.
 */
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QKeySequence>

#include "accelerators.h"
#include "cmdui.h"
#include "menu.h"
#include "resource.h"
#include "wnd.h"

namespace {

// A window that takes every command and records what reaches it.
class KeyTarget : public platform::CWnd {
public:
    static const platform::HandlerMap& ClassHandlerMap()
    {
        // Built once, at the first call, and handed out by reference, so it has to be static. The
        // ranges start at 1, which leaves 0 outside as no command.
        static const platform::HandlerMap map = platform::HandlerMap(&CWnd::ClassHandlerMap())
                                                    .CommandRange(1, 0xFFFF, &KeyTarget::OnAnyCommand)
                                                    .UpdateRange(1, 0xFFFF, &KeyTarget::OnUpdateAny);
        return map;
    }

    void OnInitMenuPopup(platform::Menu* popup, int index, bool isSystemMenu) override
    {
        // Recorded in order of arrival, so a test can tell both which drop-down was announced and
        // how often.
        m_announced.push_back({popup, index});
        EXPECT_FALSE(isSystemMenu);
    }

    struct Announcement {
        // Not owned: it points into the menu that was handed to SetMenu, and is only compared, not
        // followed.
        platform::Menu* menu;
        int index;
    };
    std::vector<unsigned> m_commands;
    std::vector<Announcement> m_announced;
    // Read by OnUpdateAny at each update request. Setting it to false disables every command,
    // whatever the menu items show.
    bool m_rulesHold = true;

protected:
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }

private:
    void OnAnyCommand(unsigned id) { m_commands.push_back(id); }
    void OnUpdateAny(platform::CCmdUI* state) { state->Enable(m_rulesHold); }
};

struct KeyRow {
    // Also becomes the name of the generated case, so it must be unique within its table and made
    // of letters and digits.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The command the key must send. The rows of the miss table put 0 here, and their test does
    // not read it.
    unsigned command;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeyRow. Without it
// a failing case would print the row as raw bytes.
void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class EditorKeyTable : public testing::TestWithParam<KeyRow> {};

TEST_P(EditorKeyTable, KeySendsItsCommand)
{
    KeyTarget target;
    const KeyRow& row = GetParam();
    EXPECT_TRUE(platform::TranslateAccelerator(target, platform::LoadAccelerators(IDR_ACCELERATOR),
                                               {row.key, row.modifiers, nullptr}));
    // Comparing the whole list also catches a command that is sent twice.
    EXPECT_EQ(target.m_commands, std::vector<unsigned>{row.command});
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Three keys share ID_ITEMS_NEXTITEM: F3, Return and the keypad's Enter. Qt reports the last as a
// key of its own with KeypadModifier set, so that modifier must not keep the entry from matching.
INSTANTIATE_TEST_SUITE_P(
    Table131, EditorKeyTable,
    testing::Values(KeyRow{"CtrlShiftO", Qt::Key_O, kCtrlShift, ID_FILE_OPENMASTER},
                    KeyRow{"CtrlO", Qt::Key_O, kCtrl, ID_FILE_OPENTRANSLATED},
                    KeyRow{"CtrlShiftS", Qt::Key_S, kCtrlShift, ID_FILE_SAVEMASTER},
                    KeyRow{"CtrlS", Qt::Key_S, kCtrl, ID_FILE_SAVETRANSLATED},
                    KeyRow{"F8", Qt::Key_F8, Qt::NoModifier, ID_ITEMS_DELETEITEM},
                    KeyRow{"CtrlF", Qt::Key_F, kCtrl, ID_ITEMS_FINDITEM},
                    KeyRow{"CtrlF2", Qt::Key_F2, kCtrl, ID_ITEMS_FIRSTITEM},
                    KeyRow{"CtrlG", Qt::Key_G, kCtrl, ID_ITEMS_GOTOITEM},
                    KeyRow{"CtrlF3", Qt::Key_F3, kCtrl, ID_ITEMS_LASTITEM},
                    KeyRow{"F7", Qt::Key_F7, Qt::NoModifier, ID_ITEMS_NEWITEM},
                    KeyRow{"F3", Qt::Key_F3, Qt::NoModifier, ID_ITEMS_NEXTITEM},
                    KeyRow{"Enter", Qt::Key_Return, Qt::NoModifier, ID_ITEMS_NEXTITEM},
                    KeyRow{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, ID_ITEMS_NEXTITEM},
                    KeyRow{"PageDown", Qt::Key_PageDown, Qt::NoModifier, ID_ITEMS_NEXTUNTRANSLATED},
                    KeyRow{"F2", Qt::Key_F2, Qt::NoModifier, ID_ITEMS_PREVIOUSITEM},
                    KeyRow{"PageUp", Qt::Key_PageUp, Qt::NoModifier, ID_ITEMS_PREVIOUSUNTRANSLATED},
                    KeyRow{"CtrlN", Qt::Key_N, kCtrl, ID_FILE_NEWTRANSLATED}),
    [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

class EditorKeyTableMiss : public testing::TestWithParam<KeyRow> {};

TEST_P(EditorKeyTableMiss, KeyMatchesNothing)
{
    KeyTarget target;
    const KeyRow& row = GetParam();
    EXPECT_FALSE(platform::TranslateAccelerator(target, platform::LoadAccelerators(IDR_ACCELERATOR),
                                                {row.key, row.modifiers, nullptr}));
    // A miss must have no side effect: the result is false and nothing has reached the window.
    EXPECT_TRUE(target.m_commands.empty());
}

// Only exactly the entry's modifiers match; Shift+Enter is left to the field.
INSTANTIATE_TEST_SUITE_P(Table131, EditorKeyTableMiss,
                         testing::Values(KeyRow{"ShiftEnter", Qt::Key_Return, Qt::ShiftModifier, 0},
                                         KeyRow{"CtrlEnter", Qt::Key_Return, kCtrl, 0},
                                         KeyRow{"CtrlAltO", Qt::Key_O, kCtrl | Qt::AltModifier, 0},
                                         KeyRow{"PlainO", Qt::Key_O, Qt::NoModifier, 0},
                                         KeyRow{"ShiftF3", Qt::Key_F3, Qt::ShiftModifier, 0},
                                         KeyRow{"AltF4", Qt::Key_F4, Qt::AltModifier, 0},
                                         KeyRow{"Escape", Qt::Key_Escape, Qt::NoModifier, 0}),
                         [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

// A window whose menu holds F3's command in its second drop-down.
class MenuKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto menu = std::make_unique<platform::Menu>();
        auto file = std::make_unique<platform::Menu>();
        file->AppendItem(ID_FILE_EXIT, QStringLiteral("E&xit"));
        auto items = std::make_unique<platform::Menu>();
        items->AppendItem(ID_ITEMS_NEWITEM, QStringLiteral("&New item"));
        items->AppendItem(ID_ITEMS_NEXTITEM, QStringLiteral("Ne&xt item\tF3"));
        // Taken before the move below, which leaves the local pointer empty.
        m_items = items.get();
        menu->AppendSubMenu(QStringLiteral("&File"), std::move(file));
        menu->AppendSubMenu(QStringLiteral("&Items"), std::move(items));
        m_target.SetMenu(std::move(menu));
    }

    // Sends the key without modifiers through the same table as the editor's, so only keys that
    // stand alone there, such as F2 and F3, match.
    bool Press(Qt::Key key)
    {
        return platform::TranslateAccelerator(m_target, platform::LoadAccelerators(IDR_ACCELERATOR),
                                              {key, Qt::NoModifier, nullptr});
    }

    KeyTarget m_target;
    // Points into the menu that m_target was given, so a test can change an item after SetUp has
    // handed the menu over.
    platform::Menu* m_items = nullptr;
};

TEST_F(MenuKeyTest, DropDownHoldingTheCommandIsAnnouncedFirst)
{
    EXPECT_TRUE(Press(Qt::Key_F3));
    ASSERT_EQ(m_target.m_announced.size(), 1u);
    EXPECT_EQ(m_target.m_announced[0].menu, m_items);
    // Positions count from 0: File is 0 and Items is 1.
    EXPECT_EQ(m_target.m_announced[0].index, 1);
    EXPECT_EQ(m_target.m_commands, std::vector<unsigned>{ID_ITEMS_NEXTITEM});
}

TEST_F(MenuKeyTest, GrayedItemSendsNothingButTheKeyStillMatched)
{
    // The 1 is a position in the drop-down, not a command: "New item" is 0 and "Next item", the
    // one with F3, is 1.
    m_items->EnableMenuItem(1, false);
    EXPECT_TRUE(Press(Qt::Key_F3));
    EXPECT_EQ(m_target.m_announced.size(), 1u);
    // m_rulesHold is still true here, so it is the item's gray state that stops the command.
    EXPECT_TRUE(m_target.m_commands.empty());
}

TEST_F(MenuKeyTest, CommandOutsideTheMenuIsSentWithoutAnnouncement)
{
    // F2 is in the key table, but SetUp put no item with its command in the menu, so there is no
    // drop-down to announce.
    EXPECT_TRUE(Press(Qt::Key_F2));
    EXPECT_TRUE(m_target.m_announced.empty());
    EXPECT_EQ(m_target.m_commands, std::vector<unsigned>{ID_ITEMS_PREVIOUSITEM});
}

TEST_F(MenuKeyTest, CommandWhoseRuleFailsIsDroppedByTheRecheck)
{
    // F2's command has no item here that could be gray, so only the window's own update handler
    // can stop it.
    m_target.m_rulesHold = false;
    EXPECT_TRUE(Press(Qt::Key_F2));
    EXPECT_TRUE(m_target.m_commands.empty());
}

// The key an item's text shows after its tab, read as Qt reads key names;
// the menu writes Page Down the short way.
QKeyCombination ShownKey(const QString& itemText)
{
    // Takes everything after the first tab: "Ne&xt item\tF3" gives "F3", which becomes Key_F3
    // without modifiers. A text without a tab gives an empty string.
    QString keyText = itemText.section(QLatin1Char('\t'), 1);
    keyText.replace(QStringLiteral("PgDn"), QStringLiteral("PgDown"));
    // Portable text has the same key names on every platform and in every language, so the result
    // does not depend on where the test runs.
    const QKeySequence sequence = QKeySequence::fromString(keyText, QKeySequence::PortableText);
    // An empty sequence has no first element to read, so a default combination is returned in its
    // place.
    return sequence.isEmpty() ? QKeyCombination() : sequence[0];
}

// The editor's menu, and the key each of its items shows.
class EditorMenuKeys : public testing::Test {
protected:
    void SetUp() override
    {
        auto menu = platform::LoadMenu(IDR_MENU);
        // A fatal failure in SetUp also keeps the test body from running, so the tests may use
        // m_menu without checking it.
        ASSERT_NE(menu, nullptr);
        // Kept before the move, as m_target takes over the menu on the next line.
        m_menu = menu.get();
        m_target.SetMenu(std::move(menu));
    }

    KeyTarget m_target;
    platform::Menu* m_menu = nullptr;
};

// Alt+F4 is the window's own close key (DialogKeysTest), no key table's.
TEST_F(EditorMenuKeys, EachKeyAnItemShowsAnnouncesItsDropDownAndSendsItsCommand)
{
    int keysShown = 0;
    for (int dropDown = 0; dropDown < m_menu->GetMenuItemCount(); ++dropDown) {
        const platform::Menu* items = m_menu->GetSubMenu(dropDown);
        ASSERT_NE(items, nullptr) << "drop-down " << dropDown;
        for (int position = 0; position < items->GetMenuItemCount(); ++position) {
            const QString text = items->ItemText(position);
            // Items that show no key have nothing to press.
            if (!text.contains(QLatin1Char('\t')) || text.endsWith(QStringLiteral("\tAlt+F4")))
                continue;
            SCOPED_TRACE(text.toStdString());
            ++keysShown;
            // One window serves all items, so the records of the item before must go, or the exact
            // comparisons below would fail from the second key on.
            m_target.m_commands.clear();
            m_target.m_announced.clear();
            const QKeyCombination key = ShownKey(text);
            EXPECT_TRUE(platform::TranslateAccelerator(m_target, platform::LoadAccelerators(IDR_ACCELERATOR),
                                                       {key.key(), key.keyboardModifiers(), nullptr}));
            EXPECT_EQ(m_target.m_commands, std::vector<unsigned>{items->GetMenuItemID(position)});
            // Fatal, because the next line reads the first entry. It ends the whole walk, not just
            // this item.
            ASSERT_EQ(m_target.m_announced.size(), 1u);
            EXPECT_EQ(m_target.m_announced[0].index, dropDown);
        }
    }
    // Keeps the test from passing without having pressed a key, for instance if the item texts no
    // longer held tabs.
    EXPECT_GT(keysShown, 0);
}

// Whatever a key does, a user finds its command in the menu too.
TEST_F(EditorMenuKeys, EveryCommandOfTheKeyTableIsAnItem)
{
    const platform::AcceleratorTable* table = platform::LoadAccelerators(IDR_ACCELERATOR);
    ASSERT_NE(table, nullptr);
    for (const res::AcceleratorEntry& entry : table->entries) {
        // Looks for the command in each drop-down until one has it. FindItem's answer is a
        // position, so 0 is a hit and only a negative value means absent.
        bool found = false;
        for (int dropDown = 0; dropDown < m_menu->GetMenuItemCount(); ++dropDown)
            found = found || m_menu->GetSubMenu(dropDown)->FindItem(entry.command) >= 0;
        // Not fatal, so one run names each command that has no item.
        EXPECT_TRUE(found) << "command " << entry.command;
    }
}

// The key is one that the editor's table does hold, so the missing table alone accounts for the
// miss.
TEST(TranslateAccelerator, NoTableMatchesNothing)
{
    KeyTarget target;
    EXPECT_FALSE(platform::TranslateAccelerator(target, nullptr, {Qt::Key_F3, Qt::NoModifier, nullptr}));
    EXPECT_TRUE(target.m_commands.empty());
}

} // namespace
