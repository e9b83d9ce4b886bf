// Every step of the editor (each file command, each key of its key table,
// the close sequence, the idle steps) run with the N-th allocation failing,
// N = 1, 2, ... until the step completes: at every N the program goes on,
// and the files, the documents and what the editor shows and keeps are
// either as before the step or as the step completes them.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "allocationsweep.h"
#include "commandids.h"
#include "editortest.h"
#include "languagefilewriter.h"
#include "memoryshortage.h"
#include "modalrun.h"
#include "resourceloaders.h"

using failingallocator::Failure;
using platform::FileDialogRequest;

namespace {

// Out of order, so that opening sorts; item 2 untranslated. Texts too long
// for a string to hold without allocating.
constexpr char kMaster[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n"
                           "<item id=\"3\">Cherry, a small red fruit</item><item id=\"1\">Apple, a round fruit</item>"
                           "<item id=\"2\">Banana, a long yellow fruit</item>\n"
                           "</language>\n";
constexpr char kTranslation[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n"
                                "<item id=\"3\">Kirsche, eine kleine rote Frucht</item>"
                                "<item id=\"1\">Apfel, eine runde Frucht</item>\n</language>\n";
constexpr char kOtherMaster[] = "<language version=\"1.0\"><item id=\"7\">Grape</item><item id=\"5\">Lemon</item>"
                                "</language>";
constexpr char kOtherTranslation[] = "<language version=\"1.0\"><item id=\"2\">Banane</item></language>";

// The editor with its documents in reach of the snapshot.
class SweptEditor : public EditorUnderTest {
public:
    SweptEditor()
    {
        // The key table and the menu its keys announce, as the window has them.
        SetMenu(platform::LoadMenu(IDR_MENU));
        OnInitDialog();
    }
    const XMLLanguages& Master() const { return m_master; }
    const XMLLanguages& Translation() const { return m_translation; }
};

// What the editor shows and keeps besides its documents.
struct WindowState {
    EditorFlags flags;
    ShownFields shown;
    std::string masterPath;
    std::string translatedPath;
    bool translatedReadOnly = false;
    bool ended = false;
    bool operator==(const WindowState&) const = default;
};

// What a step may change: the files of the folder, both documents, and what
// the editor shows and keeps.
struct EditorState {
    std::map<std::string, std::string> files;
    std::string master;
    std::string translation;
    WindowState window;
    bool operator==(const EditorState&) const = default;
};

// The parts of `after` that are as in none of the `whole` states (before
// the step, after it, after a part of it that is a command of its own):
// each file, each document, and the rest of the editor, on its own, since a
// step that changes both documents changes each whole.
std::string HalfDone(const EditorState& after, const std::vector<EditorState>& whole)
{
    std::string parts;
    const auto check = [&](const std::string& part, const auto& component) {
        if (std::none_of(whole.begin(), whole.end(),
                         [&](const EditorState& state) { return component(state) == component(after); }))
            parts += " " + part;
    };
    std::set<std::string> names;
    for (const EditorState& state : whole) {
        for (const auto& [name, bytes] : state.files)
            names.insert(name);
    }
    for (const auto& [name, bytes] : after.files)
        names.insert(name);
    for (const std::string& name : names) {
        check("file " + name, [&name](const EditorState& state) {
            const auto file = state.files.find(name);
            return file == state.files.end() ? std::optional<std::string>() : file->second;
        });
    }
    check("master", [](const EditorState& state) { return state.master; });
    check("translation", [](const EditorState& state) { return state.translation; });
    check("window", [](const EditorState& state) { return state.window; });
    return parts;
}

std::ostream& operator<<(std::ostream& out, const EditorState& state)
{
    const WindowState& window = state.window;
    out << "\n  flags " << window.flags << ", shown " << window.shown << ", paths \"" << window.masterPath << "\", \""
        << window.translatedPath << "\"" << (window.translatedReadOnly ? ", read-only" : "")
        << (window.ended ? ", ended" : "") << "\n  master: " << state.master
        << "\n  translation: " << state.translation;
    for (const auto& [name, bytes] : state.files)
        out << "\n  file " << name << ": " << bytes;
    return out;
}

// Where the document saves, by its name in the run's folder, and what it holds.
std::string DocumentState(const XMLLanguages& document)
{
    return QFileInfo(QString::fromStdString(document.SaveTarget())).fileName().toStdString() + " "
           + LanguageFileBytes(document.Tree(), document.HasByteOrderMark());
}

// One run of a step: a folder of its own with the fixture files, a scripted
// user and an editor.
class StepRun {
public:
    StepRun() : m_user(QStringLiteral("allocation_tests"))
    {
        Write("master.lng", kMaster);
        Write("translation.lng", kTranslation);
        Write("other-master.lng", kOtherMaster);
        Write("other-translation.lng", kOtherTranslation);
    }

    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    ScriptedUserInterface& User() { return m_user; }
    SweptEditor& Editor() { return m_editor; }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_editor.PreTranslateMessage({key, modifiers, nullptr});
    }
    void ExpectFile(FileDialogRequest::Kind kind, const char* name) { m_user.ExpectFileDialog(kind, PathOf(name)); }
    void Open(unsigned command, const char* name)
    {
        ExpectFile(FileDialogRequest::Kind::Open, name);
        m_editor.OnCommand(command, false);
    }
    void Type(const char* text) { m_editor.ControlField(IDC_TRANSLATED_TEXT).SetWindowText(QString::fromUtf8(text)); }

    EditorState State()
    {
        EditorState state;
        state.files = FilesIn(m_dir.path());
        state.master = DocumentState(m_editor.Master());
        state.translation = DocumentState(m_editor.Translation());
        state.window.flags = m_editor.FlagState();
        state.window.shown = m_editor.ShownItem();
        state.window.masterPath = m_editor.Text(IDC_MASTER_PATH);
        state.window.translatedPath = m_editor.Text(IDC_TRANSLATED_PATH);
        state.window.translatedReadOnly = m_editor.ControlField(IDC_TRANSLATED_TEXT).IsReadOnly();
        state.window.ended = m_editor.EndResult().has_value();
        return state;
    }

private:
    void Write(const char* name, const char* content)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
    ScriptedUserInterface m_user;
    SweptEditor m_editor;
};

using Action = std::function<void(StepRun&)>;

struct EditorStep {
    const char* name;
    // Brings the editor to where the step starts, every allocation succeeding.
    Action prepare;
    // The answers to the step's prompts.
    Action script;
    // The step, through the entry the window system hands it to.
    Action step;
    // The message it ends with when memory runs short, or none for a step
    // the user did not ask for.
    const char* shortageMessage;
    // A first part of the step that is a command of its own, whole when a
    // later part runs short, from where the step starts; or none.
    Action firstPart = nullptr;
};

void BothOpen(StepRun& run)
{
    run.Open(ID_FILE_OPENMASTER, "master.lng");
    run.Open(ID_FILE_OPENTRANSLATED, "translation.lng");
}

// Both open, item 1 shown, a translation typed for it.
void TypedAtFirst(StepRun& run)
{
    BothOpen(run);
    run.Type("Apfel, rot");
}

void TypedAtSecond(StepRun& run)
{
    BothOpen(run);
    run.Press(Qt::Key_F3);
    run.Type("Banane");
}

void TypedAtLast(StepRun& run)
{
    BothOpen(run);
    run.Press(Qt::Key_F3, Qt::ControlModifier);
    run.Type("Kirsche, rot");
}

// The master changed too: an item added, its translation typed.
void MasterChanged(StepRun& run)
{
    BothOpen(run);
    run.User().ExpectModal(IDD_NEWITEM, [](platform::CDialog& dialog) {
        dialog.ControlField(IDC_ITEM_ID).SetWindowText(QStringLiteral("9"));
        dialog.ControlField(IDC_NEWITEM_TEXT).SetWindowText(QStringLiteral("Zeta"));
        Press(dialog, platform::IDOK);
    });
    run.Press(Qt::Key_F7);
    run.Type("Zeta");
}

void NoPrompts(StepRun&) {}

Action Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers](StepRun& run) { run.Press(key, modifiers); };
}

