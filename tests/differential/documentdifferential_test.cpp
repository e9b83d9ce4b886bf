// XMLLanguages side by side with ReferenceLanguages: long random sequences
// of item operations on both, from the same files, comparing every lookup
// and every byte saved.
//
// Each seed runs DifferentialSteps(kDefaultSteps) steps. For a longer run:
//   PARLENDO_DIFFERENTIAL_STEPS=200000 tests/differential/differential_tests --gtest_filter='*DocumentsSideBySide*'
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "differentialsteps.h"
#include "languagefilegenerator.h"
#include "languagefiletest.h"
#include "referencelanguages.h"
#include "runlog.h"
#include "xmllanguages.h"

namespace {

using Kind = LanguageFileGenerator::Kind;

constexpr int kDefaultSteps = 1500;

// What the lookups give for every id of the range, a line for each.
template <class Document>
std::string Lookups(Document& document)
{
    std::string lookups = document.HasOnlyUniqueItems() ? "only unique items" : "repeats or other elements";
    // Appended piece by piece: a literal in front of a temporary string
    // inserts at its start, where GCC 12 at -O3 warns falsely of overlap.
    for (int id = LanguageFileGenerator::kLowestId - 1; id <= LanguageFileGenerator::kHighestId + 1; ++id) {
        lookups.append("\n").append(std::to_string(id)).append(": \"").append(document.ItemText(id));
        lookups.append("\", previous ").append(std::to_string(document.PrevItemId(id)));
        lookups.append(", next ").append(std::to_string(document.NextItemId(id)));
    }
    return lookups;
}

class DocumentsSideBySide : public LanguageFileTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    void Step();

    void OpenBoth(const std::string& file, const std::string& description);
    void ReopenSaved();
    void Save();
    // Every lookup for every id of the range, and the walks' shortcut.
    void CompareEverything();

    std::string Trail() const { return m_log.Trail(); }

    // What was seen at a revision of the real document: anything that
    // differs later must come with another revision.
    struct Seen {
        std::uint64_t revision = 0;
        std::string what;
    };
    std::optional<Seen> m_lookupsSeen;
    std::optional<Seen> m_bytesSeen;

    RandomPicks m_random{GetParam()};
    LanguageFileGenerator m_files{m_random};
    RunLog m_log{GetParam()};
    XMLLanguages m_real;
    ReferenceLanguages m_reference;
};

void DocumentsSideBySide::Step()
{
    const int id = m_files.SomeId();
    switch (m_random.Between(0, 19)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {
        const std::string text = m_random.Pick<std::string>(
            {"", "x", "new text", "a & b", "<tag>", "two\r\nlines", "\xC3\xA4", std::string("cut\0off", 7)});
        m_log.Step("PutItem(" + std::to_string(id) + ", \"" + text + "\")");
        m_real.PutItem(id, text);
        m_reference.PutItem(id, text);
        break;
    }
    case 5:
    case 6:
    case 7:
        m_log.Step("DeleteItem(" + std::to_string(id) + ")");
        m_real.DeleteItem(id);
        m_reference.DeleteItem(id);
        break;
    case 8:
    case 9:
        m_log.Step("SortById()");
        m_real.SortById();
        m_reference.SortById();
        break;
    case 10:
        m_log.Step("FirstItemId()");
        ASSERT_EQ(m_real.FirstItemId(), m_reference.FirstItemId()) << Trail();
        break;
    case 11:
        Save();
        break;
    case 12:
        if (m_random.OneIn(8))
            ReopenSaved();
        break;
    case 13:
        if (m_random.OneIn(3))
            OpenBoth(m_files.File(m_random.Pick({Kind::Quirky, Kind::UniqueItems, Kind::Sorted, Kind::NoRoot})),
                     "a new file");
        break;
    default:
        // A walk by the two steps, as the editor walks.
        const bool forward = m_random.OneIn(2);
        m_log.Step(std::string(forward ? "walk forward" : "walk back") + " from " + std::to_string(id));
        for (int real = id, reference = id, steps = 0; real != -1 && steps < 64; ++steps) {
            real = forward ? m_real.NextItemId(real) : m_real.PrevItemId(real);
            reference = forward ? m_reference.NextItemId(reference) : m_reference.PrevItemId(reference);
            ASSERT_EQ(real, reference) << "step " << steps << Trail();
        }
    }
    CompareEverything();
}

void DocumentsSideBySide::OpenBoth(const std::string& file, const std::string& description)
{
    m_log.Start(description + ":\n" + file);
    ASSERT_EQ(m_real.Open(WriteFile("real.lng", file)), m_reference.Open(WriteFile("reference.lng", file))) << Trail();
}

void DocumentsSideBySide::ReopenSaved()
{
    if (m_real.SaveTarget().empty())
        return;
    m_log.Step("open the saved files again");
    ASSERT_EQ(m_real.Open(m_real.SaveTarget()), m_reference.Open(PathOf("reference.lng"))) << Trail();
}

void DocumentsSideBySide::Save()
{
    m_log.Step("Save()");
    const bool saved = m_real.Save();
    ASSERT_EQ(saved, m_reference.Save()) << Trail();
    if (!saved)
        return;
    const std::string bytes = ReadFile(m_real.SaveTarget());
    ASSERT_PRED_FORMAT2(SameBytes, ReadFile(PathOf("reference.lng")), bytes) << Trail();
    if (m_bytesSeen && m_bytesSeen->revision == m_real.Revision()) {
        ASSERT_PRED_FORMAT2(SameBytes, m_bytesSeen->what, bytes) << "a change kept the revision" << Trail();
    }
    m_bytesSeen = Seen{m_real.Revision(), bytes};
}

void DocumentsSideBySide::CompareEverything()
{
    if (HasFatalFailure())
        return;
    const std::string lookups = Lookups(m_real);
    ASSERT_EQ(lookups, Lookups(m_reference)) << Trail();
    if (m_lookupsSeen && m_lookupsSeen->revision == m_real.Revision()) {
        ASSERT_EQ(m_lookupsSeen->what, lookups) << "a change kept the revision" << Trail();
    }
    m_lookupsSeen = Seen{m_real.Revision(), lookups};
}

TEST_P(DocumentsSideBySide, GiveTheSameResultsAndBytes)
{
    const Kind start = m_random.Pick({Kind::Quirky, Kind::UniqueItems, Kind::Sorted, Kind::NoRoot});
    if (GetParam() == 1)
        OpenBoth(m_files.File(Kind::Handwritten), "the handwritten file");
    else if (!m_random.OneIn(5))
        OpenBoth(m_files.File(start), "a generated file");
    else
        m_log.Start("a document never opened");
    for (int step = 0; step < DifferentialSteps(kDefaultSteps) && !HasFatalFailure(); ++step)
        Step();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DocumentsSideBySide, testing::Range<std::uint32_t>(1, 21));

} // namespace
