/*
 * Drives the editor window with key presses, clicks and menu commands, and checks the fields, the
 * menus and the saved files. A test hands RunEditor a lambda that opens files, acts, compares and
 * closes the window; what the run left behind, such as file bytes and the end result, is checked
 * after it returns. Questions, messages and file dialogs are answered from the script in m_user,
 * so each expectation has to be set before the action that raises it. The parameterized fixtures
 * run one sequence of steps over a table of named rows.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "commandids.h"
#include "editorwindowtest.h"
#include "multilineedit.h"
#include "resources.h"

namespace {

using platform::FileDialogRequest;

// The tests count on ids 1 to 3 in this order: item 1 is shown after opening, and 3 is the last.
// Some compare the saved file with these bytes, so the CR LF line ends and the indentation matter
// too.
const QByteArray kMaster = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                           "<language version=\"1.0\">\r\n"
                           "    <item id=\"1\">One</item>\r\n"
                           "    <item id=\"2\">Two</item>\r\n"
                           "    <item id=\"3\">Three</item>\r\n"
                           "</language>\r\n";

const QString kAskTranslationSave = QStringLiteral("Save changes to translated language file?");
const QString kAskMasterSave = QStringLiteral("Save changes to master language file?");

// Drop-down positions of the items the tests use.
constexpr int kFileMenu = 0;
constexpr int kItemsMenu = 1;
constexpr int kHelpMenu = 2;
// Positions count from 0: the file list in the DropDownStates rows has nine entries, so 8 is its
// last.
constexpr int kExitPosition = 8;
constexpr int kNextItemPosition = 6;

// Test output names a row of the tables below by its name.
template <class Row>
requires requires(const Row& row)
{
    row.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row types. Without it a failing row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class EditorWindow : public EditorWindowTest {
protected:
    // A master open at its first item and a new, empty translation.
    void OpenMasterAndNewTranslation()
    {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        NewTranslationByKey(PathOf(QStringLiteral("translation.lng")));
    }

    // Closes with the title-bar box, declining to save the translation.
    void CloseDroppingTheTranslation()
    {
        // Scripted before the close, because close() is what raises the question.
        m_user.ExpectQuestion(kAskTranslationSave, false);
        m_editor.GetSafeHwnd()->close();
    }

    // A modal window other than the editor would be a command that ran.
    static void FailOnAnyOtherModal(QWidget* editor)
    {
        // The timer fires when an event loop next runs. If a key opens a dialog, that is the
        // dialog's own loop, so the dialog is reported and closed while the key press is still
        // waiting for it. Call this before the press. The editor is modal itself and therefore
        // left out.
        QTimer::singleShot(0, [editor] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != editor) {
                ADD_FAILURE() << "a dialog opened: " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
    }
};

struct ControlRow {
    const char* name;
    int controlId;
};

// The result becomes part of the test's name, so a row's name has to be unique in its table and
// hold only letters, digits and underscores.
std::string RowName(const testing::TestParamInfo<ControlRow>& info)
{
    return info.param.name;
}

// WithParamInterface adds the parameter to a fixture that is already a test. TestWithParam would
// bring in a second testing::Test base.
class EnterInAControl : public EditorWindow, public testing::WithParamInterface<ControlRow> {};

TEST_P(EnterInAControl, RunsNextItemAndPressesOrTypesNothing)
{
    RunEditor([this] {
        OpenMasterAndNewTranslation();
        FocusOn(GetParam().controlId);
        // A pressed button would open a file dialog, which the script fails.
        Press(Qt::Key_Return);
        EXPECT_EQ(Text(IDC_ITEM_ID), QStringLiteral("2"));
        EXPECT_EQ(Text(IDC_TRANSLATED_TEXT), QString());
        // F2 goes back to item 1. Had Enter typed a line break before moving on, item 2 would
        // still look empty, and only item 1 would show it.
        Press(Qt::Key_F2);
        EXPECT_EQ(Text(IDC_TRANSLATED_TEXT), QString()) << "the Enter reached item 1's text";
        CloseDroppingTheTranslation();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EnterInAControl,
                         testing::Values(ControlRow{"MasterPathField", IDC_MASTER_PATH},
                                         ControlRow{"OpenMasterButton", IDC_OPEN_MASTER},
                                         ControlRow{"NewTranslatedButton", IDC_NEW_TRANSLATED},
                                         ControlRow{"ItemIdField", IDC_ITEM_ID},
                                         ControlRow{"MasterTextField", IDC_MASTER_TEXT},
                                         ControlRow{"TranslatedTextField", IDC_TRANSLATED_TEXT}),
                         RowName);

TEST_F(EditorWindow, EnterOnTheLastItemDoesNothingAtAll)
{
    RunEditor([this] {
        OpenMasterAndNewTranslation();
        // Ctrl+F3 goes to the last item, so Return has no next item to move to. The x typed below
        // would be followed by a line break if the key fell through to the field.
        Press(Qt::Key_F3, Qt::ControlModifier);
        FocusOn(IDC_TRANSLATED_TEXT);
        Type(QStringLiteral("x"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Text(IDC_ITEM_ID), QStringLiteral("3"));
        EXPECT_EQ(Text(IDC_TRANSLATED_TEXT), QStringLiteral("x"));
        CloseDroppingTheTranslation();
    });
}

class LineBreakKey : public EditorWindow, public testing::WithParamInterface<Qt::KeyboardModifier> {};

TEST_P(LineBreakKey, TypesCrLfThatReachesTheSavedFile)
{
    RunEditor([this] {
        OpenMasterAndNewTranslation();
        FocusOn(IDC_TRANSLATED_TEXT);
        Type(QStringLiteral("Line1"));
        Press(Qt::Key_Return, GetParam());
        Type(QStringLiteral("Line2"));
        EXPECT_EQ(Text(IDC_ITEM_ID), QStringLiteral("1"));
        // One key press puts two characters, CR and LF, into the field. The file holds them as
        // character references, since an XML parser turns a raw CR LF into a single LF.
        EXPECT_EQ(Text(IDC_TRANSLATED_TEXT), QStringLiteral("Line1\r\nLine2"));
        // Leaving the item stores what was typed; the save then writes it.
        Press(Qt::Key_F3);
        Press(Qt::Key_S, Qt::ControlModifier);
        // No question is scripted here: the save has just written the change, so the close has
        // nothing to ask about.
        m_editor.GetSafeHwnd()->close();
    });
    EXPECT_TRUE(ReadFile(QStringLiteral("translation.lng")).contains("<item id=\"1\">Line1&#x0D;&#x0A;Line2</item>"));
}

INSTANTIATE_TEST_SUITE_P(ShiftAndCtrl, LineBreakKey, testing::Values(Qt::ShiftModifier, Qt::ControlModifier),
                         [](const testing::TestParamInfo<Qt::KeyboardModifier>& info) {
                             // The parameter is a bare Qt value without a name member, so the
                             // names are made here instead of by RowName.
                             return info.param == Qt::ShiftModifier ? std::string("ShiftEnter")
                                                                    : std::string("CtrlEnter");
                         });

// Which items of each drop-down are enabled when it opens; separators are
// listed as false since they take no command.
struct DropDownRow {
    const char* name;
    bool masterOpen;
    std::vector<bool> file;
    std::vector<bool> items;
};

class DropDownStates : public EditorWindow, public testing::WithParamInterface<DropDownRow> {
protected:
    // Reads the states while the menu is open, so they are the ones in force after opening. The
    // result has one entry per action, separators included, which keeps its indexes equal to the
    // menu positions.
    std::vector<bool> EnabledOnOpening(int dropDown)
    {
        QMenu* menu = OpenDropDown(dropDown);
        std::vector<bool> enabled;
        for (QAction* item : menu->actions())
            enabled.push_back(!item->isSeparator() && item->isEnabled());
        CloseDropDown(menu);
        return enabled;
    }
};

TEST_P(DropDownStates, FollowTheRulesWhenTheyOpen)
{
    RunEditor([this] {
        if (GetParam().masterOpen)
            OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        // The focus is settled first because it can decide whether a command is available: the
        // GrayedKey rows expect Ctrl+F to do nothing in the id field and in a path field.
        FocusOn(IDC_MASTER_TEXT);
        EXPECT_EQ(EnabledOnOpening(kFileMenu), GetParam().file);
        EXPECT_EQ(EnabledOnOpening(kItemsMenu), GetParam().items);
        EXPECT_EQ(EnabledOnOpening(kHelpMenu), std::vector<bool>{true});
        m_editor.GetSafeHwnd()->close();
    });
}

// The two rows expect the same file list. Opening the master changes only the items list, where
// for instance position 6, kNextItemPosition, turns from false to true.
INSTANTIATE_TEST_SUITE_P(States, DropDownStates,
                         testing::Values(DropDownRow{"AtStart",
                                                     false,
                                                     {true, false, true, true, false, false, false, false, true},
                                                     {false, false, false, false, false, false, false, false, false,
                                                      false, false, false, false}},
                                         DropDownRow{"MasterOpenAtItsFirstItem",
                                                     true,
                                                     {true, false, true, true, false, false, false, false, true},
                                                     {true, true, false, true, true, false, true, false, false, true,
                                                      false, true, true}}),
                         [](const testing::TestParamInfo<DropDownRow>& info) { return std::string(info.param.name); });

struct GrayedKeyRow {
    const char* name;
    bool openMaster;
    // Makes sense only together with openMaster, since Ctrl+F3 needs items to move through.
    bool goToLast;
    int focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Covers keys whose command is not available in the given state: they must neither move to another
// item nor open a dialog.
class GrayedKey : public EditorWindow, public testing::WithParamInterface<GrayedKeyRow> {};

TEST_P(GrayedKey, DoesNothing)
{
    const GrayedKeyRow& row = GetParam();
    RunEditor([this, &row] {
        if (row.openMaster)
            OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        if (row.goToLast)
            Press(Qt::Key_F3, Qt::ControlModifier);
        FocusOn(row.focus);
        const QString shown = Text(IDC_ITEM_ID);
        // Queued before the key press, because a dialog opened by the key would hold up Press
        // until something closes it.
        FailOnAnyOtherModal(m_editor.GetSafeHwnd());
        Press(row.key, row.modifiers);
        // Lets the queued check run when the key opened nothing. Without the wait it could first
        // fire during the close.
        QTest::qWait(10);
        EXPECT_EQ(Text(IDC_ITEM_ID), shown);
        m_editor.GetSafeHwnd()->close();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GrayedKey,
    testing::Values(
        GrayedKeyRow{"F3OnTheLastItem", true, true, IDC_MASTER_TEXT, Qt::Key_F3, Qt::NoModifier},
        GrayedKeyRow{"PageDownWithoutMaster", false, false, IDC_MASTER_TEXT, Qt::Key_PageDown, Qt::NoModifier},
        GrayedKeyRow{"CtrlFWithoutAnyFile", false, false, IDC_MASTER_TEXT, Qt::Key_F, Qt::ControlModifier},
        GrayedKeyRow{"CtrlFInTheIdField", true, false, IDC_ITEM_ID, Qt::Key_F, Qt::ControlModifier},
        GrayedKeyRow{"CtrlFInAPathField", true, false, IDC_TRANSLATED_PATH, Qt::Key_F, Qt::ControlModifier}),
    [](const testing::TestParamInfo<GrayedKeyRow>& info) { return std::string(info.param.name); });

TEST_F(EditorWindow, EscapeLeavesTheWindowOpen)
{
    RunEditor([this] {
        // Several kinds of control are tried because the focused widget may handle the key itself.
        // The end result is looked at after every press, so a failure names the control.
        for (int control : {IDC_MASTER_PATH, IDC_OPEN_MASTER, IDC_ITEM_ID, IDC_MASTER_TEXT, IDC_TRANSLATED_TEXT}) {
            FocusOn(control);
            Press(Qt::Key_Escape);
            EXPECT_FALSE(m_editor.EndResult()) << "Escape in control " << control;
        }
        m_editor.GetSafeHwnd()->close();
    });
}

// Opens the system menu with Alt+Space and chooses the entry `text`.
void ChooseFromSystemMenu(const QString& text)
{
    // Returns void, as ASSERT_NE requires of the function it is used in. The text has to match the
    // whole label, with its ampersand and the tab before the shortcut.
    EditorWindowTest::Press(Qt::Key_Space, Qt::AltModifier);
    auto* systemMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(systemMenu, nullptr) << "Alt+Space opened no menu";
    for (QAction* entry : systemMenu->actions()) {
        if (entry->text() == text) {
            // The menu is hidden first, so that the command, which may ask a question, does not
            // run under an open popup. The return right after the trigger matters too: the command
            // may close the window, so the list of entries is not walked any further.
            systemMenu->hide();
            entry->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no system menu entry " << text.toStdString();
}

struct ClosePathRow {
    const char* name;
    // Takes the base fixture because ClosePath is declared only after this row type. The lambdas
    // cast back to ClosePath, which holds as long as the rows are run by ClosePath tests alone.
    std::function<void(EditorWindow&)> close;
};

// Public wrappers for the lambdas of the table, which stand outside the class and cannot use its
// protected members.
class ClosePath : public EditorWindow, public testing::WithParamInterface<ClosePathRow> {
public:
    QAction* FileExit() { return MenuItem(kFileMenu, kExitPosition); }
    QWidget* Window() { return m_editor.GetSafeHwnd(); }
};

TEST_P(ClosePath, RunsTheCloseSequence)
{
    RunEditor([this] {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        // F8 changes the master, so that closing has something to ask about.
        Press(Qt::Key_F8);
        m_user.ExpectQuestion(kAskMasterSave, false);
        GetParam().close(*this);
    });
    EXPECT_EQ(m_editor.EndResult(), static_cast<int>(platform::IDCANCEL));
    // Shows that the question really came. A way of closing that skipped it would also leave the
    // file unchanged and pass the last check.
    EXPECT_TRUE(m_user.AllAnswered());
    EXPECT_EQ(ReadFile(QStringLiteral("master.lng")), kMaster) << "No must drop the change";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, ClosePath,
    testing::Values(
        ClosePathRow{"TitleBarBox", [](EditorWindow& test) { static_cast<ClosePath&>(test).Window()->close(); }},
        ClosePathRow{"AltF4", [](EditorWindow&) { EditorWindowTest::Press(Qt::Key_F4, Qt::AltModifier); }},
        ClosePathRow{"SystemMenuClose", [](EditorWindow&) { ChooseFromSystemMenu(QStringLiteral("&Close\tAlt+F4")); }},
        ClosePathRow{"FileExit", [](EditorWindow& test) { static_cast<ClosePath&>(test).FileExit()->trigger(); }}),
    [](const testing::TestParamInfo<ClosePathRow>& info) { return std::string(info.param.name); });

// The application object answers help with nothing to show.
class HelpRecordingApp : public CParlendoApp {
public:
    void OnHelpRequest() { ++m_helpRequests; }
    static const platform::HandlerMap& ClassHandlerMap()
    {
        // Chained to the map of CParlendoApp, with ID_HELP directed to the counting handler. The
        // map is static, so it is built on the first call and shared afterwards.
        static const platform::HandlerMap map = platform::HandlerMap(&CParlendoApp::ClassHandlerMap())
                                                    .Command(platform::ID_HELP, &HelpRecordingApp::OnHelpRequest);
        return map;
    }
    // Virtual, so a lookup through the base class starts with this class's map and finds the
    // counting handler.
    const platform::HandlerMap& GetHandlerMap() const override { return ClassHandlerMap(); }
    int m_helpRequests = 0;
};

TEST_F(EditorWindow, F1ReachesTheApplicationsHelpAndChangesNothing)
{
    // The window is not handed this object; creating it is enough for the help command to arrive
    // here. It has to outlive RunEditor, whose lambda reads the counter.
    HelpRecordingApp app;
    RunEditor([this, &app] {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        FocusOn(IDC_MASTER_TEXT);
        FailOnAnyOtherModal(m_editor.GetSafeHwnd());
        Press(Qt::Key_F1);
        QTest::qWait(10);
        EXPECT_EQ(app.m_helpRequests, 1);
        EXPECT_EQ(Text(IDC_ITEM_ID), QStringLiteral("1"));
        m_editor.GetSafeHwnd()->close();
    });
}

TEST_F(EditorWindow, MissingKeyTableIsReportedAndEnterThenTypesALineBreak)
{
    // Removed before RunEditor, so that the window starts without its keys. The message this
    // causes is scripted before the start as well.
    platform::Resources::AcceleratorTables().Remove(IDR_ACCELERATOR);
    m_user.ExpectMessage(QStringLiteral("The accelerator table was not loaded"), platform::MessageButtons::Ok,
                         platform::MessageIcon::None, static_cast<int>(platform::IDOK));
    RunEditor([this] {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Save, PathOf(QStringLiteral("translation.lng")));
        // The translation is made with the button, since the key that NewTranslationByKey presses
        // would do nothing without the table.
        Click(IDC_NEW_TRANSLATED);
        FocusOn(IDC_TRANSLATED_TEXT);
        Type(QStringLiteral("a"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Text(IDC_ITEM_ID), QStringLiteral("1"));
        EXPECT_EQ(Text(IDC_TRANSLATED_TEXT), QStringLiteral("a\r\n"));
        MenuItem(kItemsMenu, kNextItemPosition)->trigger();
        EXPECT_EQ(Text(IDC_ITEM_ID), QStringLiteral("2")) << "the menus work without keys";
        CloseDroppingTheTranslation();
    });
}

TEST_F(EditorWindow, TypingMarksTheTranslationChangedSoSavingAtOnceKeepsIt)
{
    RunEditor([this] {
        OpenMasterAndNewTranslation();
        FocusOn(IDC_TRANSLATED_TEXT);
        Type(QStringLiteral("Eins"));
        // Saves while the item is still shown, with no move to another item that would store the
        // text first. The exclamation mark then makes a new change, so the close asks again, and
        // Yes has to write both parts: "Eins!".
        Press(Qt::Key_S, Qt::ControlModifier);
        Type(QStringLiteral("!"));
        m_user.ExpectQuestion(kAskTranslationSave, true);
        m_editor.GetSafeHwnd()->close();
    });
    EXPECT_TRUE(ReadFile(QStringLiteral("translation.lng")).contains("<item id=\"1\">Eins!</item>"));
}

// Text typed with the keys is a change: the close asks, and the answer
// decides whether the text is written.
class TypedThenClosed : public EditorWindow, public testing::WithParamInterface<bool> {};

TEST_P(TypedThenClosed, AsksToSaveTheTranslation)
{
    const bool yes = GetParam();
    RunEditor([this, yes] {
        OpenMasterAndNewTranslation();
        FocusOn(IDC_TRANSLATED_TEXT);
        Type(QStringLiteral("Eins"));
        m_user.ExpectQuestion(kAskTranslationSave, yes);
        Press(Qt::Key_F4, Qt::AltModifier);
    });
    EXPECT_EQ(m_editor.EndResult(), static_cast<int>(platform::IDCANCEL));
    // One comparison serves both answers: after Yes the item has to be in the file, after No it
    // must not be.
    EXPECT_EQ(ReadFile(QStringLiteral("translation.lng")).contains("<item id=\"1\">Eins</item>"), yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, TypedThenClosed, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

// The New item dialog's own key table makes Return OK wherever the focus
// is; without it, Return in the text is a line break and OK needs its button.
struct NewItemKeysRow {
    const char* name;
    bool tableLoaded;
    // Pressed in order once the id 4, Tab and the text Fo have been typed. The last key has to end
    // the dialog, or the key press that opened it does not return.
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keysAfterText;
    const char* writtenText;
};

class NewItemKeys : public EditorWindow, public testing::WithParamInterface<NewItemKeysRow> {};

TEST_P(NewItemKeys, EndTheDialogAsItsTableSays)
{
    const NewItemKeysRow& row = GetParam();
    if (!row.tableLoaded)
        platform::Resources::AcceleratorTables().Remove(IDR_NEWITEM_ACCELERATOR);
    RunEditor([this, &row] {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        // This second table is asked for when the dialog opens, not when the editor starts, so its
        // message is scripted after the master is open and before F7.
        if (!row.tableLoaded)
            m_user.ExpectMessage(QStringLiteral("The accelerator table was not loaded"), platform::MessageButtons::Ok,
                                 platform::MessageIcon::None, static_cast<int>(platform::IDOK));
        int opened = 0;
        // Registered before F7, because that key press returns only after the dialog has ended.
        // For the same reason the lambda may capture local variables by reference.
        WhenModalShows([&](QWidget& dialog) {
            ++opened;
            EXPECT_EQ(dialog.windowTitle().toStdString(), "New item to master file");
            Type(QStringLiteral("4"));
            Press(Qt::Key_Tab);
            Type(QStringLiteral("Fo"));
            for (const auto& [key, modifiers] : row.keysAfterText)
                Press(key, modifiers);
        });
        Press(Qt::Key_F7);
        // The checks inside the lambda run only if a dialog appeared. This count fails the test
        // when none did, or when it was shown twice.
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), m_editor.GetSafeHwnd()) << "the dialog is open again";
        // Ctrl+Shift+S saves the master, where Ctrl+S saves the translation. The close after it
        // needs no scripted question.
        Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        m_editor.GetSafeHwnd()->close();
    });
    EXPECT_TRUE(ReadFile(QStringLiteral("master.lng")).contains(row.writtenText));
}

// From the text, one Tab reaches OK and a second one Cancel. With the table, Shift+Return, U and
// Return give Fo, CR LF, u and then OK. Without it, the first Return types CR LF, Tab moves to OK
// and the second Return presses that button, so the line break is part of the saved item.
INSTANTIATE_TEST_SUITE_P(
    Tables, NewItemKeys,
    testing::Values(
        NewItemKeysRow{"ReturnInTheTextIsOK", true, {{Qt::Key_Return, Qt::NoModifier}}, "<item id=\"4\">Fo</item>"},
        NewItemKeysRow{
            "ShiftReturnBreaksTheLine",
            true,
            {{Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_U, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
            "<item id=\"4\">Fo&#x0D;&#x0A;u</item>"},
        NewItemKeysRow{"ReturnOnCancelIsOK",
                       true,
                       {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
                       "<item id=\"4\">Fo</item>"},
        NewItemKeysRow{
            "WithoutItsTableReturnInTheTextBreaksTheLine",
            false,
            {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
            "<item id=\"4\">Fo&#x0D;&#x0A;</item>"}),
    [](const testing::TestParamInfo<NewItemKeysRow>& info) { return std::string(info.param.name); });

TEST_F(EditorWindow, TranslatingThreeItemsWritesTheExactFile)
{
    RunEditor([this] {
        OpenMasterAndNewTranslation();
        FocusOn(IDC_TRANSLATED_TEXT);
        Type(QStringLiteral("Eins"));
        // Return and F3 both go to the next item and leave the focus in the translated field, so
        // typing carries on without another FocusOn.
        Press(Qt::Key_Return);
        Type(QStringLiteral("Zwei"));
        Press(Qt::Key_F3);
        // Covers both ways a character is written: the ampersand is escaped as &amp;, while the
        // letter after it goes out as its two UTF-8 bytes.
        Type(QString::fromUtf8("Drei & \xC3\xBC"));
        Press(Qt::Key_S, Qt::ControlModifier);
        m_editor.GetSafeHwnd()->close();
    });
    EXPECT_EQ(ReadFile(QStringLiteral("translation.lng")),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                         "<language version=\"1.0\">\r\n"
                         "    <item id=\"1\">Eins</item>\r\n"
                         "    <item id=\"2\">Zwei</item>\r\n"
                         "    <item id=\"3\">Drei &amp; \xC3\xBC</item>\r\n"
                         "</language>\r\n"));
    EXPECT_EQ(ReadFile(QStringLiteral("master.lng")), kMaster);
}

// An item that is one long word with line breaks: both fields lay it out
// as a long text, and what is typed at its end is saved with every other
// byte as it was.
TEST_F(EditorWindow, ALongItemEditsAndSavesByteForByte)
{
    // Three words of 30,000 letters and three line breaks of two characters make an item of 90,006
    // characters. In the file each line break is a pair of character references.
    const QByteArray word(30000, 'w');
    const QByteArray longText = word + "&#x0D;&#x0A;" + word + "&#x0D;&#x0A;&#x0D;&#x0A;" + word;
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n"
                            "    <item id=\"1\">One</item>\r\n    <item id=\"2\">";
    const QByteArray tail = "</item>\r\n</language>\r\n";
    // The same bytes serve as master and translation, so both fields show the long text when item
    // 2 is reached.
    const QByteArray pair = head + longText + tail;
    RunEditor([&] {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), pair));
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, WriteFile(QStringLiteral("translation.lng"), pair));
        Press(Qt::Key_O, Qt::ControlModifier);
        FocusOn(IDC_TRANSLATED_TEXT);
        Press(Qt::Key_F3);
        ASSERT_EQ(Text(IDC_ITEM_ID), QStringLiteral("2"));
        // The cast gives null if the control is some other kind of widget, which the assertion
        // below catches before the pointers are used.
        const auto* master = qobject_cast<platform::MultiLineEdit*>(m_editor.ControlField(IDC_MASTER_TEXT).Widget());
        const auto* translated =
            qobject_cast<platform::MultiLineEdit*>(m_editor.ControlField(IDC_TRANSLATED_TEXT).Widget());
        ASSERT_TRUE(master && translated);
        EXPECT_TRUE(master->HasLongTextLayout());
        EXPECT_TRUE(translated->HasLongTextLayout());
        // Ctrl+End moves to the end of the whole text, not of the line, so the exclamation mark
        // lands right before the closing tag, where the expected file has it.
        Press(Qt::Key_End, Qt::ControlModifier);
        Type(QStringLiteral("!"));
        Press(Qt::Key_S, Qt::ControlModifier);
        m_editor.GetSafeHwnd()->close();
    });
    EXPECT_EQ(ReadFile(QStringLiteral("translation.lng")), head + longText + "!" + tail);
    EXPECT_EQ(ReadFile(QStringLiteral("master.lng")), pair);
}

struct LongItemRow {
    const char* name;
    int length;
};

class LongFirstItem : public EditorWindow, public testing::WithParamInterface<LongItemRow> {};

// Opening and showing change nothing, however long the item shown: the
// translated field, read-only until a translation is open, is made editable
// with a long text in it, and closing at once asks no question.
TEST_P(LongFirstItem, OpensUnchanged)
{
    const QByteArray pair = "<language version=\"1.0\">\r\n    <item id=\"1\">" + QByteArray(GetParam().length, 'w')
                            + "</item>\r\n    <item id=\"2\">Two</item>\r\n</language>\r\n";
    RunEditor([&] {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), pair));
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, WriteFile(QStringLiteral("translation.lng"), pair));
        Press(Qt::Key_O, Qt::ControlModifier);
        // Each w is one character, so the field's text has to be exactly as long as the row says.
        // A shorter one would mean that the long text was cut.
        ASSERT_EQ(Text(IDC_TRANSLATED_TEXT).size(), GetParam().length);
        m_editor.GetSafeHwnd()->close();
    });
    // Shows that the file dialog was really asked for. No save question is scripted, as closing an
    // unchanged pair must not raise one.
    EXPECT_TRUE(m_user.AllAnswered());
    EXPECT_EQ(ReadFile(QStringLiteral("translation.lng")), pair);
}

// The first two lengths differ by a single character, so a limit between them is met from both
// sides. The third lies far beyond it.
INSTANTIATE_TEST_SUITE_P(Lengths, LongFirstItem,
                         testing::Values(LongItemRow{"AtTheLongTextLength", 10000},
                                         LongItemRow{"JustLonger", 10001}, LongItemRow{"ThreeTimesLonger", 30000}),
                         [](const testing::TestParamInfo<LongItemRow>& info) { return std::string(info.param.name); });

} // namespace
