// A save with each of its file system calls failing in turn, once or from
// then on, with the errors a failing disk gives: what the save reports must
// be what the file holds. The old bytes are never lost unless the new ones
// are in place, nothing the save reports unchanged is, and the next save
// finds no file of an earlier one left beside the file.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "failingcalls.h"
#include "wholefile.h"
#include "xmllanguages.h"

namespace {

using Outcome = FileReplacementResult::Outcome;

// The new text is shorter than the old, so that a file written in place and
// not cut to its new length holds neither.
const std::string kOldBytes = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n"
                              "    <item id=\"1\">Old "
                              + std::string(300, 'o') + "</item>\r\n    <item id=\"2\">Kept</item>\r\n</language>\r\n";
constexpr const char* kNewText = "New";

// How the file is saved: a new file renamed over it, or, with a second hard
// link, the file itself written.
enum class Way { ByRename, InPlace };

struct CallFailureRow {
    const char* name;
    Way way;
    int error;
    bool persistent;
};

void PrintTo(const CallFailureRow& row, std::ostream* out)
{
    *out << row.name;
}

// On a tmpfs where there is one: the syncs of several hundred saves then cost nothing.
QString ScratchTemplate()
{
    return QDir(QStringLiteral("/dev/shm")).exists()
               ? QStringLiteral("/dev/shm/parlendo-savecalls-XXXXXX")
               : QDir::temp().filePath(QStringLiteral("parlendo-savecalls-XXXXXX"));
}

std::string Encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The path a message names as holding the old content, if any: what
// follows "kept in " up to the end of that sentence.
std::optional<QString> KeptCopy(const std::string& message)
{
    static const std::string kKeptIn = "kept in ";
    const std::size_t at = message.find(kKeptIn);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + kKeptIn.size();
    const std::size_t end = message.find(". ", from);
    if (end == std::string::npos && !message.ends_with('.'))
        return std::nullopt;
    return QFile::decodeName(
        message.substr(from, (end == std::string::npos ? message.size() - 1 : end) - from).c_str());
}

class EachCallFailing : public testing::TestWithParam<CallFailureRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid()) << m_folder.errorString().toStdString();
        m_file = m_folder.filePath(QStringLiteral("translation.lng"));
        m_link = m_folder.filePath(QStringLiteral("link.lng"));
        Arrange();
        m_newBytes = [&] {
            XMLLanguages document;
            EXPECT_TRUE(document.Open(Encoded(m_file)));
            document.PutItem(1, kNewText);
            EXPECT_TRUE(document.Save());
            return ReadBytes(m_file);
        }();
    }

    // The file with its old bytes, and a second name for it where it is to
    // be written in place.
    void Arrange()
    {
        for (const QString& entry : QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(m_folder.filePath(entry)));
        WriteBytes(m_file, kOldBytes);
        if (GetParam().way == Way::InPlace) {
            ASSERT_EQ(::link(Encoded(m_file).c_str(), Encoded(m_link).c_str()), 0) << std::strerror(errno);
        }
    }

    QStringList Names() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QStringList OldContentCopies() const
    {
        return QDir(m_folder.path()).entryList({QStringLiteral(".translation.lng.old-*")}, QDir::Files | QDir::Hidden);
    }

    // What the save said against what the file holds.
    void ExpectTruthfulReport(const XMLLanguages& document, bool saved, bool struck) const
    {
        const std::string bytes = ReadBytes(m_file);
        const std::string& failure = document.WriteFailure();
        switch (document.WriteOutcome()) {
        case Outcome::Replaced:
            EXPECT_TRUE(saved);
            EXPECT_EQ(bytes, m_newBytes);
            EXPECT_EQ(failure, "");
            break;
        case Outcome::Unconfirmed:
            EXPECT_TRUE(saved);
            EXPECT_EQ(bytes, m_newBytes);
            EXPECT_NE(failure.find("folder"), std::string::npos) << failure;
            break;
        case Outcome::Unchanged:
            EXPECT_FALSE(saved);
            EXPECT_EQ(bytes, kOldBytes) << "reported as it was: " << failure;
            EXPECT_NE(failure, "");
            break;
        case Outcome::Torn: {
            EXPECT_FALSE(saved);
            const std::optional<QString> kept = KeptCopy(failure);
            ASSERT_TRUE(kept) << "the failure must name the file that keeps the old content: " << failure;
            EXPECT_EQ(ReadBytes(*kept), kOldBytes) << failure;
            break;
        }
        }
        if (GetParam().way == Way::InPlace) {
            EXPECT_EQ(ReadBytes(m_link), bytes) << "both names are one file";
        }
        for (const QString& copy : OldContentCopies())
            EXPECT_EQ(ReadBytes(m_folder.filePath(copy)), kOldBytes) << "a copy of the old bytes must be whole";
        // The file's stamp is taken with calls of its own: where those fail,
        // the next save asks whether to overwrite rather than assume.
        if (!GetParam().persistent && !(struck && document.WriteOutcome() == Outcome::Replaced)) {
            EXPECT_FALSE(document.SaveTargetChanged()) << "what the save left is no other program's change";
        }
    }

    // A torn file does not open as if it were whole: its open says where
    // the old content is.
    void ExpectNextOpenTellsTheTruth() const
    {
        XMLLanguages document;
        const std::string bytes = ReadBytes(m_file);
        if (document.Open(Encoded(m_file))) {
            EXPECT_TRUE(bytes == kOldBytes || bytes == m_newBytes) << "a torn file opened";
            return;
        }
        const std::optional<QString> kept = KeptCopy(document.OpenFailure());
        ASSERT_TRUE(kept) << "the open must say where the old content is: " << document.OpenFailure();
        EXPECT_EQ(ReadBytes(*kept), kOldBytes);
    }

    QTemporaryDir m_folder{ScratchTemplate()};
    QString m_file;
    QString m_link;
    std::string m_newBytes;
};

