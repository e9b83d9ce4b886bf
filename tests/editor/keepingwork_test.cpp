// The paths by which a translator's work, or another program's, could be
// lost without a question: the save before another translation is loaded,
// opening another master, one file chosen as both documents, and a file
// that changed on disk after it was read.
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "editortest.h"
#include "xmllanguages.h"

namespace {

using Flags = EditorUnderTest::Flags;
using platform::FileDialogRequest;

// Gives no bytes for a file that cannot be opened, so a removed file can be compared before and
// after a save like one that is there.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the file into a fresh document, so the ids come in the order in which they were written,
// not as the editor holds them. A failed opening is only noted with EXPECT, since ASSERT cannot be
// used in a function that returns a value.
std::vector<int> IdsInFile(const QString& path)
{
    XMLLanguages document;
    EXPECT_TRUE(document.Open(QFile::encodeName(path).toStdString()));
    return document.ElementIds();
}

// A translation of item 3 only: a text stored for item 1 or 2 goes after it
// until the document is sorted.
const char* const kCherryOnly = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="3">Kirsche</item>
</language>
)";

struct PromptRow {
    const char* name;
    unsigned command;
    // New asks for the name of a file to create, so it brings the Save dialog; Open brings the
    // Open dialog.
    FileDialogRequest::Kind dialog;
};

void PrintTo(const PromptRow& row, std::ostream* out)
{
    *out << row.name;
}

class SaveAtPromptTest : public EditorTest, public ::testing::WithParamInterface<PromptRow> {};

