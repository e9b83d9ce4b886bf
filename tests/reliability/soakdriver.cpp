/*
 * Runs a seeded random walk over the editor's commands against a small model of its four flags,
 * `m_expected`. Each handler asks before running whether the command is enabled and an item is
 * current, queues the answers to the prompts in the order they will come, runs the command and
 * then updates the model. The checks after each step compare model and editor, and a save is also
 * read back from disk. Commands, answers, ids and texts are all drawn from `m_random`, so adding,
 * dropping or reordering a draw changes the walk that a seed gives.
 */
#include "soakdriver.h"

#include <array>
#include <set>

#include <gtest/gtest.h>

#include "resource.h"
#include "samplelanguagefiles.h"
#include "textconversion.h"

namespace {

// Markup characters and two-byte UTF-8 letters are among the words, so a save and reopen has to
// bring both escaping and encoding through unchanged.
constexpr std::array<const char*, 10> kWords = {"Datei", "öffnen",   "Größe",       "<Einstellungen>", "speichern",
                                                "&",     "Dokument", "\"zitiert\"", "l'été",           "Ä"};

// Find item folds A to Z and nothing else.
QString FoldAsciiCase(QString text)
{
    // Letters beyond ASCII keep their case: "ÖFFNEN" becomes "Öffnen", which does not match
    // "öffnen", while "DATEI" becomes "datei" and matches "Datei".
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return text;
}

} // namespace

// The members are built in the order the class declares them: `m_user` installs itself as the user
// interface before `m_editor` exists, and both exist before `m_driver` is given them. Destruction
// runs the other way round.
SoakDriver::SoakDriver(QString masterPath, QString translationPath, std::uint32_t seed)
    : m_masterPath(std::move(masterPath)),
      m_translationPath(std::move(translationPath)),
      m_random(seed),
      m_pick(Weights()),
      m_driver(m_editor, m_user)
{
}

// Entry i is the weight of `Commands()[i]`, so the number `m_pick` draws is used directly as an
// index into that table.
std::discrete_distribution<std::size_t> SoakDriver::Weights()
{
    std::vector<double> weights;
    for (const Command& command : Commands())
        weights.push_back(command.weight);
    // The weights need not add up to 1, as the distribution divides by their sum. That sum is 76.5
    // here, so typing, with weight 20, makes up about 26 of 100 steps.
    return {weights.begin(), weights.end()};
}

const std::vector<SoakDriver::Command>& SoakDriver::Commands()
{
    // Built once, on the first call, so the reference that Step takes stays valid while the
    // command runs.
    static const std::vector<Command> commands = {
        {"type a translation", 20, &SoakDriver::TypeTranslation},
        {"next item", 12, [](SoakDriver& soak) { soak.Navigate(ID_ITEMS_NEXTITEM); }},
        {"previous item", 6, [](SoakDriver& soak) { soak.Navigate(ID_ITEMS_PREVIOUSITEM); }},
        {"first item", 2, [](SoakDriver& soak) { soak.Navigate(ID_ITEMS_FIRSTITEM); }},
        {"last item", 2, [](SoakDriver& soak) { soak.Navigate(ID_ITEMS_LASTITEM); }},
        {"next untranslated", 4, [](SoakDriver& soak) { soak.Navigate(ID_ITEMS_NEXTUNTRANSLATED); }},
        {"previous untranslated", 3, [](SoakDriver& soak) { soak.Navigate(ID_ITEMS_PREVIOUSUNTRANSLATED); }},
        {"goto item", 5, [](SoakDriver& soak) { soak.GotoItem(true); }},
        {"goto item, cancelled", 1, [](SoakDriver& soak) { soak.GotoItem(false); }},
        {"new item", 3, [](SoakDriver& soak) { soak.NewItem(true); }},
        {"new item, cancelled", 1, [](SoakDriver& soak) { soak.NewItem(false); }},
        {"delete item", 2, &SoakDriver::DeleteItem},
        {"find in the master", 3, [](SoakDriver& soak) { soak.FindItem(IDC_MASTER_TEXT, true); }},
        {"find in the translation", 3, [](SoakDriver& soak) { soak.FindItem(IDC_TRANSLATED_TEXT, true); }},
        {"find, cancelled", 1, [](SoakDriver& soak) { soak.FindItem(IDC_TRANSLATED_TEXT, false); }},
        {"save master", 2, &SoakDriver::SaveMaster},
        {"save translation", 3, &SoakDriver::SaveTranslation},
        {"reopen master", 1, [](SoakDriver& soak) { soak.ReopenMaster(true); }},
        {"reopen master, cancelled", 0.5, [](SoakDriver& soak) { soak.ReopenMaster(false); }},
        {"reopen translation", 1.5, [](SoakDriver& soak) { soak.ReopenTranslation(true); }},
        {"reopen translation, cancelled", 0.5, [](SoakDriver& soak) { soak.ReopenTranslation(false); }},
    };
    return commands;
}

