// A long random run of the editor over generated files, and the heap over
// many uses of the same files.
#include <cstdint>
#include <cstdlib>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editordriver.h"
#include "heapinuse.h"
#include "resource.h"
#include "samplelanguagefiles.h"
#include "sanitizerbuild.h"
#include "soakdriver.h"
#include "wholefile.h"

namespace {

// A few hundred items: enough for every walk and search to have room, few
// enough that the editor's scans from the first item stay quick.
const SampleLanguageFiles kFiles{.items = 300, .untranslatedEvery = 4, .seed = 2024};
constexpr std::uint32_t kSeed = 20240611;

// How many commands the soak gives: fewer under AddressSanitizer, where
// each takes some ten times as long; PARLENDO_SOAK_COMMANDS sets any number.
int SoakCommands()
{
    const char* commands = std::getenv("PARLENDO_SOAK_COMMANDS");
    if (commands)
        return std::atoi(commands);
    return kAddressSanitizerBuild ? 20000 : 100000;
}

class SoakTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid()) << m_folder.errorString().toStdString();
        WriteBytes(MasterPath(), kFiles.Master());
        WriteBytes(TranslationPath(), kFiles.Translation());
    }

    QString MasterPath() const { return m_folder.filePath("master.lng"); }
    QString TranslationPath() const { return m_folder.filePath("translation.lng"); }

    // A use of the editor from start to close: both files opened, opened
    // once more, one translation typed and saved, then the close.
    void UseTheEditorOnce() const
    {
        ScriptedUserInterface user(QStringLiteral("reliability_tests"));
        EditorWithDocuments editor;
        EditorDriver driver(editor, user);
        for (int round = 0; round < 2; ++round) {
            driver.OpenMaster(MasterPath());
            driver.OpenTranslation(TranslationPath());
        }
        driver.Type(QStringLiteral("Übersetzt"));
        driver.Run(ID_ITEMS_NEXTITEM);
        driver.Run(ID_ITEMS_LASTITEM);
        driver.Run(ID_FILE_SAVETRANSLATED);
        driver.Run(ID_FILE_EXIT);
        EXPECT_TRUE(editor.EndResult()) << "with everything saved the editor closes";
    }

    QTemporaryDir m_folder;
};

TEST_F(SoakTest, EveryCommandKeepsTheEditorsPromises)
{
    SoakDriver soak(MasterPath(), TranslationPath(), kSeed);
    soak.Start();
    ASSERT_FALSE(HasFailure()) << "opening the files";
    const int commands = SoakCommands();
    for (int step = 1; step <= commands; ++step) {
        soak.Step();
        ASSERT_FALSE(HasFailure()) << "command " << step << " of " << commands << ": " << soak.LastCommand()
                                   << " (seed " << kSeed << ")";
    }
}

TEST_F(SoakTest, UsingTheSameFilesAgainDoesNotGrowTheHeap)
{
    // The first uses fill the caches that stay: the files' final form,
    // Qt's and the library's own.
    UseTheEditorOnce();
    UseTheEditorOnce();
    const std::size_t warm = HeapInUse();
    constexpr int kUses = 30;
    for (int use = 0; use < kUses; ++use)
        UseTheEditorOnce();
    const std::size_t after = HeapInUse();

    // glibc counts the chunks its per-thread cache keeps as in use; a few
    // kilobytes of them settle in over the first uses. CTest turns that
    // cache off for this program, and then the heap does not move at all.
    // A use leaking a document, a dialog or a recorded prompt grows it by
    // far more than this.
    constexpr std::size_t kSlack = 16 * 1024;
    EXPECT_LE(after, warm + kSlack) << "the heap grew by " << (after - warm) << " bytes over " << kUses << " uses";
}

} // namespace
