/*
 * Holds both sides of a measurement. The parent starts this same program with a measurement's
 * name, reads the child's output to its end, waits for it and parses the numbers; the child looks
 * the name up in kMeasurements, runs that function and prints what it returns. The functions keep
 * their set-up outside the timed operation and put the seconds first, and callers pick the figures
 * by position, so their order is part of the contract.
 */
#include "freshprocess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <pugixml.hpp>

#include "anchors.h"
#include "benchuserinterface.h"
#include "editorsession.h"
#include "filedescriptor.h"
#include "languagefilewriter.h"
#include "processmemory.h"
#include "resource.h"

// Handed to posix_spawn so that the child runs in the parent's environment.
extern char** environ;

namespace {

using Arguments = std::vector<std::string>;
using Figures = std::vector<double>;

double SecondsOf(const std::function<void()>& operation)
{
    // The steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QString DecodedPath(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

// Open master language up to its first item shown: the seconds, the id
// shown, the most memory the open held and what stays of it.
Figures OpenMaster(const Arguments& arguments)
{
    EditorSession session;
    // The baseline is taken once the session exists, so the editor itself is not counted, and the
    // peak is reset so that no earlier high mark is. With 40 MB before, a peak of 150 MB and 140
    // MB after, the figures are 110 MB and 100 MB.
    const double before = ResidentBytes();
    ResetPeakResident();
    const double seconds = SecondsOf([&] { session.OpenMaster(DecodedPath(arguments.at(0))); });
    return {seconds, double(session.CurrentItemId()), PeakResidentBytes() - before, ResidentBytes() - before};
}

Figures PugixmlLoad(const Arguments& arguments)
{
    // Declared outside the timed operation, so that freeing the tree is not counted.
    pugi::xml_document document;
    const double seconds = SecondsOf([&] {
        if (!document.load_file(arguments.at(0).c_str()))
            Fail(QStringLiteral("pugixml cannot load ") + DecodedPath(arguments.at(0)));
    });
    return {seconds};
}

FileDescriptor OpenOrFail(const std::string& path, int flags)
{
    // The mode 0644 matters only when the flags create the file.
    FileDescriptor file(::open(path.c_str(), flags | O_CLOEXEC, 0644));
    if (!file.IsOpen())
        Fail(QStringLiteral("cannot open ") + DecodedPath(path));
    return file;
}

// read() of the whole file into one buffer.
Figures Read(const Arguments& arguments)
{
    const double seconds = SecondsOf([&] {
        const FileDescriptor file = OpenOrFail(arguments.at(0), O_RDONLY);
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0)
            Fail(QStringLiteral("cannot stat ") + DecodedPath(arguments.at(0)));
        const auto size = static_cast<std::size_t>(status.st_size);
        // Left uninitialized, so that no pass of zeroing is timed along with the read.
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        for (std::size_t done = 0; done < size;) {
            // One read may return less than asked, so the next goes on from `done`. A 0 before
            // `size` means the file has become shorter, and fails rather than looping for ever.
            const ssize_t got = ::read(file.Get(), buffer.get() + done, size - done);
            if (got <= 0)
                Fail(QStringLiteral("cannot read ") + DecodedPath(arguments.at(0)));
            done += static_cast<std::size_t>(got);
        }
    });
    return {seconds};
}

// Save translated language after First item stored the translated field:
// the seconds, and the most memory the save held beside the documents.
Figures SaveTranslated(const Arguments& arguments)
{
    EditorSession session;
    session.OpenMaster(DecodedPath(arguments.at(0)));
    session.OpenTranslation(DecodedPath(arguments.at(1)));
    session.Run(ID_ITEMS_FIRSTITEM);
    // Checked before and after the save: a command with nothing to save would otherwise be timed
    // as a very fast one.
    if (!session.IsEnabled(ID_FILE_SAVETRANSLATED))
        Fail(QStringLiteral("the translation has nothing to save"));
    const double before = ResidentBytes();
    ResetPeakResident();
    const double seconds = SecondsOf([&] { session.Run(ID_FILE_SAVETRANSLATED); });
    if (session.IsEnabled(ID_FILE_SAVETRANSLATED))
        Fail(QStringLiteral("saving left the translation changed"));
    return {seconds, PeakResidentBytes() - before};
}

// write() and fdatasync of the bytes of the first file into a new second
// one, in one write; with a third argument, "kicked", in blocks of a save's
// size instead, the write-back of each started as it is written, as a save
// does.
Figures WriteAndSync(const Arguments& arguments)
{
    const std::string bytes = FileBytesOf(DecodedPath(arguments.at(0)));
    const std::string& path = arguments.at(1);
    const bool kicked = arguments.size() > 2 && arguments[2] == "kicked";
    ::unlink(path.c_str());
    // The input is already in memory and an earlier output already unlinked, so neither reading
    // the one nor freeing the other's blocks is timed.
    const double seconds = SecondsOf([&] {
        const FileDescriptor file = OpenOrFail(path, O_WRONLY | O_CREAT | O_TRUNC);
        // A 2.5 MB file goes out in blocks of 1, 1 and 0.5 MB when kicked, else in one. With no
        // bytes the block size may be 0, but the loop is then not entered.
        const std::size_t blockSize = kicked ? kLanguageFileBlock : bytes.size();
        for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
            const std::size_t size = std::min(blockSize, bytes.size() - at);
            if (::write(file.Get(), bytes.data() + at, size) != static_cast<ssize_t>(size))
                Fail(QStringLiteral("cannot write ") + DecodedPath(path));
            // Starts the write-back without waiting for it to finish; the fdatasync below does the
            // waiting.
            if (kicked)
                ::sync_file_range(file.Get(), off_t(at), off_t(size), SYNC_FILE_RANGE_WRITE);
        }
        if (::fdatasync(file.Get()) != 0)
            Fail(QStringLiteral("cannot write ") + DecodedPath(path));
    });
    return {seconds};
}