void SoakDriver::Start()
{
    // The order matters: a confirmed open of the master leaves no translation loaded, so a
    // translation opened first would be dropped again.
    ReopenMaster(true);
    ReopenTranslation(true);
    CheckInvariants();
}

void SoakDriver::Step()
{
    const Command& command = Commands()[m_pick(m_random)];
    // Set before the command runs, so that LastCommand() already names it if a check fails inside
    // the handler.
    m_lastCommand = command.name;
    command.give(*this);
    CheckInvariants();
}

// No expected flag changes here. Typed text makes the translation dirty only when a later command
// stores it.
void SoakDriver::TypeTranslation()
{
    // A read-only field takes no typing.
    if (m_driver.CanType())
        m_driver.Type(SomeText());
}

void SoakDriver::Navigate(unsigned command)
{
    // With an item current there is one in the master, so every navigation
    // that runs then stores.
    const bool stores = m_driver.IsEnabled(command) && HasCurrentItem();
    // Run is called for a disabled command too; the checks after the step then expect unchanged
    // flags. Whether it stores was settled above, because running can change the current item.
    m_driver.Run(command);
    if (stores)
        ExpectStored();
}

void SoakDriver::GotoItem(bool confirm)
{
    const bool runs = m_driver.IsEnabled(ID_ITEMS_GOTOITEM);
    const bool stores = runs && confirm && HasCurrentItem();
    // An answer is queued only if the dialog will come. One left in the queue would be held
    // against the next prompt, or fail the test when `m_user` is destroyed.
    if (runs)
        m_user.ExpectModal(IDD_GOTOITEM,
                           confirm ? FillAndConfirm({{IDC_DIALOG_EDIT, QString::number(SomeId())}}) : CancelDialog());
    m_driver.Run(ID_ITEMS_GOTOITEM);
    if (stores)
        ExpectStored();
}

void SoakDriver::NewItem(bool confirm)
{
    const bool runs = m_driver.IsEnabled(ID_ITEMS_NEWITEM);
    const bool stores = runs && confirm && HasCurrentItem();
    if (runs) {
        // Never an empty text: an item without master text cannot be shown.
        m_user.ExpectModal(IDD_NEWITEM, confirm ? FillAndConfirm({{IDC_ITEM_ID, QString::number(SomeId())},
                                                                  {IDC_NEWITEM_TEXT, SomeText() + "."}})
                                                : CancelDialog());
    }
    m_driver.Run(ID_ITEMS_NEWITEM);
    // The master is expected to be dirty whatever id was drawn, even one that it already holds.
    if (runs && confirm)
        m_expected.masterDirty = 1;
    if (stores)
        ExpectStored();
}

void SoakDriver::DeleteItem()
{
    // CheckInvariants holds this command to being enabled only with a master loaded and an item
    // current, so `runs` needs no further test of the item.
    const bool runs = m_driver.IsEnabled(ID_ITEMS_DELETEITEM);
    m_driver.Run(ID_ITEMS_DELETEITEM);
    if (!runs)
        return;
    // A deletion counts as a change to both documents, and no look is taken at whether the
    // translation had a text for the item.
    m_expected.masterDirty = 1;
    if (m_expected.translationLoaded)
        m_expected.translationDirty = 1;
}

void SoakDriver::FindItem(int focusedField, bool confirm)
{
    // The focused field decides which document Find item searches, and `searched` below follows
    // the same choice.
    m_editor.GotoDlgCtrl(focusedField);
    const bool runs = m_driver.IsEnabled(ID_ITEMS_FINDITEM);
    // A word of the texts, in any case, or a piece of the item shown.
    const QString text = OneIn(2) ? QString::fromUtf8(kWords[m_random() % kWords.size()]).toUpper()
                                  : QString::fromStdString(m_editor.ShownItem().master).mid(5, 3);
    XMLLanguages& searched = focusedField == IDC_MASTER_TEXT ? m_editor.Master() : m_editor.Translation();
    // The match has to be worked out before the command runs, because the search starts at the
    // current item and the command moves it.
    const int match = runs && confirm ? NextMatch(searched, text) : -1;
    if (runs)
        m_user.ExpectModal(IDD_FIND, confirm ? FillAndConfirm({{IDC_DIALOG_EDIT, text}}) : CancelDialog());
    m_driver.Run(ID_ITEMS_FINDITEM);
    // This also covers a disabled or cancelled search: nothing is stored then and the flags stay
    // as they were.
    if (match < 0)
        return;
    ExpectStored();
    // A search of the translation can stop at an id the master has no text for. Such an item
    // cannot be shown, so the current item is compared only when there is a master text.
    if (!m_editor.Master().ItemText(match).empty()) {
        EXPECT_EQ(m_editor.CurrentItemId(), match) << "a search shows the item it finds";
    }
}

