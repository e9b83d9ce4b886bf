#include "keybenchmarks.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editorsession.h"
#include "goaltable.h"
#include "measuring.h"
#include "menu.h"
#include "pairarguments.h"
#include "referenceeditor.h"
#include "resource.h"
#include "resourceloaders.h"

namespace {

// Find item searches the whole master for this and finds nothing.
const QString kNoMatch = QStringLiteral("#no such text#");

// The plain model scans quadratically; beyond this size one press takes
// longer than the whole run may.
constexpr int kLargestReferencePair = 10000;
// Goals hold from this size on.
constexpr int kSmallestGoalPair = 100000;
constexpr double kKeyLimit = 16e-3;
constexpr double kFindLimit = 50e-3;
// More than the few changes a document once kept.
constexpr int kStoresBeforeFind = 100;

enum class Direction { Forward, Backward };

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Where a walk of the key has the farthest to go in a fully translated file.
    Direction direction = Direction::Forward;
    // Whether the plain model can run the command without a dialog.
    bool onReference = false;
};

// Where the press starts: the end of a fully translated file that the key
// walks away from, where the untranslated walks cross everything, or the
// middle of the other.
int StartOf(const SamplePair& pair, Direction direction)
{
    if (pair.untranslatedEvery != 0)
        return pair.MiddleId();
    return direction == Direction::Forward ? pair.FirstId() : pair.LastId();
}

// An id between two items of the middle: New item adds it, Delete item takes it away.
int NewIdOf(const SamplePair& pair)
{
    return pair.MiddleId() + 1;
}

std::string KindOf(const SamplePair& pair)
{
    return pair.untranslatedEvery == 0 ? "fully translated" : "every 10th untranslated";
}

void RecordKeyGoal(const std::string& name, const SamplePair& pair, double seconds, double limit)
{
    if (pair.items < kSmallestGoalPair)
        return;
    Goals().Record(name + ", " + KindOf(pair), "<= " + Duration(limit), pair.items, Duration(seconds),
                   seconds <= limit);
}

std::vector<unsigned> DropDownCommands(unsigned command)
{
    std::vector<unsigned> commands;
    const std::unique_ptr<platform::Menu> menu = platform::LoadMenu(IDR_MENU);
    if (const platform::Menu* dropDown = menu ? DropDownHolding(*menu, command) : nullptr) {
        for (int position = 0; position < dropDown->GetMenuItemCount(); ++position)
            commands.push_back(dropDown->GetMenuItemID(position));
    }
    return commands;
}

void PressOnReference(ReferenceEditor& reference, const std::vector<unsigned>& dropDown, unsigned command)
{
    for (const unsigned item : dropDown) {
        if (item != 0 && item != platform::Menu::kSubMenuEntry)
            reference.IsEnabled(item);
    }
    if (!reference.IsEnabled(command))
        return;
    if (command == ID_ITEMS_FINDITEM)
        reference.FindItem(&kNoMatch);
    else
        reference.Run(command);
}

// The plain model of the editor with `pair` open. Opening sorts both
// documents, quadratically in the plain model, so each pair is opened once
// for every key.
ReferenceEditor& ReferenceOf(const SamplePair& pair)
{
    static std::map<const SamplePair*, std::unique_ptr<ReferenceEditor>> opened;
    std::unique_ptr<ReferenceEditor>& reference = opened[&pair];
    if (!reference) {
        reference = std::make_unique<ReferenceEditor>(pair.master.toStdString(), pair.translation.toStdString());
        reference->OpenMaster();
        reference->OpenTranslation(false);
        reference->SetFocus(ReferenceEditor::Focus::MasterText);
    }
    return *reference;
}

double ReferencePressSeconds(const SamplePair& pair, const KeyCase& key)
{
    ReferenceEditor& reference = ReferenceOf(pair);
    const unsigned command = CommandOfKey(key.key, key.modifiers);
    const std::vector<unsigned> dropDown = DropDownCommands(command);
    const int runs = pair.items < kLargestReferencePair ? 3 : 1;
    return MedianSeconds(
        runs, [&] { reference.GotoItem(std::uint32_t(StartOf(pair, key.direction))); },
        [&] { PressOnReference(reference, dropDown, command); });
}