TEST_P(EachCallFailing, ReportsWhatTheFileHolds)
{
    const CallFailureRow& row = GetParam();
    const QStringList names = [&] {
        Arrange();
        return Names();
    }();
    int calls = 0;
    for (bool struck = true; struck && !HasFatalFailure();) {
        ++calls;
        SCOPED_TRACE("call " + std::to_string(calls) + " failing");
        Arrange();
        XMLLanguages document;
        ASSERT_TRUE(document.Open(Encoded(m_file)));
        document.PutItem(1, kNewText);
        bool saved = false;
        {
            const FailingCalls failing(calls, row.persistent, row.error);
            saved = document.Save();
            struck = failing.Struck();
        }
        if (!struck) {
            EXPECT_TRUE(saved) << document.WriteFailure();
            EXPECT_EQ(document.WriteOutcome(), Outcome::Replaced);
        }
        ExpectTruthfulReport(document, saved, struck);
        ExpectNextOpenTellsTheTruth();

        // The next save puts the file right and removes what this one left.
        ASSERT_TRUE(document.Save()) << document.WriteFailure();
        EXPECT_EQ(document.WriteOutcome(), Outcome::Replaced);
        EXPECT_EQ(ReadBytes(m_file), m_newBytes);
        EXPECT_EQ(Names(), names);
    }
    EXPECT_GT(calls, 10) << "the save should make more calls than that";
}

INSTANTIATE_TEST_SUITE_P(Calls, EachCallFailing,
                         testing::Values(CallFailureRow{"ByRenameEioOnce", Way::ByRename, EIO, false},
                                         CallFailureRow{"ByRenameEioFromThenOn", Way::ByRename, EIO, true},
                                         CallFailureRow{"ByRenameEnospcOnce", Way::ByRename, ENOSPC, false},
                                         CallFailureRow{"ByRenameEnospcFromThenOn", Way::ByRename, ENOSPC, true},
                                         CallFailureRow{"ByRenameErofsOnce", Way::ByRename, EROFS, false},
                                         CallFailureRow{"ByRenameErofsFromThenOn", Way::ByRename, EROFS, true},
                                         CallFailureRow{"InPlaceEioOnce", Way::InPlace, EIO, false},
                                         CallFailureRow{"InPlaceEioFromThenOn", Way::InPlace, EIO, true},
                                         CallFailureRow{"InPlaceEnospcOnce", Way::InPlace, ENOSPC, false},
                                         CallFailureRow{"InPlaceEnospcFromThenOn", Way::InPlace, ENOSPC, true},
                                         CallFailureRow{"InPlaceErofsOnce", Way::InPlace, EROFS, false},
                                         CallFailureRow{"InPlaceErofsFromThenOn", Way::InPlace, EROFS, true}),
                         [](const testing::TestParamInfo<CallFailureRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
