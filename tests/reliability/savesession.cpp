#include "savesession.h"

#include <cstdlib>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editordriver.h"
#include "resource.h"
#include "textconversion.h"
#include "wholefile.h"

namespace {

// ChildVariables writes both variables and FromEnvironment reads them; a process lacking either
// one is not treated as a child.
constexpr const char* kFolderVariable = "PARLENDO_SAVE_SESSION_FOLDER";
constexpr const char* kExpectVariable = "PARLENDO_SAVE_SESSION_EXPECT";
// The filter in ChildArguments and the registration in RegisterIfChild must agree on these names,
// or the child would select no test.
constexpr const char* kSuite = "SaveSession";
constexpr const char* kTest = "InAChildProcess";

using Flags = EditorUnderTest::Flags;

class SessionTest : public testing::Test {
public:
    explicit SessionTest(SaveSession session) : m_session(std::move(session)) {}
    void TestBody() override { m_session.Run(); }

private:
    SaveSession m_session;
};

// Call this before each command that saves: a refused save asks again on the next attempt, so each
// attempt needs its own answer.
void ExpectOverwriteQuestion(ScriptedUserInterface& user, SaveSession::Meanwhile meanwhile)
{
    if (meanwhile == SaveSession::Meanwhile::FileChanges)
        user.ExpectQuestion("The file was changed by another program. Overwrite it?", true);
}

void SaveAndClose(EditorWithDocuments& editor, EditorDriver& driver, ScriptedUserInterface& user,
                  SaveSession::Meanwhile meanwhile)
{
    ExpectOverwriteQuestion(user, meanwhile);
    driver.Run(ID_FILE_SAVETRANSLATED);
    // The last flag marks the translation as unsaved: 0 here, 1 after a refused save.
    EXPECT_EQ(editor.FlagState(), (Flags{1, 1, 0, 0}));
    driver.Run(ID_FILE_EXIT);
    EXPECT_TRUE(editor.EndResult()) << "with nothing left to save the window closes";
}

// The save is reported, the work stays unsaved, and the close sequence
// offers to save it again and keeps the window open when that fails too.
void FailToSaveAndStayOpen(EditorWithDocuments& editor, EditorDriver& driver, ScriptedUserInterface& user,
                           SaveSession::Meanwhile meanwhile, int editedId)
{
    ExpectOverwriteQuestion(user, meanwhile);
    user.ExpectWarning("Failed to save file!");
    driver.Run(ID_FILE_SAVETRANSLATED);
    EXPECT_EQ(editor.FlagState(), (Flags{1, 1, 0, 1}));
    EXPECT_TRUE(driver.IsEnabled(ID_FILE_SAVETRANSLATED));
    EXPECT_EQ(editor.Translation().ItemText(editedId), ToUtf8(SaveSession::TypedText()))
        << "the work must still be there";

    // Answering Yes makes the close try the save again, so the overwrite question and the warning
    // are expected a second time.
    user.ExpectQuestion("Save changes to translated language file?", true);
    ExpectOverwriteQuestion(user, meanwhile);
    user.ExpectWarning("Failed to save file!");
    driver.Run(ID_FILE_EXIT);
    EXPECT_FALSE(editor.EndResult()) << "a save that failed while closing must keep the window open";
}

// The file holds the work but the system could not confirm it on disk: that
// is said, the work stays unsaved, and saving it again while closing asks
// nothing about another program's change, since there was none.
void SaveUnconfirmedAndAgainWhileClosing(EditorWithDocuments& editor, EditorDriver& driver, ScriptedUserInterface& user)
{
    user.ExpectWarning("The file was written but could not be confirmed on disk!",
                       QStringLiteral("Cannot write the folder to disk"));
    driver.Run(ID_FILE_SAVETRANSLATED);
    EXPECT_EQ(editor.FlagState(), (Flags{1, 1, 0, 1}));
    user.ExpectQuestion("Save changes to translated language file?", true);
    driver.Run(ID_FILE_EXIT);
    EXPECT_TRUE(editor.EndResult());
}

const char* ExpectName(SaveSession::Expect expect)
{
    switch (expect) {
    case SaveSession::Expect::Saved:
        return "saved";
    case SaveSession::Expect::Unconfirmed:
        return "unconfirmed";
    case SaveSession::Expect::Refused:
        return "refused";
    }
    return "";
}

} // namespace

void SaveSession::Run(const std::function<void()>& beforeSave) const
{
    ScriptedUserInterface user(QStringLiteral("reliability_tests"));
    EditorWithDocuments editor;
    EditorDriver driver(editor, user);
    driver.OpenMaster(QDir(m_folder).filePath(kMasterName));
    driver.OpenTranslation(QDir(m_folder).filePath(kTranslationName));
    ASSERT_EQ(editor.FlagState(), (Flags{1, 1, 0, 0}));
    const int editedId = editor.CurrentItemId();
    driver.Type(TypedText());
    // Stepping on stores the text; only then is there something to save.
    driver.Run(ID_ITEMS_NEXTITEM);
    if (beforeSave)
        beforeSave();

    switch (m_expect) {
    case Expect::Saved:
        SaveAndClose(editor, driver, user, m_meanwhile);
        break;
    case Expect::Unconfirmed:
        SaveUnconfirmedAndAgainWhileClosing(editor, driver, user);
        break;
    case Expect::Refused:
        FailToSaveAndStayOpen(editor, driver, user, m_meanwhile, editedId);
        break;
    }
}

std::vector<std::string> SaveSession::ChildArguments()
{
    return {std::string("--gtest_filter=") + kSuite + "." + kTest};
}

std::map<std::string, std::string> SaveSession::ChildVariables() const
{
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    // Some children run under ptrace, where LeakSanitizer cannot work; the
    // soak looks for leaks in the parent.
    return {{kFolderVariable, m_folder.toStdString()},
            {kExpectVariable, ExpectName(m_expect)},
            {"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0"}};
}

void SaveSession::RegisterIfChild()
{
    const std::optional<SaveSession> session = FromEnvironment();
    if (!session)
        return;
    // The lambda holds its own copy of the session because GoogleTest calls it only when the tests
    // run, after this function has returned.
    testing::RegisterTest(kSuite, kTest, nullptr, nullptr, __FILE__, __LINE__,
                          [session]() -> testing::Test* { return new SessionTest(*session); });
}

std::optional<SaveSession> SaveSession::FromEnvironment()
{
    const char* folder = std::getenv(kFolderVariable);
    const char* expect = std::getenv(kExpectVariable);
    if (!folder || !expect)
        return std::nullopt;
    for (const Expect candidate : {Expect::Saved, Expect::Unconfirmed, Expect::Refused})
        if (std::string(expect) == ExpectName(candidate))
            return SaveSession(QString::fromLocal8Bit(folder), candidate);
    return std::nullopt;
}

// Mixes non-ASCII letters, characters that XML must escape and a line break, so the save has to
// encode all three.
QString SaveSession::TypedText()
{
    return QStringLiteral("Neu übersetzt & <geprüft>\r\nzweite Zeile");
}

std::string SaveSession::SavedTranslation(const std::string& translation, int shownId)
{
    // What the session's save does to the document: the typed text stored
    // under the item shown, then the items sorted and written.
    QTemporaryDir folder;
    const QString path = folder.filePath(kTranslationName);
    WriteBytes(path, translation);
    XMLLanguages document;
    EXPECT_TRUE(document.Open(path.toStdString()));
    document.PutItem(shownId, ToUtf8(TypedText()));
    document.SortById();
    EXPECT_TRUE(document.Save());
    return ReadBytes(path);
}
