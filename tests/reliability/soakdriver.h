#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "editordriver.h"

// Gives the editor random commands over a master and a translated file,
// predicting and answering every prompt they bring, and checks after each
// one what the editor promises: the flags as the commands set them, the
// drop-down agreeing with the flags, the item shown standing in the master,
// and every file written reading back as the document that wrote it.
class SoakDriver {
public:
    SoakDriver(QString masterPath, QString translationPath, std::uint32_t seed);

    // Opens the master and then the translation.
    void Start();
    // One random command, then the checks.
    void Step();
    const char* LastCommand() const { return m_lastCommand; }

private:
    using Flags = EditorUnderTest::Flags;
    // Ids and texts in the order a document's walk meets them.
    using Items = std::vector<std::pair<int, std::string>>;

    struct Command {
        const char* name;
        double weight;
        std::function<void(SoakDriver&)> give;
    };
    static const std::vector<Command>& Commands();
    // Picks commands as often as their weights say.
    static std::discrete_distribution<std::size_t> Weights();

    void TypeTranslation();
    // A command without a dialog that stores the translation when it runs
    // with an item current.
    void Navigate(unsigned command);
    void GotoItem(bool confirm);
    void NewItem(bool confirm);
    void DeleteItem();
    void FindItem(int focusedField, bool confirm);
    void SaveMaster();
    void SaveTranslation();
    void ReopenMaster(bool confirm);
    void ReopenTranslation(bool confirm);

    // The flags after a store of the translated field.
    void ExpectStored();
    bool HasCurrentItem() { return m_editor.CurrentItemId() >= 0; }
    // The id Find item stops at in `searched`, or -1.
    int NextMatch(XMLLanguages& searched, const QString& text);

    void CheckInvariants();
    void ExpectShownItemInMaster();
    void ExpectFileHolds(const QString& path, const Items& written);
    static Items WalkItems(XMLLanguages& document);

    int SomeId();
    QString SomeText();
    bool OneIn(int n) { return std::uniform_int_distribution<int>(1, n)(m_random) == 1; }

    QString m_masterPath;
    QString m_translationPath;
    std::mt19937 m_random;
    std::discrete_distribution<std::size_t> m_pick;
    ScriptedUserInterface m_user{QStringLiteral("reliability_tests")};
    EditorWithDocuments m_editor;
    EditorDriver m_driver;
    Flags m_expected;
    const char* m_lastCommand = "start";
};
