#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

// A translator's session that ends in saving the translation: opens
// master.lng and translation.lng of a folder, types a new text for the item
// shown first, steps to the next item and saves. A test runs it in a child
// process of its own, so that the save can be failed from outside and the
// folder looked at after.
class SaveSession {
public:
    // What the session expects of its save: done, done but not confirmed on
    // disk, or refused.
    enum class Expect { Saved, Unconfirmed, Refused };
    // Whether the translated file on disk changes while it is open; the
    // session then answers Yes each time it is asked to overwrite it.
    enum class Meanwhile { NothingChanges, FileChanges };

    static constexpr const char* kMasterName = "master.lng";
    static constexpr const char* kTranslationName = "translation.lng";

    SaveSession(QString folder, Expect expect, Meanwhile meanwhile = Meanwhile::NothingChanges)
        : m_folder(std::move(folder)),
          m_expect(expect),
          m_meanwhile(meanwhile)
    {
    }

    // Runs the session here; `beforeSave` may change the world while the
    // files are open. A save that was refused must be reported, leave the
    // work unsaved and keep the window open through the close sequence.
    void Run(const std::function<void()>& beforeSave = {}) const;

    // What a child run of this program needs to run the session.
    static std::vector<std::string> ChildArguments();
    std::map<std::string, std::string> ChildVariables() const;
    // In a child run, registers the one test that runs the session; called
    // by main before the tests start.
    static void RegisterIfChild();

    // The text the session types, and the bytes its save writes over
    // `translation` when opening the master showed `shownId`.
    static QString TypedText();
    static std::string SavedTranslation(const std::string& translation, int shownId);

private:
    static std::optional<SaveSession> FromEnvironment();

    QString m_folder;
    Expect m_expect;
    Meanwhile m_meanwhile;
};