void SoakDriver::SaveMaster()
{
    const bool runs = m_driver.IsEnabled(ID_FILE_SAVEMASTER);
    const bool stores = runs && HasCurrentItem();
    m_driver.Run(ID_FILE_SAVEMASTER);
    if (!runs)
        return;
    // Saving the master stores the shown translated field as well, so this save can turn a clean
    // translation dirty.
    if (stores)
        ExpectStored();
    m_expected.masterDirty = 0;
    ExpectFileHolds(m_masterPath, WalkItems(m_editor.Master()));
}

void SoakDriver::SaveTranslation()
{
    // Enabled only while the translation is dirty, so text that is typed but not yet stored does
    // not enable it.
    const bool runs = m_driver.IsEnabled(ID_FILE_SAVETRANSLATED);
    m_driver.Run(ID_FILE_SAVETRANSLATED);
    if (!runs)
        return;
    m_expected.translationDirty = 0;
    // The document is walked after the save, because saving sorts the items and an earlier walk
    // could have another order than the file.
    ExpectFileHolds(m_translationPath, WalkItems(m_editor.Translation()));
}

void SoakDriver::ReopenMaster(bool confirm)
{
    // The close sequence's questions come first; each Yes is that save.
    const bool savesMaster = m_expected.masterDirty && OneIn(2);
    if (m_expected.masterDirty)
        m_user.ExpectQuestion("Save changes to master language file?", savesMaster);
    // This must come before `asksTranslation` is worked out, because the save stores the shown
    // item and can bring up the second question. With flags {1, 1, 1, 0}, an item current and Yes,
    // the translation turns dirty and its question follows; after No it stays clean and no
    // question comes.
    if (savesMaster) {
        if (HasCurrentItem())
            ExpectStored();
        m_expected.masterDirty = 0;
    }
    const bool asksTranslation = m_expected.translationLoaded && m_expected.translationDirty;
    const bool savesTranslation = asksTranslation && OneIn(2);
    if (asksTranslation)
        m_user.ExpectQuestion("Save changes to translated language file?", savesTranslation);
    // After No the flag stays 1, which counts if the file dialog is then cancelled: the changes
    // are still there and unsaved.
    if (savesTranslation)
        m_expected.translationDirty = 0;
    m_user.ExpectFileDialog(platform::FileDialogRequest::Kind::Open,
                            confirm ? std::optional<QString>(m_masterPath) : std::nullopt);
    m_driver.Run(ID_FILE_OPENMASTER);
    if (savesMaster)
        ExpectFileHolds(m_masterPath, WalkItems(m_editor.Master()));
    if (savesTranslation)
        ExpectFileHolds(m_translationPath, WalkItems(m_editor.Translation()));
    // Opening a master leaves it alone loaded: the translation counts as closed, and neither
    // document is dirty.
    if (confirm)
        m_expected = Flags{1, 0, 0, 0};
}

void SoakDriver::ReopenTranslation(bool confirm)
{
    // Answering Yes is the translated save: store, sort, write.
    const bool asked = m_expected.translationDirty;
    const bool saves = asked && OneIn(2);
    if (asked)
        m_user.ExpectQuestion("Save changes in translated file?", saves);
    m_user.ExpectFileDialog(platform::FileDialogRequest::Kind::Open,
                            confirm ? std::optional<QString>(m_translationPath) : std::nullopt);
    m_driver.Run(ID_FILE_OPENTRANSLATED);
    // Apart from `confirm`, because the save happens before the file dialog and holds even when
    // that is cancelled.
    if (saves) {
        m_expected.translationDirty = 0;
        ExpectFileHolds(m_translationPath, WalkItems(m_editor.Translation()));
    }
    // Changes that were answered with No are given up only by a confirmed open; after a cancelled
    // one the translation is still dirty.
    if (confirm) {
        m_expected.translationLoaded = 1;
        m_expected.translationDirty = 0;
    }
}

void SoakDriver::ExpectStored()
{
    // A store marks the translation dirty even if the text is the same as before. Without a
    // translation loaded there is nothing to mark.
    if (m_expected.translationLoaded)
        m_expected.translationDirty = 1;
}