// Yes at "Save changes in translated file?" is the whole translated save:
// the text in the field is stored, the items sorted, the flag cleared.
TEST_P(SaveAtPromptTest, YesSavesWhatWasTyped)
{
    const QString translation = WriteFile("translation.lng", kCherryOnly);
    OpenMaster(WriteFile("master.lng", kFruitMaster));
    OpenTranslation(translation);
    // Leaving item 1 and typing for item 2 puts both ids behind item 3 of the file. The ids 1, 2,
    // 3 expected below therefore come out only if the save sorts.
    Run(ID_ITEMS_NEXTITEM);
    Type("Banane");

    m_user.ExpectQuestion("Save changes in translated file?", true);
    // No file name means that the dialog is cancelled. The old translation then stays open, so its
    // flags can still be read after the command.
    m_user.ExpectFileDialog(GetParam().dialog, std::nullopt);
    Run(GetParam().command);

    EXPECT_EQ(TextInFile(translation, 2), "Banane");
    EXPECT_EQ(IdsInFile(translation), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_editor.FlagState(), (Flags{1, 1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SaveAtPromptTest,
    ::testing::Values(PromptRow{"NewTranslated", ID_FILE_NEWTRANSLATED, FileDialogRequest::Kind::Save},
                      PromptRow{"OpenTranslated", ID_FILE_OPENTRANSLATED, FileDialogRequest::Kind::Open}),
    [](const ::testing::TestParamInfo<PromptRow>& info) { return std::string(info.param.name); });

struct OpenMasterRow {
    const char* name;
    // The answers to the master's and the translation's question; nothing:
    // the question must not come.
    std::optional<bool> masterAnswer;
    std::optional<bool> translationAnswer;
    // The translation's folder is gone, so its save fails.
    bool translationSaveFails;
    // This and the next two say what must hold afterwards: whether each file has the change made
    // in SetUp, and whether the other master replaced the first.
    bool masterSaved;
    bool translationSaved;
    bool opens;
};

void PrintTo(const OpenMasterRow& row, std::ostream* out)
{
    *out << row.name;
}

class OpenMasterOffersToSaveTest : public EditorTest, public ::testing::WithParamInterface<OpenMasterRow> {
protected:
    void SetUp() override
    {
        // The translation gets a folder of its own, so that a test can take the folder away and
        // make that save fail while the master's file stays where it is.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
        m_master = WriteFile("master.lng", kFruitMaster);
        m_translation = WriteFile("work/translation.lng", kFruitTranslation);
        m_other = WriteFile("other.lng", R"(<language version="1.0"><item id="5">Fig</item></language>)");
        OpenMaster(m_master);
        OpenTranslation(m_translation);
        // Item 1 leaves both documents; item 2's translation is typed.
        Run(ID_ITEMS_DELETEITEM);
        // The text stands only in the field at this point, while the deletion before it has
        // already changed both documents. Both questions are therefore due when another master is
        // opened.
        Type("Bananenbrot");
    }

    QString m_master;
    QString m_translation;
    QString m_other;
};

TEST_P(OpenMasterOffersToSaveTest, AsksAsClosingAsks)
{
    const OpenMasterRow& row = GetParam();
    // The folder goes only now, after both documents were read from their files. The editor finds
    // the translation's file missing, so it asks about overwriting first, and the save fails only
    // after that question is answered with yes.
    if (row.translationSaveFails) {
        ASSERT_TRUE(QDir(PathOf("work")).removeRecursively());
    }
    if (row.masterAnswer)
        m_user.ExpectQuestion("Save changes to master language file?", *row.masterAnswer);
    if (row.translationAnswer)
        m_user.ExpectQuestion("Save changes to translated language file?", *row.translationAnswer);
    if (row.translationSaveFails) {
        ExpectOverwriteQuestion(true);
        m_user.ExpectWarning("Failed to save file!");
    }
    // After a failed save the file dialog must not come.
    if (row.opens)
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, m_other);
    Run(ID_FILE_OPENMASTER);

    // Item 1 was deleted in the editor, so its text is gone from the master's file exactly when
    // that file was saved.
    EXPECT_EQ(TextInFile(m_master, 1).empty(), row.masterSaved);
    // After the failing save there is no file left to read, so this comparison is made only for
    // the other rows.
    if (!row.translationSaveFails) {
        EXPECT_EQ(TextInFile(m_translation, 2) == "Bananenbrot", row.translationSaved);
    }
    // The last two flags are the unsaved changes of master and translation. A command that goes
    // through closes the translation and starts clean; one that is broken off keeps both documents
    // open, and the master is still marked unless it was saved.
    const Flags opened{1, 0, 0, 0};
    const Flags kept{1, 1, !row.masterSaved, 1};
    EXPECT_EQ(m_editor.FlagState(), row.opens ? opened : kept);
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), row.opens ? "other.lng" : "master.lng");
    // Whatever is typed now would be saved nowhere.
    EXPECT_EQ(m_editor.ControlField(IDC_TRANSLATED_TEXT).IsReadOnly(), row.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenMasterOffersToSaveTest,
    ::testing::Values(OpenMasterRow{"YesYes", true, true, false, true, true, true},
                      OpenMasterRow{"NoNo", false, false, false, false, false, true},
                      // The master's save stores the typed text, so the translation is asked about.
                      OpenMasterRow{"YesNo", true, false, false, true, false, true},
                      OpenMasterRow{"NoYes", false, true, false, false, true, true},
                      OpenMasterRow{"FailedSaveEndsTheCommand", false, true, true, false, false, false}),
    [](const ::testing::TestParamInfo<OpenMasterRow>& info) { return std::string(info.param.name); });

// How the chosen name reaches the other document's file.
enum class Spelling { SamePath, DotSegment, SymbolicLink, HardLink };

// Which command chooses which document's file for the other.
enum class Choice { NewTranslatedOverMaster, OpenTranslatedOfMaster, OpenMasterOfTranslation };

using OneFileRow = std::tuple<Choice, Spelling>;

class OneFileForBothTest : public EditorTest, public ::testing::WithParamInterface<OneFileRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
        m_master = WriteFile("work/master.lng", kFruitMaster);
        m_translation = WriteFile("work/translation.lng", kFruitTranslation);
        OpenMaster(m_master);
        OpenTranslation(m_translation);
    }

    // Another name for `path`, spelled as the row says.
    QString SpelledAs(Spelling spelling, const QString& path)
    {
        // Lies outside the work folder, so a link under this name shares neither folder nor file
        // name with the document it leads to.
        const QString other = PathOf("other.lng");
        switch (spelling) {
        case Spelling::SamePath:
            return path;
        // Names the same file by a different string, for example work/../work/./master.lng, so
        // comparing the paths as text would not notice it.
        case Spelling::DotSegment:
            return PathOf("work/../work/./") + QFileInfo(path).fileName();
        case Spelling::SymbolicLink:
            EXPECT_TRUE(QFile::link(path, other));
            return other;
        // Two hard links are equal names of one file and neither resolves to the other, so even
        // resolved paths differ. The editor has to compare the files themselves. QFile::link makes
        // a symbolic link on Unix, hence the system call.
        case Spelling::HardLink:
            EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
            return other;
        }
        // Every spelling returns inside the switch; this return only gives the function a value
        // for control that runs past it.
        return path;
    }

    QString m_master;
    QString m_translation;
};