void KeyPress(benchmark::State& state, KeyCase key)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session(pair);
    session.FindInMaster(kNoMatch);
    session.AnswerGotoItem(pair.MiddleId());
    const int start = StartOf(pair, key.direction);
    // The first press may read what the later ones reuse; that one is
    // measured after an open.
    session.ArriveAt(start);
    session.Press(key.key, key.modifiers);
    const double seconds = TimeLoop(
        state, [&] { session.ArriveAt(start); }, [&] { session.Press(key.key, key.modifiers); });
    if (key.onReference && pair.items <= kLargestReferencePair)
        ReportBeside(state, seconds, ReferencePressSeconds(pair, key), "the plain model");
    const bool finds = key.key == Qt::Key_F && key.modifiers == Qt::ControlModifier;
    RecordKeyGoal(key.name, pair, seconds, finds ? kFindLimit : kKeyLimit);
}

// F7, adding an item in the middle of the master; each time it is deleted
// again before the next press.
void NewItemPress(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session(pair);
    session.AnswerNewItem(NewIdOf(pair), QStringLiteral("new item"));
    const auto removeNewItem = [&] {
        session.ArriveAt(NewIdOf(pair));
        if (session.CurrentItemId() == NewIdOf(pair))
            session.Run(ID_ITEMS_DELETEITEM);
        session.ArriveAt(pair.MiddleId());
    };
    const double seconds = TimeLoop(state, removeNewItem, [&] { session.Press(Qt::Key_F7); });
    if (session.CurrentItemId() != NewIdOf(pair))
        Fail(QStringLiteral("New item did not show the new item"));
    RecordKeyGoal("F7 New item", pair, seconds, kKeyLimit);
}

// F8, deleting an item New item has just added.
void DeleteItemPress(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session(pair);
    session.AnswerNewItem(NewIdOf(pair), QStringLiteral("new item"));
    const auto addNewItem = [&] {
        session.ArriveAt(pair.MiddleId());
        session.Run(ID_ITEMS_NEWITEM);
        if (session.CurrentItemId() != NewIdOf(pair))
            Fail(QStringLiteral("New item did not show the new item"));
    };
    const double seconds = TimeLoop(state, addNewItem, [&] { session.Press(Qt::Key_F8); });
    if (session.CurrentItemId() == NewIdOf(pair))
        Fail(QStringLiteral("Delete item left the item shown"));
    RecordKeyGoal("F8 Delete item", pair, seconds, kKeyLimit);
}

// A key as the first after both files were opened.
void FirstKeyAfterOpen(benchmark::State& state, KeyCase key)
{
    const SamplePair& pair = PairOf(state);
    std::unique_ptr<EditorSession> session;
    const auto open = [&] {
        session.reset();
        session = std::make_unique<EditorSession>(pair);
        session->FindInMaster(kNoMatch);
    };
    const double seconds = TimeLoop(state, open, [&] { session->Press(key.key, key.modifiers); });
    const bool finds = key.key == Qt::Key_F && key.modifiers == Qt::ControlModifier;
    RecordKeyGoal(
        std::string(key.name)
            + (finds ? ", the first key straight after an open, no idle time" : ", the first key after an open"),
        pair, seconds, finds ? kFindLimit : kKeyLimit);
}

// Find item as the first key after an open and the idle time that follows,
// in which the window brings the master walk index up to date.
void FindAfterIdleTime(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    std::unique_ptr<EditorSession> session;
    const auto openAndIdle = [&] {
        session.reset();
        session = std::make_unique<EditorSession>(pair);
        session->FindInMaster(kNoMatch);
        session->Idle();
    };
    const double seconds = TimeLoop(state, openAndIdle, [&] { session->Press(Qt::Key_F, Qt::ControlModifier); });
    RecordKeyGoal("Ctrl+F Find item, no match, the first key after an open and its idle time", pair, seconds,
                  kFindLimit);
}

