// CParlendoDlg side by side with ReferenceEditor: long random runs of key
// presses and dialog commands on both, from the same files, comparing after
// every step the item shown, the flags, every command's enable rule, and
// after each save the bytes written. Keys go through the key table and the
// menu as in the window, so each one first refreshes the Items drop-down.
//
// Each seed runs DifferentialSteps(kDefaultSteps) steps. For a longer run:
//   PARLENDO_DIFFERENTIAL_STEPS=100000 tests/differential/differential_tests --gtest_filter='*EditorSideBySide*'
#include <cstdint>
#include <string>

#include <QFile>

#include "accelerators.h"
#include "differentialsteps.h"
#include "editortest.h"
#include "languagefilegenerator.h"
#include "languagefiletest.h"
#include "referenceeditor.h"
#include "resourceloaders.h"
#include "runlog.h"

namespace {

using Kind = LanguageFileGenerator::Kind;

// Taken by each of the 12 seeds, so a full default run makes 36000 steps.
constexpr int kDefaultSteps = 3000;

// The commands whose rules are compared after every step.
constexpr unsigned kRuledCommands[] = {
    ID_FILE_SAVEMASTER,        ID_FILE_SAVETRANSLATED,
    ID_ITEMS_NEWITEM,          ID_ITEMS_DELETEITEM,
    ID_ITEMS_FIRSTITEM,        ID_ITEMS_LASTITEM,
    ID_ITEMS_PREVIOUSITEM,     ID_ITEMS_NEXTITEM,
    ID_ITEMS_FINDITEM,         ID_ITEMS_PREVIOUSUNTRANSLATED,
    ID_ITEMS_NEXTUNTRANSLATED, ID_ITEMS_GOTOITEM,
};

// Names a command for the log and for failure messages. ID_ITEMS_NEWITEM and ID_ITEMS_GOTOITEM
// have no case here and appear by number.
std::string CommandName(unsigned command)
{
    switch (command) {
    case ID_FILE_SAVEMASTER:
        return "Save master language";
    case ID_FILE_SAVETRANSLATED:
        return "Save translated language";
    case ID_ITEMS_DELETEITEM:
        return "Delete item";
    case ID_ITEMS_FIRSTITEM:
        return "First item";
    case ID_ITEMS_LASTITEM:
        return "Last item";
    case ID_ITEMS_PREVIOUSITEM:
        return "Previous item";
    case ID_ITEMS_NEXTITEM:
        return "Next item";
    case ID_ITEMS_PREVIOUSUNTRANSLATED:
        return "Previous untranslated item";
    case ID_ITEMS_NEXTUNTRANSLATED:
        return "Next untranslated item";
    case ID_ITEMS_FINDITEM:
        return "Find item";
    default:
        return "command " + std::to_string(command);
    }
}

// A file that cannot be opened reads as empty.
std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class EditorSideBySide : public EditorTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    EditorSideBySide() : EditorTest(QStringLiteral("differential_tests")) {}
    // Keys refresh the Items drop-down before they act, so the editor needs its menu.
    void SetUp() override { m_editor.SetMenu(platform::LoadMenu(IDR_MENU)); }

    void StartFrom(const std::string& master, const std::string& translation);
    // `mayKeep`: the user may answer Yes when asked to save the work first.
    void OpenBoth(bool mayKeep);
    void OpenMasterFile(bool mayKeep);
    void OpenTranslationFile();
    void Step();
    // The key of `command` pressed in the window.
    void Press(unsigned command);
    void PressIfEnabled(unsigned command);
    void Goto();
    void AddItem();
    void Find();
    void ChangeFocus();
    void Save(unsigned command);
    // The shown item, the flags and the rules.
    void Compare();
    void CompareFiles();

    std::string Trail() const { return m_log.Trail(); }