TEST_P(OneFileForBothTest, IsRefusedAndDeletesNothing)
{
    const auto [choice, spelling] = GetParam();
    // Both files are read before the command, because creating or opening the wrong one could
    // empty it, and the flags and shown paths alone would not reveal that.
    const QByteArray masterBytes = Bytes(m_master);
    const QByteArray translationBytes = Bytes(m_translation);
    // Each command reports the refusal in its own words; the two for opening differ only in the
    // capital of "Load". Both documents are unchanged here, so no question about saving comes
    // before the file dialog.
    switch (choice) {
    case Choice::NewTranslatedOverMaster:
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Save, SpelledAs(spelling, m_master));
        m_user.ExpectWarning("Failed to create file!");
        Run(ID_FILE_NEWTRANSLATED);
        break;
    case Choice::OpenTranslatedOfMaster:
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, SpelledAs(spelling, m_master));
        m_user.ExpectWarning("Failed to Load file!");
        Run(ID_FILE_OPENTRANSLATED);
        break;
    case Choice::OpenMasterOfTranslation:
        m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, SpelledAs(spelling, m_translation));
        m_user.ExpectWarning("Failed to load file!");
        Run(ID_FILE_OPENMASTER);
        break;
    }

    EXPECT_EQ(Bytes(m_master), masterBytes);
    EXPECT_EQ(Bytes(m_translation), translationBytes);
    // Refused means that nothing moved: both documents are still open and unchanged, and the
    // window still names their files.
    EXPECT_EQ(m_editor.FlagState(), (Flags{1, 1, 0, 0}));
    EXPECT_EQ(m_editor.Text(IDC_MASTER_PATH), "master.lng");
    EXPECT_EQ(m_editor.Text(IDC_TRANSLATED_PATH), "translation.lng");
}

// The enumerator's value is the index, so the names must stand in the order of the enum. An
// enumerator added without a name here would read past the end of the array.
const char* NameOf(Choice choice)
{
    static const char* const names[] = {"NewTranslatedOverMaster", "OpenTranslatedOfMaster", "OpenMasterOfTranslation"};
    return names[int(choice)];
}

const char* NameOf(Spelling spelling)
{
    static const char* const names[] = {"SamePath", "DotSegment", "SymbolicLink", "HardLink"};
    return names[int(spelling)];
}

// So that GoogleTest shows a row's parts by name, not as raw bytes.
void PrintTo(Choice choice, std::ostream* out)
{
    *out << NameOf(choice);
}

void PrintTo(Spelling spelling, std::ostream* out)
{
    *out << NameOf(spelling);
}

// GoogleTest allows only letters, digits and underscores in these names and wants each to be
// unique; joining both parts gives, for example, NewTranslatedOverMaster_HardLink.
std::string OneFileRowName(const ::testing::TestParamInfo<OneFileRow>& info)
{
    return std::string(NameOf(std::get<0>(info.param))) + "_" + NameOf(std::get<1>(info.param));
}

