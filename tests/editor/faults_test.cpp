/*
 * Runs the editor against files it cannot save, load or create, and checks that no work is lost.
 * Each test first opens a master and a translation from a folder of their own, then leaves both
 * changed, with one text typed but not yet stored. It queues the questions, dialogs and warnings
 * the scripted user is to meet, in order, before it runs the command that fails. Afterwards the
 * shown item, flags and file names must be as before, and a later save of both files must write
 * all the work.
 */
#include <functional>
#include <string>

#include <QDir>
#include <QFile>

#include "editortest.h"

namespace {

using Flags = EditorUnderTest::Flags;
using Item = EditorUnderTest::Item;
using platform::FileDialogRequest;

// Both files in a folder of their own, which a test can take away.
class FaultTest : public EditorTest {
protected:
    // The "work" folder must exist before the files are written into it. Both files lie one level
    // below the test's own folder, so a test can remove "work" and still have a place for its
    // other files.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
        m_masterPath = WriteFile("work/master.lng", kFruitMaster);
        m_translationPath = WriteFile("work/translation.lng", kFruitTranslation);
        OpenMaster(m_masterPath);
        OpenTranslation(m_translationPath);
    }

    // New item 7 in the master, translation 1 stored, translation 2 typed
    // and still in its field.
    void DoSomeWork()
    {
        // The order matters: the new item changes the master, and moving on from item 1 stores
        // "Apfelmus". "Bananenbrot" is typed last with no command after it, so it exists only in
        // the field of item 2.
        NewItem("7", "Seven");
        GotoItem("1");
        Type("Apfelmus");
        Run(ID_ITEMS_NEXTITEM);
        Type("Bananenbrot");
    }

    // The state DoSomeWork leaves, to be checked before any save succeeds. The flags read master
    // loaded, translation loaded, master changed, translation changed, so {1, 1, 1, 1} means that
    // both files still have something to save.
    void ExpectWorkKept()
    {
        EXPECT_EQ(m_editor.FlagState(), (Flags{1, 1, 1, 1}));
        EXPECT_EQ(m_editor.ShownItem(), (Item{"2", "Banana", "Bananenbrot"}));
        EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), "master.lng");
        EXPECT_EQ(m_editor.Text(IDC_TRANSLATED_PATH), "translation.lng");
    }

    // Both save commands write all the work; over files that are gone they
    // ask first.
    void ExpectSavesWriteTheWork(bool filesGone = false)
    {
        // Each save asks for itself, so the question is queued once before each command and not
        // twice at the start.
        if (filesGone)
            ExpectOverwriteQuestion(true);
        Run(ID_FILE_SAVEMASTER);
        if (filesGone)
            ExpectOverwriteQuestion(true);
        Run(ID_FILE_SAVETRANSLATED);
        // Looked at only after both saves, because saving the master also stores the text in the
        // field, which changes the translation. The texts are then read back from disk: "Apfelmus"
        // was already stored, while "Bananenbrot" shows that the field was stored too.
        EXPECT_EQ(m_editor.FlagState(), (Flags{1, 1, 0, 0}));
        EXPECT_EQ(TextInFile(m_masterPath, 7), "Seven");
        EXPECT_EQ(TextInFile(m_translationPath, 1), "Apfelmus");
        EXPECT_EQ(TextInFile(m_translationPath, 2), "Bananenbrot");
    }

    QString m_masterPath;
    QString m_translationPath;
};

// Both saves fail while the folder is gone, then both succeed once it is back, with the same work
// and without typing anything again.
TEST_F(FaultTest, FailedSaveIsReportedAndKeepsTheWork)
{
    DoSomeWork();
    // Removing the folder, not just the files, is what makes the saves fail: a missing file alone
    // could be written anew.
    ASSERT_TRUE(QDir(PathOf("work")).removeRecursively());

    // Below the message: the file, and what the system said.
    ExpectOverwriteQuestion(true);
    m_user.ExpectWarning("Failed to save file!", m_masterPath + "\nCannot open the folder: No such file or directory.");
    Run(ID_FILE_SAVEMASTER);
    ExpectOverwriteQuestion(true);
    m_user.ExpectWarning("Failed to save file!",
                         m_translationPath + "\nCannot open the folder: No such file or directory.");
    Run(ID_FILE_SAVETRANSLATED);
    ExpectWorkKept();
    // The commands must stay enabled after the failure, or the user would have no way to try the
    // save again.
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVEMASTER));
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVETRANSLATED));

    // Only the folder comes back. The two files are still missing, so each save asks about
    // overwriting again, hence the true passed below.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
    ExpectSavesWriteTheWork(true);
}