    // Declared before m_files, which is built on it. Files and steps draw from this one source, so
    // an added or removed pick changes everything that follows in a seed's run.
    RandomPicks m_random{GetParam()};
    LanguageFileGenerator m_files{m_random};
    RunLog m_log{GetParam()};
    // The editor and the reference work on separate copies, so that their saved bytes can be
    // compared. The reference paths must be declared before m_reference, which is built from them.
    const QString m_masterPath = PathOf("master.lng");
    const QString m_translationPath = PathOf("translation.lng");
    const QString m_referenceMasterPath = PathOf("reference-master.lng");
    const QString m_referenceTranslationPath = PathOf("reference-translation.lng");
    ReferenceEditor m_reference{m_referenceMasterPath.toStdString(), m_referenceTranslationPath.toStdString()};
};

void EditorSideBySide::StartFrom(const std::string& master, const std::string& translation)
{
    m_log.Start("master:\n" + master + "translation:\n" + translation);
    WriteFile("master.lng", master.c_str());
    WriteFile("reference-master.lng", master.c_str());
    WriteFile("translation.lng", translation.c_str());
    WriteFile("reference-translation.lng", translation.c_str());
    // The work on the files just replaced is given up.
    OpenBoth(false);
}

void EditorSideBySide::OpenBoth(bool mayKeep)
{
    OpenMasterFile(mayKeep);
    OpenTranslationFile();
}

// The reference foretells which questions the editor will ask. Each answer is set up before
// OpenMaster, in the order of the questions, and a Yes is carried out on the reference at once, so
// that it too saves before it opens the master again.
void EditorSideBySide::OpenMasterFile(bool mayKeep)
{
    bool saved = false;
    if (m_reference.AsksToSaveMaster()) {
        // With mayKeep false the answer is No and no random number is drawn.
        const bool yes = mayKeep && m_random.OneIn(2);
        m_user.ExpectQuestion(QStringLiteral("Save changes to master language file?"), yes);
        if (yes)
            m_reference.SaveMaster();
        saved = saved || yes;
    }
    if (m_reference.AsksToSaveTranslationOnClose()) {
        const bool yes = mayKeep && m_random.OneIn(2);
        m_user.ExpectQuestion(QStringLiteral("Save changes to translated language file?"), yes);
        if (yes)
            m_reference.SaveTranslation();
        saved = saved || yes;
    }
    OpenMaster(m_masterPath);
    m_reference.OpenMaster();
    // Without a Yes neither side was told to save, so there are no new bytes to compare.
    if (saved)
        CompareFiles();
}

void EditorSideBySide::OpenTranslationFile()
{
    // Asked before the editor opens anything, as the answer has to be waiting when the question
    // comes. The reference gets the same answer as an argument and does its own saving.
    const bool asks = m_reference.AsksToSaveTranslation();
    const bool saveFirst = asks && m_random.OneIn(2);
    if (asks)
        m_user.ExpectQuestion(QStringLiteral("Save changes in translated file?"), saveFirst);
    OpenTranslation(m_translationPath);
    m_reference.OpenTranslation(saveFirst);
    if (saveFirst)
        CompareFiles();
}

