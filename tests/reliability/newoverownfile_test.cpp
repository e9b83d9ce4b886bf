// New translated language chosen over the open translation's own file, by
// any name that reaches it: the old file is deleted first, so when creating
// the new one fails the work lives only in the document. It must stay marked
// unsaved, so that closing offers to write it back.
#include <unistd.h>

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

using Flags = EditorUnderTest::Flags;

const SampleLanguageFiles kSample{.items = 20, .untranslatedEvery = 4, .seed = 5};

struct SpellingRow {
    const char* name;
    // The name chosen for the translation in folder `work`.
    QString (*spell)(const QString& work);
};

void PrintTo(const SpellingRow& row, std::ostream* out)
{
    *out << row.name;
}

class NewTranslatedOverItsOwnFile : public testing::TestWithParam<SpellingRow> {};

TEST_P(NewTranslatedOverItsOwnFile, FailingToCreateItKeepsTheWorkToSave)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString work = root.filePath("work");
    ASSERT_TRUE(QDir(root.path()).mkdir("work"));
    TinyDevice device(work.toStdString(), 64);
    if (!device.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs to run a device full (needs root): " << device.Error();
    const QString master = QDir(work).filePath("master.lng");
    const QString translation = QDir(work).filePath("translation.lng");
    WriteBytes(master, kSample.Master());
    WriteBytes(translation, kSample.Translation());
    // A second name for the translation's bytes: deleting the file then
    // frees no room on the full device, so the new file cannot be made.
    const QString keptLink = QDir(work).filePath("translation.kept");
    ASSERT_EQ(::link(QFile::encodeName(translation).constData(), QFile::encodeName(keptLink).constData()), 0);
    device.FillLeaving(0);

    ScriptedUserInterface user(QStringLiteral("reliability_tests"));
    EditorWithDocuments editor;
    EditorDriver driver(editor, user);
    driver.OpenMaster(master);
    driver.OpenTranslation(translation);
    const int shownId = editor.CurrentItemId();
    const std::string shownText = editor.Translation().ItemText(shownId);

    user.ExpectFileDialog(platform::FileDialogRequest::Kind::Save, GetParam().spell(work));
    user.ExpectWarning("Failed to create file!");
    driver.Run(ID_FILE_NEWTRANSLATED);
    EXPECT_FALSE(QFile::exists(translation));
    EXPECT_EQ(editor.FlagState(), (Flags{1, 1, 0, 1}));
    EXPECT_EQ(editor.Translation().ItemText(shownId), shownText) << "the document still holds the work";

    // Closing offers the work; with no room it cannot be written and the
    // window stays open.
    user.ExpectQuestion("Save changes to translated language file?", true);
    user.ExpectWarning("Failed to save file!");
    driver.Run(ID_FILE_EXIT);
    EXPECT_FALSE(editor.EndResult());

    // With room again the same close writes it back.
    ASSERT_TRUE(QFile::remove(QDir(work).filePath("filler")));
    user.ExpectQuestion("Save changes to translated language file?", true);
    driver.Run(ID_FILE_EXIT);
    EXPECT_TRUE(editor.EndResult());
    XMLLanguages saved;
    XMLLanguages original;
    ASSERT_TRUE(saved.Open(QFile::encodeName(translation).toStdString()));
    ASSERT_TRUE(original.Open(QFile::encodeName(keptLink).toStdString()));
    for (const int id : original.ElementIds())
        EXPECT_EQ(saved.ItemText(id), original.ItemText(id)) << "item " << id;
    EXPECT_TRUE(user.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewTranslatedOverItsOwnFile,
    testing::Values(SpellingRow{"AsItWasOpened",
                                [](const QString& work) { return QDir(work).filePath("translation.lng"); }},
                    SpellingRow{"WithDotSegments",
                                [](const QString& work) { return QDir(work).filePath("../work/./translation.lng"); }}),
    [](const testing::TestParamInfo<SpellingRow>& info) { return std::string(info.param.name); });

} // namespace