// A translator storing items one by one with Return, then searching the
// whole translation from its first item: the items stored went last. Items are shown without a store where no
// store belongs, so the first item stays first.
void FindAfterStores(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session(pair);
    session.FindInTranslation(kNoMatch);
    session.Press(Qt::Key_F, Qt::ControlModifier);
    const auto storeItems = [&] {
        session.Editor().ShowItem(pair.MiddleId());
        for (int store = 0; store < kStoresBeforeFind; ++store)
            session.Press(Qt::Key_Return);
        session.Editor().ShowItem(pair.FirstId());
        session.FindInTranslation(kNoMatch);
    };
    const double seconds = TimeLoop(state, storeItems, [&] { session.Press(Qt::Key_F, Qt::ControlModifier); });
    if (session.CurrentItemId() != pair.FirstId())
        Fail(QStringLiteral("Find item found a text it should not"));
    RecordKeyGoal("Ctrl+F Find item in the translation, no match, after " + std::to_string(kStoresBeforeFind)
                      + " items stored with Return",
                  pair, seconds, kFindLimit);
}

void RegisterKeyPress(const KeyCase& key)
{
    benchmark::RegisterBenchmark((std::string("KeyPress/") + key.name).c_str(), KeyPress, key)->Apply(OnEveryPair);
}

} // namespace

void RegisterKeyBenchmarks()
{
    RegisterKeyPress({"F3 Next item", Qt::Key_F3, Qt::NoModifier, Direction::Forward, true});
    RegisterKeyPress({"Return Next item", Qt::Key_Return, Qt::NoModifier});
    RegisterKeyPress({"F2 Previous item", Qt::Key_F2, Qt::NoModifier, Direction::Backward});
    RegisterKeyPress({"Page Down Next untranslated", Qt::Key_PageDown, Qt::NoModifier, Direction::Forward, true});
    RegisterKeyPress({"Page Up Previous untranslated", Qt::Key_PageUp, Qt::NoModifier, Direction::Backward});
    RegisterKeyPress({"Ctrl+F2 First item", Qt::Key_F2, Qt::ControlModifier, Direction::Backward});
    RegisterKeyPress({"Ctrl+F3 Last item", Qt::Key_F3, Qt::ControlModifier, Direction::Forward, true});
    RegisterKeyPress({"Ctrl+G Goto item", Qt::Key_G, Qt::ControlModifier});
    RegisterKeyPress({"Ctrl+F Find item, no match", Qt::Key_F, Qt::ControlModifier, Direction::Forward, true});
    benchmark::RegisterBenchmark("KeyPress/F7 New item", NewItemPress)->Apply(OnEveryPair);
    benchmark::RegisterBenchmark("KeyPress/F8 Delete item", DeleteItemPress)->Apply(OnEveryPair);
    for (const KeyCase& key : {KeyCase{"Page Down", Qt::Key_PageDown, Qt::NoModifier},
                               KeyCase{"Ctrl+F Find item, no match", Qt::Key_F, Qt::ControlModifier}}) {
        benchmark::RegisterBenchmark((std::string("FirstKeyAfterOpen/") + key.name).c_str(), FirstKeyAfterOpen, key)
            ->Apply(OnEveryPairThrice);
    }
    benchmark::RegisterBenchmark("FirstKeyAfterOpen/Ctrl+F Find item after idle time", FindAfterIdleTime)
        ->Apply(OnEveryPairThrice);
    benchmark::RegisterBenchmark("KeyPress/Ctrl+F Find item in the translation after stores", FindAfterStores)
        ->Apply(OnEveryPair);
}

// The press must refresh the drop-down first: an untranslated rule left
// enabled by hand is grayed again by F3 on the first item of a fully
// translated file.
void ConfirmKeysRefreshTheDropDown()
{
    EditorSession session(SamplePairOf(1000, 0));
    platform::Menu* items = DropDownHolding(*session.Editor().GetMenu(), ID_ITEMS_NEXTUNTRANSLATED);
    if (!items)
        Fail(QStringLiteral("no drop-down holds Next untranslated item"));
    items->EnableMenuItem(items->FindItem(ID_ITEMS_NEXTUNTRANSLATED), true);
    session.Press(Qt::Key_F3);
    if (session.IsEnabledInMenu(ID_ITEMS_NEXTUNTRANSLATED))
        Fail(QStringLiteral("a key press did not refresh its drop-down"));
}