void EditorSideBySide::Step()
{
    // Values from 12 up go to the default case, which makes moving between items the most frequent
    // step.
    switch (m_random.Between(0, 24)) {
    case 0:
    case 1:
    case 2: {
        // The empty text is listed twice to come up more often.
        const QString text = m_random.Pick<QString>({"", "", "x", "Neu", "two\r\nlines", "\xC3\x84rger", "eight"});
        m_log.Step("type \"" + text.toStdString() + "\"");
        // Whether the field takes input is compared first; when it is read-only, neither side
        // types.
        ASSERT_EQ(m_editor.ControlField(IDC_TRANSLATED_TEXT).IsReadOnly(), !m_reference.CanType()) << Trail();
        if (m_reference.CanType()) {
            Type(text);
            m_reference.Type(text);
        }
        break;
    }
    case 3:
        PressIfEnabled(ID_ITEMS_DELETEITEM);
        break;
    case 4:
        Save(m_random.Pick({ID_FILE_SAVEMASTER, ID_FILE_SAVETRANSLATED}));
        break;
    case 5:
        Goto();
        break;
    case 6:
        AddItem();
        break;
    case 7:
    case 8:
        Find();
        break;
    case 9:
        ChangeFocus();
        break;
    case 10:
        // A quarter of these steps opens both files and a third of the rest, another quarter, only
        // the translation. The other half does nothing but compare.
        if (m_random.OneIn(4)) {
            m_log.Step("open both files again");
            OpenBoth(true);
        } else if (m_random.OneIn(3)) {
            m_log.Step("open the translated file again");
            OpenTranslationFile();
        }
        break;
    case 11:
        if (m_random.OneIn(6))
            StartFrom(m_files.File(m_random.Pick({Kind::Quirky, Kind::UniqueItems, Kind::Sorted})),
                      m_files.File(m_random.Pick({Kind::Quirky, Kind::UniqueItems, Kind::Sorted, Kind::NoRoot})));
        break;
    default:
        PressIfEnabled(m_random.Pick({ID_ITEMS_FIRSTITEM, ID_ITEMS_LASTITEM, ID_ITEMS_PREVIOUSITEM, ID_ITEMS_NEXTITEM,
                                      ID_ITEMS_PREVIOUSUNTRANSLATED, ID_ITEMS_NEXTUNTRANSLATED}));
    }
    Compare();
}

// Looks up the key that the table gives to `command` and sends it through TranslateAccelerator, so
// the editor decides for itself whether the command runs. A command without a key fails the test.
void EditorSideBySide::Press(unsigned command)
{
    const platform::AcceleratorTable* keys = platform::LoadAccelerators(IDR_ACCELERATOR);
    ASSERT_NE(keys, nullptr);
    for (const res::AcceleratorEntry& entry : keys->entries) {
        if (entry.command == command) {
            platform::TranslateAccelerator(m_editor, keys, {entry.key, entry.modifiers, nullptr});
            return;
        }
    }
    FAIL() << "no key for command " << command;
}

// The key is pressed in either case; only the reference's run depends on the rule. If the editor
// acts on the key of a disabled command, the two drift apart and a comparison can show it.
void EditorSideBySide::PressIfEnabled(unsigned command)
{
    m_log.Step("key of " + CommandName(command));
    if (m_reference.IsEnabled(command))
        m_reference.Run(command);
    Press(command);
}

void EditorSideBySide::Goto()
{
    // Both large numbers are beyond a signed 32-bit integer: 4294967295 is the highest unsigned
    // value and 2147483648 is one more than the highest signed one.
    const std::uint32_t typed = m_random.OneIn(8) ? m_random.Pick<std::uint32_t>({4294967295u, 2147483648u})
                                                  : static_cast<std::uint32_t>(m_random.Between(0, 16));
    m_log.Step("goto " + std::to_string(typed));
    GotoItem(QString::number(typed));
    m_reference.GotoItem(typed);
}

void EditorSideBySide::AddItem()
{
    // The range ends one past the highest id of the generated files, so an item can also be added
    // beyond them.
    const auto id = static_cast<std::uint32_t>(m_random.Between(0, LanguageFileGenerator::kHighestId + 1));
    const QString text = m_random.Pick<QString>({"", "added", "EIGHT again", "two\r\nlines"});
    m_log.Step("new item " + std::to_string(id) + " \"" + text.toStdString() + "\"");
    NewItem(QString::number(id), text);
    m_reference.NewItem(id, text);
}