struct PromptSaveRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    unsigned command;
};

void PrintTo(const PromptSaveRow& row, std::ostream* out)
{
    *out << row.name;
}

class PromptSaveFaultTest : public FaultTest, public ::testing::WithParamInterface<PromptSaveRow> {};

// The scripted user fails the test if the file dialog comes after all.
TEST_P(PromptSaveFaultTest, FailedSaveAtThePromptEndsTheCommand)
{
    DoSomeWork();
    ASSERT_TRUE(QDir(PathOf("work")).removeRecursively());
    // The user agrees to save and to overwrite, and the save then fails. The command has to stop
    // there: going on to choose another translation would drop the changes the user just asked to
    // keep.
    m_user.ExpectQuestion("Save changes in translated file?", true);
    ExpectOverwriteQuestion(true);
    m_user.ExpectWarning("Failed to save file!");
    Run(GetParam().command);
    ExpectWorkKept();

    ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
    ExpectSavesWriteTheWork(true);
}

INSTANTIATE_TEST_SUITE_P(Commands, PromptSaveFaultTest,
                         ::testing::Values(PromptSaveRow{"NewTranslated", ID_FILE_NEWTRANSLATED},
                                           PromptSaveRow{"OpenTranslated", ID_FILE_OPENTRANSLATED}),
                         [](const ::testing::TestParamInfo<PromptSaveRow>& info) {
                             return std::string(info.param.name);
                         });

// Declared ahead because the two types need each other: the row holds a function that takes the
// fixture, and the fixture's base class is built on the row.
class FailedLoadTest;

struct FailedLoadRow {
    const char* name;
    unsigned command;
    // The kind of dialog the command must open: Open for a file to load, Save for a translation to
    // create.
    FileDialogRequest::Kind dialog;
    // Makes the file that cannot be read or created; returns its path.
    std::function<QString(FailedLoadTest&)> chooseBadFile;
    const char* message;
    // A part of the message's informative text.
    const char* detail = "";
};

void PrintTo(const FailedLoadRow& row, std::ostream* out)
{
    *out << row.name;
}

// The functions that make the bad files are public because the table names their addresses from
// outside the class. Each runs within the test, when the temporary folder and the open files
// already exist.
class FailedLoadTest : public FaultTest, public ::testing::WithParamInterface<FailedLoadRow> {
public:
    QString Broken() { return WriteFile("broken.lng", R"(<language version="1.0"><item id="1">unclosed)"); }
    // A file that an interrupted save in place left with a copy of its old
    // bytes beside it: whole as it may look, it is not taken for whole.
    QString Torn()
    {
        // The copy's name is the file's own with a dot before it and ".old-" and a suffix after
        // it. It has to lie in the same folder as torn.lng, which is well formed by itself, so the
        // refusal can come only from the copy beside it.
        const QString copy =
            WriteFile(".torn.lng.old-abc123", R"(<language version="1.0"><item id="1">old</item></language>)");
        EXPECT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        return WriteFile("torn.lng", R"(<language version="1.0"><item id="1">new</item></language>)");
    }
    // A translation whose merge left its conflict around the whole file.
    QString InConflict()
    {
        return WriteFile("conflict.lng", "<<<<<<< HEAD\n<language version=\"1.0\">\n<item id=\"1\">Apfel</item>\n"
                                         "</language>\n=======\n<language version=\"1.0\">\n"
                                         "<item id=\"1\">Apfelmus</item>\n</language>\n>>>>>>> theirs\n");
    }
    QString TextBeforeTheRoot()
    {
        return WriteFile("stray.lng", "<?xml version=\"1.0\"?>\n\xC2\xA0<language version=\"1.0\">"
                                      "<item id=\"1\">Apple</item></language>");
    }
    QString OpenMasterFile() { return m_masterPath; }
    QString Folder()
    {
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(QDir(m_dir.path()).mkdir("folder.lng"));
        return PathOf("folder.lng");
    }
    QString BelowAPlainFile()
    {
        // The parent of the returned path is a plain file, so nothing can be created below it.
        WriteFile("plain.txt", "not a folder");
        return PathOf("plain.txt/new.lng");
    }
};

