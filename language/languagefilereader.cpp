#include "languagefilereader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "filebytes.h"
#include "filedescriptor.h"
#include "markupparser.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A language file holds the texts of one product: a few megabytes. The tree
// TinyXML builds takes several times the size of the file, so one beyond
// 1 GiB could not be edited on any ordinary machine; it is refused before a
// byte of it is read.
constexpr off_t kMaxFileSize = off_t(1) << 30;

struct RegularFile {
    // The file's bytes and one more for the zero byte that ends the text.
    FileBytes bytes;
    std::size_t size = 0;
    mode_t permissions = 0;

    std::string_view View() const { return bytes.View().substr(0, size); }
};

// Every byte of a regular file, in one block of the size fstat gives. The
// block is not cleared first, as read() fills it. The file is opened
// without blocking, so a FIFO or a terminal never makes the open wait
// before it is seen not to be a regular file.
std::optional<RegularFile> ReadRegularFile(const std::string& fileName)
{
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0
        || status.st_size > kMaxFileSize)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    RegularFile content{FileBytes(size + 1), 0, status.st_mode & 07777};
    while (content.size < size) {
        const ssize_t count = ::read(file.Get(), content.bytes.Data() + content.size, size - content.size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        // The file shrank since fstat: what is there is the file.
        if (count == 0)
            break;
        content.size += static_cast<std::size_t>(count);
    }
    content.bytes.Data()[content.size] = '\0';
    return content;
}

// Makes the file's bytes the text TinyXML's own file loader would parse, in
// place: the bytes after the first `from`, up to the first zero byte, with
// CR LF and lone CR made LF, and a zero byte after them.
void MakeLoaderText(RegularFile& file, std::size_t from)
{
    const char* in = file.bytes.Data() + from;
    const char* const end = in + ::strnlen(in, file.size - from);
    char* out = file.bytes.Data();
    while (in < end) {
        const char* carriageReturn = static_cast<const char*>(std::memchr(in, '\r', std::size_t(end - in)));
        const char* runEnd = carriageReturn ? carriageReturn : end;
        std::memmove(out, in, std::size_t(runEnd - in));
        out += runEnd - in;
        if (!carriageReturn)
            break;
        *out++ = '\n';
        in = carriageReturn + 1 < end && carriageReturn[1] == '\n' ? carriageReturn + 2 : carriageReturn + 1;
    }
    *out = '\0';
    file.size = std::size_t(out - file.bytes.Data());
}

} // namespace

std::optional<LanguageFileContent> ReadLanguageFile(const std::string& fileName)
{
    std::optional<RegularFile> file = ReadRegularFile(fileName);
    if (!file)
        return std::nullopt;
    LanguageFileContent content;
    content.permissions = file->permissions;
    content.byteOrderMark = file->View().starts_with(kByteOrderMark);
    MakeLoaderText(*file, content.byteOrderMark ? kByteOrderMark.size() : 0);
    content.tree = ParseMarkupInPlace({file->bytes.Data(), file->size + 1},
                                      content.byteOrderMark ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING,
                                      file->bytes.OwnsItsPages() ? PassedText::GivenBack : PassedText::Kept);
    if (!content.tree)
        return std::nullopt;
    return content;
}