void EditorSideBySide::Find()
{
    const bool cancel = m_random.OneIn(6);
    const QString text =
        m_random.Pick<QString>({"", "e", "EIGHT", "two", "zwei", "raw", "\xC3\xA4", "nothing like it"});
    m_log.Step(cancel ? std::string("find, cancelled") : "find \"" + text.toStdString() + "\"");
    // The dialog is expected only if the command is enabled and the reference has a document to
    // search. Otherwise the key is still pressed, but no answer is waiting.
    const bool enabled = m_reference.IsEnabled(ID_ITEMS_FINDITEM) && m_reference.FindsInADocument();
    // Set up before the key press, because the modal dialog runs inside it. The `::` reaches the
    // free function Press, which the member of that name hides.
    if (enabled && cancel)
        m_user.ExpectModal(IDD_FIND, [](platform::CDialog& dialog) { ::Press(dialog, platform::IDCANCEL); });
    else if (enabled)
        m_user.ExpectModal(IDD_FIND, TypeAndConfirm(IDC_DIALOG_EDIT, text));
    Press(ID_ITEMS_FINDITEM);
    if (enabled)
        m_reference.FindItem(cancel ? nullptr : &text);
    ASSERT_TRUE(m_user.AllAnswered()) << "the find dialog did not open" << Trail();
}

void EditorSideBySide::ChangeFocus()
{
    const int control = m_random.Pick({IDC_MASTER_TEXT, IDC_TRANSLATED_TEXT, IDC_ITEM_ID});
    m_log.Step("focus on control " + std::to_string(control));
    m_editor.GotoDlgCtrl(control);
    // The reference tells only the two text fields apart; the item id field counts as Elsewhere.
    m_reference.SetFocus(control == IDC_MASTER_TEXT       ? ReferenceEditor::Focus::MasterText
                         : control == IDC_TRANSLATED_TEXT ? ReferenceEditor::Focus::TranslatedText
                                                          : ReferenceEditor::Focus::Elsewhere);
}

void EditorSideBySide::Save(unsigned command)
{
    PressIfEnabled(command);
    // Compared even when the command was disabled, so a write that should not have happened shows
    // too.
    CompareFiles();
}

// Both pairs are compared whichever file was saved, so a save that reaches the wrong file is
// noticed.
void EditorSideBySide::CompareFiles()
{
    ASSERT_PRED_FORMAT2(SameBytes, ReadFile(m_referenceMasterPath), ReadFile(m_masterPath)) << Trail();
    ASSERT_PRED_FORMAT2(SameBytes, ReadFile(m_referenceTranslationPath), ReadFile(m_translationPath)) << Trail();
}

void EditorSideBySide::Compare()
{
    // A failed ASSERT leaves only the function it stands in, so Step still gets here after one.
    // Returning keeps the first difference from being followed by others that it caused.
    if (HasFailure())
        return;
    ASSERT_EQ(m_editor.ShownItem(), m_reference.Shown()) << Trail();
    ASSERT_EQ(m_editor.FlagState(), m_reference.FlagState()) << Trail();
    for (const unsigned command : kRuledCommands)
        ASSERT_EQ(IsEnabled(command), m_reference.IsEnabled(command))
            << "the rule of " << CommandName(command) << Trail();
}

TEST_P(EditorSideBySide, ShowTheSameItemsAndWriteTheSameBytes)
{
    // Seed 1 starts with the handwritten file on both sides. The other seeds start from generated
    // files, where a file without a root is picked only for the translation.
    if (GetParam() == 1)
        StartFrom(m_files.File(Kind::Handwritten), m_files.File(Kind::Handwritten));
    else
        StartFrom(m_files.File(m_random.Pick({Kind::Quirky, Kind::UniqueItems, Kind::Sorted})),
                  m_files.File(m_random.Pick({Kind::Quirky, Kind::UniqueItems, Kind::Sorted, Kind::NoRoot})));
    Compare();
    for (int step = 0; step < DifferentialSteps(kDefaultSteps) && !HasFailure(); ++step)
        Step();
}

// The end of the range is left out, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, EditorSideBySide, testing::Range<std::uint32_t>(1, 13));

} // namespace