int SoakDriver::NextMatch(XMLLanguages& searched, const QString& text)
{
    // An empty `text`, which FindItem passes when the shown master text has five characters or
    // fewer, is contained in every text, so the next item matches.
    const QString wanted = FoldAsciiCase(text);
    std::set<int> passed;
    // The search starts after the current item and does not wrap: with ids 100, 103 and 106 and
    // 103 current, only 106 is looked at. With no item current the loop does not run, and `passed`
    // ends it if an id comes up again.
    for (int id = m_editor.CurrentItemId(); id >= 0 && passed.insert(id).second;) {
        id = searched.NextItemId(id);
        if (id >= 0 && FoldAsciiCase(FromUtf8(searched.ItemText(id))).contains(wanted))
            return id;
    }
    return -1;
}

void SoakDriver::CheckInvariants()
{
    const Flags flags = m_editor.FlagState();
    EXPECT_EQ(flags, m_expected);
    // These two look at the editor's flags alone and so hold whatever the model predicts: only a
    // loaded document can be dirty.
    EXPECT_TRUE(!flags.translationDirty || flags.translationLoaded) << flags;
    EXPECT_TRUE(!flags.masterDirty || flags.masterLoaded) << flags;
    EXPECT_EQ(m_driver.IsEnabled(ID_FILE_SAVEMASTER), flags.masterDirty == 1);
    EXPECT_EQ(m_driver.IsEnabled(ID_FILE_SAVETRANSLATED), flags.translationDirty == 1);
    EXPECT_EQ(m_driver.IsEnabled(ID_ITEMS_GOTOITEM), flags.masterLoaded == 1);
    EXPECT_EQ(m_driver.IsEnabled(ID_ITEMS_DELETEITEM), flags.masterLoaded == 1 && HasCurrentItem());
    ExpectShownItemInMaster();
}

void SoakDriver::ExpectShownItemInMaster()
{
    const EditorUnderTest::Item shown = m_editor.ShownItem();
    if (shown.id.empty()) {
        EXPECT_EQ(shown.master, "") << "no item is current, yet a master text is shown";
        return;
    }
    // Taken from the editor and not from the id field, so that a field lagging behind the current
    // item fails the comparison.
    const int id = m_editor.CurrentItemId();
    const std::string masterText = m_editor.Master().ItemText(id);
    EXPECT_EQ(shown.id, std::to_string(id));
    EXPECT_NE(masterText, "") << "item " << id << " is shown but the master has no text for it";
    EXPECT_EQ(shown.master, FromUtf8(masterText).toStdString());
}

void SoakDriver::ExpectFileHolds(const QString& path, const Items& written)
{
    // A fresh document takes its items from the disk alone, not from the editor's memory. A failed
    // ASSERT leaves only this method; the rest of the step still runs.
    XMLLanguages reopened;
    ASSERT_TRUE(reopened.Open(path.toStdString())) << path.toStdString();
    const Items read = WalkItems(reopened);
    ASSERT_EQ(read.size(), written.size()) << path.toStdString();
    for (std::size_t index = 0; index < read.size(); ++index) {
        ASSERT_EQ(read[index], written[index]) << "item " << index << " of " << path.toStdString();
    }
}

SoakDriver::Items SoakDriver::WalkItems(XMLLanguages& document)
{
    Items items;
    std::set<int> passed;
    for (int id = document.FirstItemId(); id >= 0; id = document.NextItemId(id)) {
        // NextItemId finds its way by id, so a repeated id would lead the walk over the same items
        // for ever.
        if (!passed.insert(id).second) {
            ADD_FAILURE() << "id " << id << " stands twice in a document";
            break;
        }
        items.emplace_back(id, document.ItemText(id));
    }
    return items;
}

// Draws from 90 to 1060, both included. Sample ids are 100, 103, 106 and so on, so from 100
// upwards about one draw in three can hit an item, as far as the file reaches.
int SoakDriver::SomeId()
{
    // Around the ids of the sample files: often one of them, sometimes not.
    return std::uniform_int_distribution<int>(SampleLanguageFiles::ItemId(0) - 10,
                                              SampleLanguageFiles::ItemId(320))(m_random);
}

QString SoakDriver::SomeText()
{
    // Single spaces between words, none at either end: reading a file
    // keeps exactly these.
    QString text;
    // A count of 0 gives the empty text, which TypeTranslation types as it is and NewItem
    // lengthens with a full stop.
    const int words = std::uniform_int_distribution<int>(0, 6)(m_random);
    for (int word = 0; word < words; ++word) {
        if (word > 0)
            text += OneIn(8) ? "\r\n" : " ";
        text += QString::fromUtf8(kWords[m_random() % kWords.size()]);
    }
    return text;
}
