// One key press through the window's dispatch: the drop-down holding the
// key's command runs every rule of its items, the command's rule runs once
// more, then its handler. Beside it the same press on the plain model of the
// editor, which scans the documents from the start for every id.

#include <map>
#include <memory>
#include <vector>

#include "keybenchmarks.h"

#include "editorsession.h"
#include "measuring.h"
#include "menu.h"
#include "pairarguments.h"
#include "referenceeditor.h"
#include "resource.h"
#include "resourceloaders.h"

namespace {

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Find item searches the whole master for this and finds nothing.
const QString kNoMatch = QStringLiteral("#no such text#");

// The plain model scans quadratically; beyond this size one press takes
// longer than the whole run may.
constexpr int kLargestReferencePair = 10000;

// Where the press starts: the first item of a fully translated file, where
// the untranslated walks cross everything, or the middle of the other.
int StartOf(const SamplePair& pair)
{
    return pair.untranslatedEvery == 0 ? pair.FirstId() : pair.MiddleId();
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
    return MedianSeconds(runs, [&] { reference.GotoItem(std::uint32_t(StartOf(pair))); },
                         [&] { PressOnReference(reference, dropDown, command); });
}

void KeyPress(benchmark::State& state, KeyCase key)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session(pair);
    session.FindInMaster(kNoMatch);
    const double seconds =
        TimeLoop(state, [&] { session.ArriveAt(StartOf(pair)); }, [&] { session.Press(key.key, key.modifiers); });
    if (pair.items <= kLargestReferencePair)
        ReportBeside(state, seconds, ReferencePressSeconds(pair, key), "the plain model");
    else
        state.SetLabel("the plain model is too slow at this size");
}

} // namespace

BENCHMARK_CAPTURE(KeyPress, F3_next_item, KeyCase{Qt::Key_F3, Qt::NoModifier})->Apply(OnEveryPair);
BENCHMARK_CAPTURE(KeyPress, PageDown_next_untranslated, KeyCase{Qt::Key_PageDown, Qt::NoModifier})->Apply(OnEveryPair);
BENCHMARK_CAPTURE(KeyPress, CtrlF3_last_item, KeyCase{Qt::Key_F3, Qt::ControlModifier})->Apply(OnEveryPair);
BENCHMARK_CAPTURE(KeyPress, CtrlF_find_no_match, KeyCase{Qt::Key_F, Qt::ControlModifier})->Apply(OnEveryPair);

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