Action FileChosen(FileDialogRequest::Kind kind, const char* name)
{
    return [kind, name](StepRun& run) { run.ExpectFile(kind, name); };
}

Action Dialog(unsigned templateId, int field, const char* text)
{
    return [templateId, field, text](StepRun& run) {
        run.User().ExpectModal(templateId, TypeAndConfirm(field, QString::fromUtf8(text)));
    };
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

constexpr char kNotEnoughMemory[] = "Not enough memory!";

const EditorStep kSteps[] = {
    {"CtrlN_NewTranslated", BothOpen, FileChosen(FileDialogRequest::Kind::Save, "new.lng"), Key(Qt::Key_N, kCtrl),
     "Failed to create file!"},
    {"CtrlShiftO_OpenMaster", BothOpen, FileChosen(FileDialogRequest::Kind::Open, "other-master.lng"),
     Key(Qt::Key_O, kCtrlShift), "Failed to load file!"},
    {"CtrlO_OpenTranslated", BothOpen, FileChosen(FileDialogRequest::Kind::Open, "other-translation.lng"),
     Key(Qt::Key_O, kCtrl), "Failed to Load file!"},
    {"CtrlShiftS_SaveMaster", MasterChanged, NoPrompts, Key(Qt::Key_S, kCtrlShift), "Failed to save file!"},
    {"CtrlS_SaveTranslated", TypedAtSecond, NoPrompts, Key(Qt::Key_S, kCtrl), "Failed to save file!"},
    {"F8_DeleteItem", TypedAtSecond, NoPrompts, Key(Qt::Key_F8), kNotEnoughMemory},
    {"CtrlF_FindItem",
     [](StepRun& run) {
         TypedAtFirst(run);
         run.Editor().GotoDlgCtrl(IDC_MASTER_TEXT);
     },
     Dialog(IDD_FIND, IDC_DIALOG_EDIT, "ERR"), Key(Qt::Key_F, kCtrl), kNotEnoughMemory},
    {"CtrlF2_FirstItem", TypedAtSecond, NoPrompts, Key(Qt::Key_F2, kCtrl), kNotEnoughMemory},
    {"CtrlG_GotoItem", TypedAtFirst, Dialog(IDD_GOTOITEM, IDC_DIALOG_EDIT, "3"), Key(Qt::Key_G, kCtrl),
     kNotEnoughMemory},
    {"CtrlF3_LastItem", TypedAtFirst, NoPrompts, Key(Qt::Key_F3, kCtrl), kNotEnoughMemory},
    {"F7_NewItem", TypedAtSecond,
     [](StepRun& run) {
         run.User().ExpectModal(IDD_NEWITEM, [](platform::CDialog& dialog) {
             dialog.ControlField(IDC_ITEM_ID).SetWindowText(QStringLiteral("4"));
             dialog.ControlField(IDC_NEWITEM_TEXT).SetWindowText(QStringLiteral("Date"));
             Press(dialog, platform::IDOK);
         });
     },
     Key(Qt::Key_F7), kNotEnoughMemory},
    {"F3_NextItem", TypedAtFirst, NoPrompts, Key(Qt::Key_F3), kNotEnoughMemory},
    {"Enter_NextItem", TypedAtFirst, NoPrompts, Key(Qt::Key_Return), kNotEnoughMemory},
    {"PageDown_NextUntranslated", TypedAtFirst, NoPrompts, Key(Qt::Key_PageDown), kNotEnoughMemory},
    {"F2_PreviousItem", TypedAtSecond, NoPrompts, Key(Qt::Key_F2), kNotEnoughMemory},
    {"PageUp_PreviousUntranslated", TypedAtLast, NoPrompts, Key(Qt::Key_PageUp), kNotEnoughMemory},
    {"Exit_SavesAndCloses", TypedAtSecond,
     [](StepRun& run) { run.User().ExpectQuestion("Save changes to translated language file?", true); },
     [](StepRun& run) { run.Editor().OnCommand(ID_FILE_EXIT, false); }, "Failed to save file!"},
    {"Exit_SavesBothAndCloses", MasterChanged,
     [](StepRun& run) {
         run.User().ExpectQuestion("Save changes to master language file?", true);
         run.User().ExpectQuestion("Save changes to translated language file?", true);
     },
     [](StepRun& run) { run.Editor().OnCommand(ID_FILE_EXIT, false); }, "Failed to save file!",
     // The master's save, which stores the translated text too.
     [](StepRun& run) { run.Press(Qt::Key_S, kCtrlShift); }},
    {"CloseBox_SavesMasterAndCloses",
     [](StepRun& run) {
         // No translation open: only the master's question.
         run.Open(ID_FILE_OPENMASTER, "master.lng");
         run.User().ExpectModal(IDD_NEWITEM, TypeAndConfirm(IDC_ITEM_ID, QStringLiteral("9")));
         run.Press(Qt::Key_F7);
     },
     [](StepRun& run) { run.User().ExpectQuestion("Save changes to master language file?", true); },
     [](StepRun& run) { run.Editor().RequestClose(); }, "Failed to save file!"},
    {"Idle_AfterAStore",
     [](StepRun& run) {
         TypedAtFirst(run);
         run.Press(Qt::Key_F3);
     },
     NoPrompts,
     [](StepRun& run) {
         for (int count = 0; platform::ModalRun::KickIdle(run.Editor(), nullptr, count) && count < 100; ++count) {
         }
     },
     nullptr},
};

void PrintTo(const EditorStep& step, std::ostream* out)
{
    *out << step.name;
}

class EditorSweep : public ::testing::TestWithParam<std::tuple<EditorStep, Failure>> {};

TEST_P(EditorSweep, LeavesEverythingAsBeforeOrDone)
{
    const auto& [row, failure] = GetParam();
    EditorState before;
    EditorState done;
    {
        StepRun run;
        row.prepare(run);
        before = run.State();
        row.script(run);
        row.step(run);
        done = run.State();
        ASSERT_TRUE(run.User().AllAnswered());
    }

    std::vector<EditorState> whole{before, done};
    if (row.firstPart) {
        StepRun run;
        row.prepare(run);
        row.firstPart(run);
        whole.push_back(run.State());
    }
    std::set<std::string> messages;
    const std::int64_t allocations = SweepAllocations([&](std::int64_t n) {
        StepRun run;
        row.prepare(run);
        row.script(run);
        run.User().AllowEndingWith({QStringLiteral("Failed to create file!"), QStringLiteral("Failed to load file!"),
                                    QStringLiteral("Failed to Load file!"), QStringLiteral("Failed to save file!"),
                                    platform::MemoryShortageText()});
        const bool reached = RunFailingAt(
            n, failure, [&] { row.step(run); }, row.name);
        const EditorState after = run.State();
        for (const platform::MessageBoxRequest& message : run.User().Messages())
            messages.insert(message.text.toStdString());
        if (!reached) {
            EXPECT_EQ(after, done) << "a run without a failure did otherwise";
        } else {
            EXPECT_EQ(HalfDone(after, whole), "")
                << "after allocation " << n << " failed:" << after << "\nbefore:" << before << "\ndone:" << done;
        }
        run.User().ForgetExpected();
        return reached;
    });
    if (row.shortageMessage && failure == Failure::Once) {
        EXPECT_TRUE(messages.contains(row.shortageMessage)) << "\"" << row.shortageMessage << "\" never came";
    }
    RecordProperty("allocations", static_cast<int>(allocations));
    std::cout << row.name << ": " << allocations << " allocations\n";
}

std::string RowName(const ::testing::TestParamInfo<EditorSweep::ParamType>& info)
{
    const auto& [row, failure] = info.param;
    return std::string(row.name) + (failure == Failure::Once ? "_Once" : "_FromThenOn");
}

INSTANTIATE_TEST_SUITE_P(Steps, EditorSweep,
                         ::testing::Combine(::testing::ValuesIn(kSteps),
                                            ::testing::Values(Failure::Once, Failure::FromThenOn)),
                         RowName);

} // namespace
