// A language file is printed and written in blocks of fixed size: the bytes
// are the same whatever the block size, and a write that fails after some
// blocks leaves the old file as it was.
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>

#include "languagefiletest.h"
#include "languagefilewriter.h"
#include "markupparser.h"
#include "xmllanguages.h"

namespace {

// Every kind of node, nested, with texts long and short and escaped bytes
// wherever a block may end; `reference` stands in the first item's text.
std::string VariedFile(const std::string& reference)
{
    return Lines({
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>",
        "<!DOCTYPE language>",
        "<!--before the root-->",
        "<language version=\"1.0\">",
        "    <item id=\"1\">A &amp; B &lt;tag&gt; &quot;quoted&quot; &apos;s " + reference + " &#x0D;&#x0A;</item>",
        "    <item id=\"2\" note='say &quot;hi&quot;'>",
        "        <![CDATA[kept <as> it &is;]]>",
        "</item>",
        "    <item id=\"3\">",
        "        <!--note-->Hello",
        "        <b>bold</b>",
        "    </item>",
        "    <item id=\"4\" />",
        "    <item id=\"5\">" + std::string(300, 'x') + "&amp;" + std::string(70, '\xC3') + "&#x09;end</item>",
        "</language>",
        "<!--after-->",
    });
}

// The block sizes tried: from one byte, where every piece straddles a
// boundary, to more than the whole file.
class PrintedInBlocks : public testing::TestWithParam<std::size_t> {};

TEST_P(PrintedInBlocks, GiveTheBytesOfOneBlockInFullBlocks)
{
    // Read as the text "&#x41;", which is written unchanged.
    const std::unique_ptr<TiXmlDocument> tree = ParseMarkup(VariedFile("&amp;#x41;"), TIXML_ENCODING_UNKNOWN);
    ASSERT_TRUE(tree);
    for (const bool byteOrderMark : {false, true}) {
        std::vector<char> block(GetParam());
        std::vector<std::string> pieces;
        PrintLanguageFile(*tree, byteOrderMark, block, [&](std::string_view piece) { pieces.emplace_back(piece); });

        std::string printed;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            printed += pieces[i];
            // Each piece a full block, but the last, which holds at least a byte.
            if (i + 1 < pieces.size())
                EXPECT_EQ(pieces[i].size(), block.size()) << "piece " << i;
            else
                EXPECT_GT(pieces[i].size(), 0u);
        }
        EXPECT_PRED_FORMAT2(SameBytes, (byteOrderMark ? kByteOrderMark : "") + VariedFile("&#x41;"), printed)
            << "blocks of " << block.size() << (byteOrderMark ? ", byte-order mark" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, PrintedInBlocks, testing::Values(1, 2, 3, 5, 7, 64, 333, 4096),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return "Of" + std::to_string(info.param) + "Bytes";
                         });

// How the file that a save fails to write is named.
struct FailedWriteRow : NamedRow {
    // A second name makes the save write the file in place.
    bool hardLinked;
    std::string failure;
};

// For its life, no file of this process grows past a size: a write beyond
// fails with EFBIG, the signal that would come with it ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_before), 0);
        m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = size;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signalBefore);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signalBefore)(int) = SIG_DFL;
};

class FailedBlockWrite : public LanguageFileTest, public testing::WithParamInterface<FailedWriteRow> {};

TEST_P(FailedBlockWrite, AfterSomeBlocksKeepsTheOldFileAndSaysWhatFailed)
{
    const std::string fileName =
        WriteFile("translation.lng",
                  Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">Old</item>", "</language>"}));
    const std::string oldBytes = ReadFile(fileName);
    if (GetParam().hardLinked) {
        ASSERT_EQ(::link(fileName.c_str(), PathOf("second name.lng").c_str()), 0) << std::strerror(errno);
    }
    XMLLanguages document;
    ASSERT_TRUE(document.Open(fileName));
    // Three blocks of texts: the save fails in the second.
    const std::string text(1000, 'x');
    for (int id = 0; id < int(3 * kLanguageFileBlock / text.size()); ++id)
        document.PutItem(id, text);

    {
        const FileSizeLimit limit(kLanguageFileBlock + kLanguageFileBlock / 2);
        EXPECT_FALSE(document.Save());
    }

    EXPECT_EQ(document.WriteFailure(), GetParam().failure);
    EXPECT_PRED_FORMAT2(SameBytes, oldBytes, ReadFile(fileName));
    // Nothing is left beside the file.
    const QStringList expected =
        GetParam().hardLinked ? QStringList{"second name.lng", "translation.lng"} : QStringList{"translation.lng"};
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedBlockWrite,
    testing::Values(FailedWriteRow{{"ReplacedByANewFile"}, false, "Cannot write the new file: File too large."},
                    FailedWriteRow{{"WrittenInPlace"}, true, "Cannot write the file: File too large."}),
    RowName<FailedWriteRow>);

} // namespace
