// Opening a file that does not fit in the memory left fails like any file
// that cannot be read: the document keeps what it held, and nothing aborts.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sanitizerbuild.h"
#include "wholefile.h"
#include "xmllanguages.h"

namespace {

// Room the opened file's tree needs but does not get: its text fits, the
// tree TinyXML builds from it, several times larger, does not.
constexpr std::size_t kHeadroom = std::size_t(160) << 20;
constexpr int kItems = 1'000'000;

// The address space this process has mapped now.
std::size_t MappedBytes()
{
    std::size_t pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

std::string ManyItems()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n";
    for (int id = 0; id < kItems; ++id)
        text += "    <item id=\"" + std::to_string(id) + "\">Text of the item</item>\r\n";
    return text + "</language>\r\n";
}

// In a child of the test: opens `small`, then `large` with little memory
// left. 0 when that open failed for want of memory and left `small` open.
int OpenUnderALimit(const std::string& small, const std::string& large)
{
    XMLLanguages document;
    if (!document.Open(small))
        return 2;
    const rlimit limit{MappedBytes() + kHeadroom, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 3;
    const bool opened = document.Open(large);
    // Said as what it is: the file itself is well-formed.
    if (document.OpenFailure() != "there is not enough memory to read the file")
        return 4;
    return !opened && document.ItemText(1) == "Kept" && document.FileName() == small ? 0 : 1;
}

TEST(MemoryLimit, AnOpenThatRunsOutOfMemoryFailsAndKeepsTheDocument)
{
    if (kAddressSanitizerBuild)
        GTEST_SKIP() << "AddressSanitizer maps its shadow memory beyond any address-space limit";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string small = QDir(folder.path()).filePath("small.lng").toStdString();
    const std::string large = QDir(folder.path()).filePath("large.lng").toStdString();
    WriteBytes(QString::fromStdString(small), "<language><item id=\"1\">Kept</item></language>");
    const std::string many = ManyItems();
    ASSERT_LT(many.size(), kHeadroom / 2);
    WriteBytes(QString::fromStdString(large), many);

    EXPECT_EXIT(std::_Exit(OpenUnderALimit(small, large)), testing::ExitedWithCode(0), "");
}

} // namespace