// Pairs every choice with every spelling, 3 * 4 = 12 tests, so each command has to recognise one
// file under each kind of name.
INSTANTIATE_TEST_SUITE_P(Names, OneFileForBothTest,
                         ::testing::Combine(::testing::Values(Choice::NewTranslatedOverMaster,
                                                              Choice::OpenTranslatedOfMaster,
                                                              Choice::OpenMasterOfTranslation),
                                            ::testing::Values(Spelling::SamePath, Spelling::DotSegment,
                                                              Spelling::SymbolicLink, Spelling::HardLink)),
                         OneFileRowName);

// What another program does to a file after the editor read it.
enum class Meddling { Rewrites, RewritesSameSizeInPlace, Replaces, Removes, SavesFromASecondEditor };

struct ChangedRow {
    const char* name;
    Meddling meddling;
    // The answer given to the overwrite question: yes writes our text over the file, no must leave
    // the file as the other program left it.
    bool overwrite;
};

void PrintTo(const ChangedRow& row, std::ostream* out)
{
    *out << row.name;
}

// Has no item 2, so a text found there after a save can only have come from our editor.
const char* const kColleaguesTranslation = R"(<language version="1.0"><item id="1">Apfel!</item></language>)";

class ChangedOnDiskTest : public EditorTest, public ::testing::WithParamInterface<ChangedRow> {
protected:
    void SetUp() override
    {
        m_master = WriteFile("master.lng", kFruitMaster);
        m_translation = WriteFile("translation.lng", kFruitTranslation);
        OpenMaster(m_master);
        OpenTranslation(m_translation);
        Run(ID_ITEMS_NEXTITEM);
        // Left in the field and not stored, so the save under test also has to take it from there,
        // after the file has been changed behind the editor's back.
        Type("Bananenbrot");
    }

    // An ASSERT that fails in here leaves only this function, not the test that called it.
    void Meddle(Meddling meddling)
    {
        switch (meddling) {
        case Meddling::Rewrites:
            WriteFile("translation.lng", kColleaguesTranslation);
            break;
        case Meddling::RewritesSameSizeInPlace: {
            // The same length in the same file, at once: only the bytes differ.
            QByteArray bytes = Bytes(m_translation);
            // Two letters change places, so the length stays the same and a comparison of sizes
            // would notice nothing.
            bytes.replace("Apfel", "Apfle");
            // ReadWrite keeps the content, where WriteOnly would empty the file first. The bytes
            // are written over the old ones from the start, and the file is closed at the end of
            // this case, before the test reads it again.
            QFile file(m_translation);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(bytes), bytes.size());
            break;
        }
        case Meddling::Replaces:
            WriteFile("colleague.lng", kColleaguesTranslation);
            // QFile::rename does not replace an existing file, so the old one is removed first.
            // The path then leads to another file, not to the old one with new content.
            ASSERT_TRUE(QFile::remove(m_translation));
            ASSERT_TRUE(QFile::rename(PathOf("colleague.lng"), m_translation));
            break;
        case Meddling::Removes:
            ASSERT_TRUE(QFile::remove(m_translation));
            break;
        case Meddling::SavesFromASecondEditor: {
            // The second scripted interface takes the place of this one as soon as it is created,
            // so ours is remembered to be put back.
            ScriptedUserInterface* const ours = &m_user;
            {
                // Declared before the second editor and so destroyed after it: that editor has its
                // user interface for as long as it lives. Both are gone at the end of the block,
                // before ours is installed again.
                ScriptedUserInterface colleague(QStringLiteral("editor_tests"));
                EditorUnderTest second;
                colleague.ExpectFileDialog(FileDialogRequest::Kind::Open, m_master);
                second.OnCommand(ID_FILE_OPENMASTER, false);
                colleague.ExpectFileDialog(FileDialogRequest::Kind::Open, m_translation);
                second.OnCommand(ID_FILE_OPENTRANSLATED, false);
                second.OnCommand(ID_ITEMS_NEXTITEM, false);
                second.ControlField(IDC_TRANSLATED_TEXT).SetWindowText("Banane!");
                second.OnCommand(ID_FILE_SAVETRANSLATED, false);
                EXPECT_TRUE(colleague.AllAnswered());
            }
            // The second editor's user stood in for ours while it worked.
            platform::InstallUi(ours);
            break;
        }
        }
    }

    QString m_master;
    QString m_translation;
};