// The last close of a file of the bytes of the first, on disk under the
// second name, once its name is gone, as a save's rename leaves the file it
// replaced: the time the system takes to free its blocks.
Figures LetGo(const Arguments& arguments)
{
    const std::string bytes = FileBytesOf(DecodedPath(arguments.at(0)));
    const std::string& path = arguments.at(1);
    // The open descriptor keeps the file's blocks alive after the unlink, so that they are freed
    // at the close. The fdatasync before it makes sure they have been allocated on disk.
    FileDescriptor file = OpenOrFail(path, O_RDWR | O_CREAT | O_TRUNC);
    if (::write(file.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())
        || ::fdatasync(file.Get()) != 0 || ::unlink(path.c_str()) != 0)
        Fail(QStringLiteral("cannot write ") + DecodedPath(path));
    return {SecondsOf([&] { file = FileDescriptor(); })};
}

// The names callers pass to MeasureInFreshProcess; a new measurement needs its entry here.
const std::map<std::string_view, Figures (*)(const Arguments&)> kMeasurements = {
    {"open-master", OpenMaster},         {"pugixml-load", PugixmlLoad},    {"read", Read},
    {"save-translated", SaveTranslated}, {"write-and-sync", WriteAndSync}, {"let-go", LetGo},
};

std::string ProgramPath()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        Fail(QStringLiteral("cannot find this program's own file"));
    // readlink adds no terminating null, so the length marks the end.
    return std::string(path, std::size_t(length));
}

} // namespace

std::vector<double> MeasureInFreshProcess(const std::string& measurement, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {ProgramPath(), "--fresh", measurement};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of `words`, which must therefore be complete before this loop
    // and outlive the spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0)
        Fail(QStringLiteral("cannot make a pipe"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe, so a measurement must print nothing there but
    // its figures.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0)
        Fail(QStringLiteral("cannot start a measurement of its own"));
    std::string printed;
    char buffer[256];
    // The read returns 0 only when no write end is left open, hence the parent's close of its own
    // above; without that this loop would never end.
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            printed.append(buffer, std::size_t(got));
        else if (errno != EINTR)
            break;
    }
    ::close(output[0]);
    int status = 0;
    // Waits only after the output is read to its end, since a child facing a full pipe would block
    // and never exit. An end by a signal fails here too.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(QStringLiteral("the measurement %1 failed in its own process").arg(QString::fromStdString(measurement)));
    std::vector<double> figures;
    std::istringstream lines(printed);
    // Stops at the first word that is not a number: "0.25" and "1001" on two lines give two
    // figures.
    for (double figure = 0; lines >> figure;)
        figures.push_back(figure);
    return figures;
}

int RunFreshMeasurement(int argc, char** argv)
{
    if (argc < 3 || !kMeasurements.contains(argv[2])) {
        std::fprintf(stderr, "parlendo_bench --fresh: no such measurement\n");
        return 2;
    }
    const Arguments arguments(argv + 3, argv + argc);
    // Seventeen significant digits are enough for the parent to read back exactly the same double.
    for (const double figure : kMeasurements.at(argv[2])(arguments))
        std::printf("%.17g\n", figure);
    return 0;
}
