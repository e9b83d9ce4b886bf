#include <optional>
#include <string>

#include <QDir>
#include <QFile>

#include "editortest.h"

namespace {

enum class Start {
    NothingChanged,
    BothChanged,
    MasterChangedTranslationOpen,
    MasterChangedNoTranslation,
};

enum class Failing { None, Master, Translation };

struct CloseRow {
    const char* name;
    Start start;
    // The answer to each prompt; nothing: the prompt must not come.
    std::optional<bool> masterAnswer;
    std::optional<bool> translationAnswer;
    Failing failing;
    bool closes;
};

void PrintTo(const CloseRow& row, std::ostream* out)
{
    *out << row.name;
}

class CloseSequenceTest : public EditorTest, public ::testing::WithParamInterface<CloseRow> {
protected:
    void SetUp() override
    {
        m_masterPath = WriteFile("master.lng", kFruitMaster);
        m_translationPath = WriteFile("translation.lng", kFruitTranslation);
        const Start start = GetParam().start;
        OpenMaster(m_masterPath);
        if (start == Start::NothingChanged || start == Start::BothChanged)
            OpenTranslation(m_translationPath);
        // Deleting item 1 changes the master, and the translation while it is open.
        if (start != Start::NothingChanged)
            Run(ID_ITEMS_DELETEITEM);
        if (start == Start::MasterChangedTranslationOpen)
            OpenTranslation(m_translationPath);
        // Typing is a change of its own, which only the window's keys make
        // (the window tests close after typing); here the text is only put
        // in the field, for the saves to store.
        if (start != Start::NothingChanged)
            Type("typed");
    }

    // A directory where the file was: writing it fails.
    static void BlockWriting(const QString& path)
    {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
    }

    QString m_masterPath;
    QString m_translationPath;
};

TEST_P(CloseSequenceTest, AsksInOrderAndSavesWhatWasChosen)
{
    const CloseRow& row = GetParam();
    const int current = m_editor.CurrentItemId();
    if (row.failing == Failing::Master)
        BlockWriting(m_masterPath);
    if (row.failing == Failing::Translation)
        BlockWriting(m_translationPath);
    if (row.masterAnswer)
        m_user.ExpectQuestion("Save changes to master language file?", *row.masterAnswer);
    // The file gave way to a folder: another program's change.
    if (row.failing == Failing::Master) {
        ExpectOverwriteQuestion(true);
        m_user.ExpectWarning("Failed to save file!");
    }
    if (row.translationAnswer)
        m_user.ExpectQuestion("Save changes to translated language file?", *row.translationAnswer);
    if (row.failing == Failing::Translation) {
        ExpectOverwriteQuestion(true);
        m_user.ExpectWarning("Failed to save file!");
    }

    Run(ID_FILE_EXIT);

    EXPECT_EQ(m_editor.EndResult(), row.closes ? std::optional<int>(platform::IDCANCEL) : std::nullopt);
    const bool masterSaved = row.masterAnswer.value_or(false) && row.failing != Failing::Master;
    const bool translationSaved = row.translationAnswer.value_or(false) && row.failing != Failing::Translation;
    // A failed save leaves its document changed; the other file is checked on disk.
    if (row.failing == Failing::Master) {
        EXPECT_EQ(m_editor.FlagState().masterDirty, 1);
    } else {
        EXPECT_EQ(TextInFile(m_masterPath, 1), masterSaved ? "" : "Apple");
    }
    if (row.failing == Failing::Translation) {
        EXPECT_EQ(m_editor.FlagState().translationDirty, 1);
    } else {
        EXPECT_EQ(TextInFile(m_translationPath, current) == "typed", translationSaved);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseSequenceTest,
    ::testing::Values(
        // Nothing changed: nothing is asked and nothing is written.
        CloseRow{"NothingChanged", Start::NothingChanged, std::nullopt, std::nullopt, Failing::None, true},
        CloseRow{"YesYes", Start::BothChanged, true, true, Failing::None, true},
        CloseRow{"NoNo", Start::BothChanged, false, false, Failing::None, true},
        CloseRow{"YesNo", Start::BothChanged, true, false, Failing::None, true},
        CloseRow{"NoYes", Start::BothChanged, false, true, Failing::None, true},
        // The master save stores the typed text, which changes the translation.
        CloseRow{"MasterSaveCausesTranslationPrompt", Start::MasterChangedTranslationOpen, true, false, Failing::None,
                 true},
        CloseRow{"MasterNoAsksNothingMore", Start::MasterChangedTranslationOpen, false, std::nullopt, Failing::None,
                 true},
        CloseRow{"NoTranslationOpen", Start::MasterChangedNoTranslation, true, std::nullopt, Failing::None, true},
        CloseRow{"FailingMasterSaveKeepsWindowOpen", Start::BothChanged, true, std::nullopt, Failing::Master, false},
        CloseRow{"FailingTranslatedSaveKeepsWindowOpen", Start::BothChanged, false, true, Failing::Translation, false}),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

class EditorEndTest : public EditorTest {};

TEST_F(EditorEndTest, OkAndCancelNeverEndTheEditor)
{
    OpenFruit();
    m_editor.OnCommand(platform::IDOK, true);
    m_editor.OnCommand(platform::IDCANCEL, true);
    EXPECT_FALSE(m_editor.EndResult());
}

} // namespace
