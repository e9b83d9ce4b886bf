// New translated language chosen over a file that exists, the open
// translation's own or another, by a name or through a symbolic link: the
// new file is written beside it and takes its place only once it is whole,
// as a save does. When creating fails (a full device) the old file and the
// open document stay as they were; a symbolic link stays a link to its file.
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editordriver.h"
#include "resource.h"
#include "samplelanguagefiles.h"
#include "tinydevice.h"
#include "wholefile.h"
#include "xmllanguages.h"

namespace {

namespace fs = std::filesystem;
using Flags = EditorUnderTest::Flags;

const SampleLanguageFiles kSample{.items = 20, .untranslatedEvery = 4, .seed = 5};
const SampleLanguageFiles kOther{.items = 8, .untranslatedEvery = 3, .seed = 6};

// The name chosen in the save dialog, in the folder `work`.
enum class Chosen { OpenTranslation, OpenTranslationByDotSegments, LinkToAnotherFile };

struct NewOverFileRow {
    const char* name;
    Chosen chosen;
    bool deviceFull;
};

void PrintTo(const NewOverFileRow& row, std::ostream* out)
{
    *out << row.name;
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What New translated language writes.
std::string NewFileBytes()
{
    QTemporaryDir folder;
    XMLLanguages document;
    EXPECT_TRUE(document.CreateNew(folder.filePath("new.lng").toStdString()));
    return ReadBytes(folder.filePath("new.lng"));
}

class NewTranslatedOverAFile : public testing::TestWithParam<NewOverFileRow> {
protected:
    QString Work(const char* name) const { return QDir(m_work).filePath(name); }

    QString ChosenPath() const
    {
        switch (GetParam().chosen) {
        case Chosen::OpenTranslation:
            return Work("translation.lng");
        case Chosen::OpenTranslationByDotSegments:
            return Work("../work/./translation.lng");
        case Chosen::LinkToAnotherFile:
            return Work("link.lng");
        }
        return {};
    }

    // The file the chosen name reaches.
    QString ReachedFile() const
    {
        return GetParam().chosen == Chosen::LinkToAnotherFile ? Work("other.lng") : Work("translation.lng");
    }

    QTemporaryDir m_root;
    QString m_work;
};

TEST_P(NewTranslatedOverAFile, ReplacesItOnlyOnceTheNewOneIsWritten)
{
    const NewOverFileRow& row = GetParam();
    ASSERT_TRUE(m_root.isValid());
    m_work = m_root.filePath("work");
    ASSERT_TRUE(QDir(m_root.path()).mkdir("work"));
    std::optional<TinyDevice> device;
    if (row.deviceFull) {
        device.emplace(m_work.toStdString(), 64);
        if (!device->IsMounted())
            GTEST_SKIP() << "cannot mount a tmpfs to run a device full (needs root): " << device->Error();
    }
    WriteBytes(Work("master.lng"), kSample.Master());
    WriteBytes(Work("translation.lng"), kSample.Translation());
    WriteBytes(Work("other.lng"), kOther.Translation());
    fs::create_symlink("other.lng", Work("link.lng").toStdString());
    const std::string reachedBytes = ReadBytes(ReachedFile());
    const QStringList entries = Entries(m_work);

    ScriptedUserInterface user(QStringLiteral("reliability_tests"));
    EditorWithDocuments editor;
    EditorDriver driver(editor, user);
    driver.OpenMaster(Work("master.lng"));
    driver.OpenTranslation(Work("translation.lng"));
    const int shownId = editor.CurrentItemId();
    const std::string shownText = editor.Translation().ItemText(shownId);
    if (device)
        device->FillLeaving(0);

    user.ExpectFileDialog(platform::FileDialogRequest::Kind::Save, ChosenPath());
    if (row.deviceFull)
        user.ExpectWarning("Failed to create file!", QStringLiteral("No space left on device"));
    driver.Run(ID_FILE_NEWTRANSLATED);

    EXPECT_EQ(ReadBytes(ReachedFile()), row.deviceFull ? reachedBytes : NewFileBytes());
    EXPECT_EQ(fs::read_symlink(Work("link.lng").toStdString()), "other.lng") << "the link stays a link";
    QStringList entriesNow = Entries(m_work);
    entriesNow.removeOne(QStringLiteral("filler"));
    EXPECT_EQ(entriesNow, entries) << "nothing may be left beside the file";
    EXPECT_EQ(editor.FlagState(), (Flags{1, 1, 0, 0}));
    if (row.deviceFull) {
        EXPECT_EQ(editor.Translation().ItemText(shownId), shownText) << "the open translation stays as it was";
        EXPECT_EQ(editor.Translation().SaveTarget(), Work("translation.lng").toStdString());
    }
    // Nothing is left unsaved: the window closes without a question.
    driver.Run(ID_FILE_EXIT);
    EXPECT_TRUE(editor.EndResult());
    EXPECT_TRUE(user.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(
    Files, NewTranslatedOverAFile,
    testing::Values(NewOverFileRow{"OwnFile", Chosen::OpenTranslation, false},
                    NewOverFileRow{"LinkToAnotherFile", Chosen::LinkToAnotherFile, false},
                    NewOverFileRow{"OwnFileOnAFullDevice", Chosen::OpenTranslation, true},
                    NewOverFileRow{"OwnFileByDotSegmentsOnAFullDevice", Chosen::OpenTranslationByDotSegments, true},
                    NewOverFileRow{"LinkToAnotherFileOnAFullDevice", Chosen::LinkToAnotherFile, true}),
    [](const testing::TestParamInfo<NewOverFileRow>& info) { return std::string(info.param.name); });

} // namespace
