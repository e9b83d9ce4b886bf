#include "languagefilereader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "filebytes.h"
#include "filedescriptor.h"
#include "markupparser.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct RegularFile {
    // The file's bytes and one more for the zero byte that ends the text.
    FileBytes bytes;
    std::size_t size = 0;
    mode_t permissions = 0;
    FileStamp stamp;

    std::string_view View() const { return bytes.View().substr(0, size); }
};

// Every byte of a regular file, in one block of the size fstat gives. The
// block is not cleared first, as read() fills it. The file is opened
// without blocking, so a FIFO or a terminal never makes the open wait
// before it is seen not to be a regular file.
std::optional<RegularFile> ReadRegularFile(const std::string& fileName, ReadError& error)
{
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        // A socket cannot be opened at all; it is no file either way.
        const int openError = errno;
        error = ::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
                    ? ReadError{"not a regular file"}
                    : ReadError{std::strerror(openError)};
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = {"not a regular file"};
        return std::nullopt;
    }
    if (status.st_size > kMaxLanguageFileSize) {
        error = {kTooLargeForALanguageFile};
        return std::nullopt;
    }
    if (status.st_size == 0) {
        error = {"the file is empty"};
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // Only a file that is read is stamped: a stamp may read it whole.
    RegularFile content{FileBytes(size + 1), 0, status.st_mode & 07777, FileStamp::Of(fileName)};
    while (content.size < size) {
        const ssize_t count = ::read(file.Get(), content.bytes.Data() + content.size, size - content.size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            error = {std::strerror(errno)};
            return std::nullopt;
        }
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
// CR LF and lone CR made LF, and a zero byte after them. Gives the text to
// read: up to that zero byte, or, where the file goes on after a zero byte
// of its own, up to the zero byte after the file's last, so that the
// reading sees it was cut short.
std::span<char> MakeLoaderText(RegularFile& file, std::size_t from)
{
    const std::size_t fileSize = file.size;
    const char* in = file.bytes.Data() + from;
    const char* const end = in + ::strnlen(in, file.size - from);
    const bool cutShort = end < file.bytes.Data() + fileSize;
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
    return {file.bytes.Data(), (cutShort ? fileSize : file.size) + 1};
}

// Follows the reading's text through the file's bytes it was made of, so
// that a place in the one is a place in the other, and a line: the text
// has LF where the file has CR LF or a lone CR. Goes forward only.
class LoaderTextPlaces {
public:
    LoaderTextPlaces(std::string_view bytes, std::size_t from) : m_bytes(bytes), m_byte(from) {}

    // Moves to `offset` in the text; gives its offset in the file's bytes.
    std::size_t ByteAt(std::size_t offset)
    {
        while (m_offset < offset) {
            const char* const begin = m_bytes.data() + m_byte;
            const char* const lineBreak = std::find_if(begin, begin + (offset - m_offset),
                                                       [](char byte) { return byte == '\r' || byte == '\n'; });
            const auto plain = std::size_t(lineBreak - begin);
            m_byte += plain;
            m_offset += plain;
            if (m_offset == offset)
                break;
            m_byte += m_bytes.substr(m_byte).starts_with("\r\n") ? 2 : 1;
            ++m_offset;
            ++m_line;
        }
        return m_byte;
    }
    // The line of the place ByteAt moved to last.
    int Line() const { return m_line; }

private:
    std::string_view m_bytes;
    std::size_t m_byte;
    std::size_t m_offset = 0;
    int m_line = 1;
};

void NotePlaces(const MarkupMarks& marks, const char* text, std::size_t from, LanguageFilePlaces& places)
{
    LoaderTextPlaces follow(places.bytes, from);
    const auto offsetOf = [text](const char* p) { return std::size_t(p - text); };
    if (marks.rootTag) {
        follow.ByteAt(offsetOf(marks.rootTag));
        places.rootLine = follow.Line();
    }
    places.items.reserve(marks.items.size());
    for (const ItemMark& item : marks.items) {
        follow.ByteAt(offsetOf(item.tag));
        const int line = follow.Line();
        const std::size_t contentBegin = follow.ByteAt(offsetOf(item.contentBegin));
        places.items.push_back({line, contentBegin, follow.ByteAt(offsetOf(item.contentEnd))});
    }
}

} // namespace

std::optional<LanguageFileContent> ReadLanguageFile(const std::string& fileName, ReadError& error,
                                                    LanguageFilePlaces* places)
{
    std::optional<RegularFile> file = ReadRegularFile(fileName, error);
    if (!file)
        return std::nullopt;
    LanguageFileContent content;
    content.permissions = file->permissions;
    content.stamp = std::move(file->stamp);
    content.byteOrderMark = file->View().starts_with(kByteOrderMark);
    if (places)
        places->bytes = file->View();
    const std::size_t from = content.byteOrderMark ? kByteOrderMark.size() : 0;
    const std::span<char> text = MakeLoaderText(*file, from);
    MarkupMarks marks;
    content.tree = ParseMarkupInPlace(text, content.byteOrderMark ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING,
                                      file->bytes.OwnsItsPages() ? PassedText::GivenBack : PassedText::Kept, &error,
                                      places ? &marks : nullptr);
    if (!content.tree)
        return std::nullopt;
    if (places)
        NotePlaces(marks, text.data(), from, *places);
    return content;
}
