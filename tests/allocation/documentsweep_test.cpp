// Each operation that changes a language document, run with the N-th
// allocation failing, N = 1, 2, ... until it completes, on documents that
// take each way of sorting: after a failure the document is exactly as
// before, reads as before, and the operation then does what it does on a
// document that never failed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "allocationsweep.h"
#include "languagefilewriter.h"
#include "xmllanguages.h"

using failingallocator::Failure;

namespace {

struct Fixture {
    const char* name;
    const char* content;
    // Brings the document to where the operation starts.
    std::function<void(XMLLanguages&)> prepare;
};

struct Operation {
    const char* name;
    std::function<void(XMLLanguages&)> apply;
};

const Fixture kFixtures[] = {
    // Sorted as read: sorting has nothing to do.
    {"Sorted",
     "<language version=\"1.0\"><item id=\"1\">Apple, a round fruit</item><item id=\"2\">Banana, a long "
     "fruit</item><item id=\"3\">Cherry, a small fruit</item></language>",
     [](XMLLanguages&) {}},
    // A few items stored since the last sort: only those are put in place.
    {"StoredSinceSorted",
     "<language version=\"1.0\"><item id=\"1\">Apple, a round fruit</item><item id=\"2\">Banana, a long "
     "fruit</item><item id=\"3\">Cherry, a small fruit</item></language>",
     [](XMLLanguages& document) {
         document.SortById();
         document.PutItem(2, "Banana, stored again");
         document.PutItem(5, "Elderberry, stored new");
     }},
    // Out of order and in other forms: the items that ascend stay.
    {"Unsorted",
     "<language version=\"1.0\"><item id=\"3\">Cherry, a small fruit</item><item id=\"1\" note=\"n\">Apple, "
     "a round fruit</item><item id=\"2\">Banana, a long fruit</item></language>",
     [](XMLLanguages&) {}},
    // Repeated ids, an id not in plain form, a comment: sorting rebuilds all.
    {"Rebuilt",
     "<language version=\"1.0\"><item id=\"2\">Banana, the first of two</item><!-- c --><item id=\"07\">Seven, "
     "not plain</item><item id=\"1\">Apple, a round fruit</item><item id=\"2\">Banana, the second of "
     "two</item></language>",
     [](XMLLanguages&) {}},
};

const Operation kOperations[] = {
    {"PutItemExisting", [](XMLLanguages& document) { document.PutItem(2, "Banana, put again and again"); }},
    {"PutItemNew", [](XMLLanguages& document) { document.PutItem(9, "Ice cream, a new item here"); }},
    {"DeleteItem", [](XMLLanguages& document) { document.DeleteItem(2); }},
    {"SortById", [](XMLLanguages& document) { document.SortById(); }},
    {"PutItemSorted", [](XMLLanguages& document) { document.PutItemSorted(4, "Date, put into its place"); }},
    {"SortThenPutItem", [](XMLLanguages& document) { document.SortThenPutItem(2, "Banana, put after sorting"); }},
};

// Where an id stands on several items, the two changes of these are made
// one after the other, not as one.
bool IsOneChange(const Fixture& fixture, const Operation& operation)
{
    const std::string name = operation.name;
    return std::string(fixture.name) != "Rebuilt" || (name != "PutItemSorted" && name != "SortThenPutItem");
}

std::string Bytes(const XMLLanguages& document)
{
    return LanguageFileBytes(document.Tree(), document.HasByteOrderMark());
}

// What lookups answer, for ids around those of the fixtures.
std::string Lookups(XMLLanguages& document)
{
    std::string answers;
    for (int id = -1; id <= 10; ++id)
        answers += std::to_string(id) + ":" + document.ItemText(id) + "," + std::to_string(document.NextItemId(id))
                   + "," + std::to_string(document.PrevItemId(id)) + ";";
    return answers + std::to_string(document.FirstItemId());
}

class DocumentSweep : public ::testing::TestWithParam<std::tuple<Fixture, Operation, Failure>> {
protected:
    std::unique_ptr<XMLLanguages> Prepared(const Fixture& fixture)
    {
        const QString path = m_dir.filePath(QStringLiteral("document.lng"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.content);
        file.close();
        auto document = std::make_unique<XMLLanguages>();
        EXPECT_TRUE(document->Open(path.toStdString()));
        fixture.prepare(*document);
        return document;
    }

    QTemporaryDir m_dir;
};

void PrintTo(const Fixture& fixture, std::ostream* out)
{
    *out << fixture.name;
}

void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.name;
}

TEST_P(DocumentSweep, LeavesTheDocumentAsBeforeOrDone)
{
    const auto& [fixture, operation, failure] = GetParam();
    const std::unique_ptr<XMLLanguages> reference = Prepared(fixture);
    const std::string before = Bytes(*reference);
    const std::string lookupsBefore = Lookups(*reference);
    operation.apply(*reference);
    const std::string done = Bytes(*reference);
    const std::string lookupsDone = Lookups(*reference);
    // Once more after the first, as a document that never failed does it.
    operation.apply(*reference);
    const std::string doneTwice = Bytes(*reference);

    SweepAllocations([&](std::int64_t n) {
        const std::unique_ptr<XMLLanguages> document = Prepared(fixture);
        const bool reached = RunFailingAt(
            n, failure, [&] { operation.apply(*document); }, operation.name, Escape::BadAlloc);
        const std::string after = Bytes(*document);
        if (after == before) {
            EXPECT_EQ(Lookups(*document), lookupsBefore) << "allocation " << n;
            operation.apply(*document);
            EXPECT_EQ(Bytes(*document), done) << "done after allocation " << n << " failed";
        } else {
            EXPECT_EQ(after, done) << "allocation " << n << " failed, before:\n" << before;
            EXPECT_EQ(Lookups(*document), lookupsDone) << "allocation " << n;
            operation.apply(*document);
            EXPECT_EQ(Bytes(*document), doneTwice) << "again after allocation " << n << " failed";
        }
        return reached;
    });
}

std::string RowName(const ::testing::TestParamInfo<DocumentSweep::ParamType>& info)
{
    const auto& [fixture, operation, failure] = info.param;
    return std::string(fixture.name) + "_" + operation.name + (failure == Failure::Once ? "_Once" : "_FromThenOn");
}

// Each operation on each fixture where it is one change.
std::vector<DocumentSweep::ParamType> Rows()
{
    std::vector<DocumentSweep::ParamType> rows;
    for (const Fixture& fixture : kFixtures) {
        for (const Operation& operation : kOperations) {
            if (!IsOneChange(fixture, operation))
                continue;
            for (const Failure failure : {Failure::Once, Failure::FromThenOn})
                rows.emplace_back(fixture, operation, failure);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Operations, DocumentSweep, ::testing::ValuesIn(Rows()), RowName);

} // namespace