TEST_P(ChangedOnDiskTest, SaveAsksBeforeOverwriting)
{
    const ChangedRow& row = GetParam();
    Meddle(row.meddling);
    // Read after the meddling, so a refused save is measured against what the other program left.
    // For a removed file this is empty and must stay so, which means that the refusal creates no
    // file.
    const QByteArray theirs = Bytes(m_translation);

    ExpectOverwriteQuestion(row.overwrite);
    Run(ID_FILE_SAVETRANSLATED);

    if (row.overwrite) {
        EXPECT_EQ(TextInFile(m_translation, 2), "Bananenbrot");
        EXPECT_EQ(m_editor.FlagState(), (Flags{1, 1, 0, 0}));
        // Written now, the file is ours again: the next save asks nothing.
        Type("Banane");
        // Puts the typed text into the document, as leaving the item would, so that the second
        // save has a change to write.
        m_editor.StoreTranslation();
        Run(ID_FILE_SAVETRANSLATED);
        EXPECT_EQ(TextInFile(m_translation, 2), "Banane");
    } else {
        EXPECT_EQ(Bytes(m_translation), theirs);
        // The refused save keeps the translation marked as changed, so the command stays enabled
        // and the work can still be saved later.
        EXPECT_EQ(m_editor.FlagState(), (Flags{1, 1, 0, 1}));
        EXPECT_TRUE(IsEnabled(ID_FILE_SAVETRANSLATED));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meddlings, ChangedOnDiskTest,
    ::testing::Values(ChangedRow{"RewrittenYes", Meddling::Rewrites, true},
                      ChangedRow{"RewrittenNo", Meddling::Rewrites, false},
                      ChangedRow{"RewrittenSameSizeInPlaceNo", Meddling::RewritesSameSizeInPlace, false},
                      ChangedRow{"ReplacedNo", Meddling::Replaces, false},
                      ChangedRow{"RemovedYes", Meddling::Removes, true},
                      ChangedRow{"RemovedNo", Meddling::Removes, false},
                      ChangedRow{"SavedByASecondEditorNo", Meddling::SavesFromASecondEditor, false}),
    [](const ::testing::TestParamInfo<ChangedRow>& info) { return std::string(info.param.name); });

class UnchangedOnDiskTest : public EditorTest {};

// The editor's own saves, one right after the other, are no other program's.
TEST_F(UnchangedOnDiskTest, SavesOneAfterTheOtherAskNothing)
{
    const QString master = WriteFile("master.lng", kFruitMaster);
    const QString translation = WriteFile("translation.lng", kFruitTranslation);
    OpenMaster(master);
    OpenTranslation(translation);
    // Each deletion changes both documents.
    for (int round = 0; round < 3; ++round) {
        // The three rounds delete all three fruit items. From the second round on, each save meets
        // a file that the editor itself wrote a moment before, and it must know that state as its
        // own.
        Run(ID_ITEMS_DELETEITEM);
        Run(ID_FILE_SAVEMASTER);
        Run(ID_FILE_SAVETRANSLATED);
    }
    // With every item deleted the files hold no items, yet they must still open as documents.
    EXPECT_EQ(IdsInFile(master), std::vector<int>{});
    EXPECT_EQ(IdsInFile(translation), std::vector<int>{});
    // A question about overwriting would have left a message here, so the empty list shows that
    // all six saves went through without one.
    EXPECT_TRUE(m_user.Messages().empty());
}

} // namespace