TEST_P(FailedLoadTest, LeavesTheEditorAsItWas)
{
    const FailedLoadRow& row = GetParam();
    DoSomeWork();
    // Opening a master asks about both files, master first; the translation commands ask about the
    // translation alone. Every answer is no, so nothing is written and the changes must survive in
    // memory when the load fails.
    if (row.command == ID_FILE_OPENMASTER) {
        m_user.ExpectQuestion("Save changes to master language file?", false);
        m_user.ExpectQuestion("Save changes to translated language file?", false);
    } else {
        m_user.ExpectQuestion("Save changes in translated file?", false);
    }
    const QString badFile = row.chooseBadFile(*this);
    QFile file(badFile);
    // Stays empty where there is nothing to read: a folder does not open as a file, and the path
    // below a plain file does not exist. The comparison at the end is then skipped.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    m_user.ExpectFileDialog(row.dialog, badFile);
    m_user.ExpectWarning(row.message, QString::fromLatin1(row.detail));
    Run(row.command);

    ExpectWorkKept();
    EXPECT_FALSE(m_editor.ControlField(IDC_TRANSLATED_TEXT).IsReadOnly());
    // The saves after go to the files that are open, never to the one that
    // failed (unless it is one of those).
    ExpectSavesWriteTheWork();
    // The open master is left out because the saves above have just rewritten it on purpose. The
    // handle from the first read is still open, so it is rewound before reading again.
    if (!bytes.isEmpty() && badFile != m_masterPath) {
        ASSERT_TRUE(file.seek(0));
        EXPECT_EQ(file.readAll(), bytes);
    }
}

// The message depends on the command: "load" for the master, "Load" for the translation, "create"
// for a new one. The two torn rows check different parts of the same kind of detail, the sentence
// about the old content and the name of the copy. Rows without a detail leave it empty.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedLoadTest,
    ::testing::Values(FailedLoadRow{"OpenMasterBroken", ID_FILE_OPENMASTER, FileDialogRequest::Kind::Open,
                                    &FailedLoadTest::Broken, "Failed to load file!",
                                    "/broken.lng\nline 1: the file ends inside an element"},
                      FailedLoadRow{"OpenTranslatedBroken", ID_FILE_OPENTRANSLATED, FileDialogRequest::Kind::Open,
                                    &FailedLoadTest::Broken, "Failed to Load file!",
                                    "/broken.lng\nline 1: the file ends inside an element"},
                      FailedLoadRow{"OpenMasterTornBySave", ID_FILE_OPENMASTER, FileDialogRequest::Kind::Open,
                                    &FailedLoadTest::Torn, "Failed to load file!", "Its old content is kept in "},
                      FailedLoadRow{"OpenTranslatedTornBySave", ID_FILE_OPENTRANSLATED, FileDialogRequest::Kind::Open,
                                    &FailedLoadTest::Torn, "Failed to Load file!", "/.torn.lng.old-abc123."},
                      FailedLoadRow{"OpenMasterWithTextBeforeTheRoot", ID_FILE_OPENMASTER,
                                    FileDialogRequest::Kind::Open, &FailedLoadTest::TextBeforeTheRoot,
                                    "Failed to load file!", "/stray.lng\nline 2: text before the root element"},
                      FailedLoadRow{"OpenTranslatedInMergeConflict", ID_FILE_OPENTRANSLATED,
                                    FileDialogRequest::Kind::Open, &FailedLoadTest::InConflict,
                                    "Failed to Load file!", "/conflict.lng\nline 1: merge conflict marker"},
                      FailedLoadRow{"OpenTranslatedOfTheOpenMaster", ID_FILE_OPENTRANSLATED,
                                    FileDialogRequest::Kind::Open, &FailedLoadTest::OpenMasterFile,
                                    "Failed to Load file!", "/master.lng\nthe file is open as the master"},
                      FailedLoadRow{"NewTranslatedOverAFolder", ID_FILE_NEWTRANSLATED, FileDialogRequest::Kind::Save,
                                    &FailedLoadTest::Folder, "Failed to create file!"},
                      FailedLoadRow{"NewTranslatedBelowAPlainFile", ID_FILE_NEWTRANSLATED,
                                    FileDialogRequest::Kind::Save, &FailedLoadTest::BelowAPlainFile,
                                    "Failed to create file!"}),
    [](const ::testing::TestParamInfo<FailedLoadRow>& info) { return std::string(info.param.name); });

} // namespace
