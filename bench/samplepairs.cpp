/*
 * Generates pairs of language files in one scratch folder and keeps them for the whole run.
 * SamplePairOf writes a pair on the first request for its size and kind and returns the stored one
 * afterwards. The waits let the files' time stamps age, so that opening them is measured without
 * the extra hashing.
 */
#include "samplepairs.h"

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "benchuserinterface.h"
#include "samplelanguagefiles.h"

namespace {

// A file whose time stamps are this recent could still be rewritten without
// them changing, so opening it also hashes its bytes. The files a user opens
// were written longer ago than that.
constexpr auto kTimeStampsSettle = std::chrono::milliseconds(2100);

// Created on first use; QTemporaryDir deletes the folder and its contents when the static is
// destroyed at exit.
QTemporaryDir& ScratchFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        Fail(QStringLiteral("no scratch folder: ") + folder.errorString());
    return folder;
}

QString WriteScratchFile(const QString& name, const std::string& content)
{
    const QString path = ScratchFolder().filePath(name);
    QFile file(path);
    const qint64 size = qint64(content.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), size) != size)
        Fail(QStringLiteral("cannot write ") + path);
    return path;
}

SamplePair WritePair(int items, int untranslatedEvery)
{
    const SampleLanguageFiles files{items, untranslatedEvery, 1};
    // The stem holds both numbers, so pairs never overwrite each other: 1000 items with every 10th
    // untranslated gives 1000-10-master.lng.
    const QString stem = QStringLiteral("%1-%2").arg(items).arg(untranslatedEvery);
    SamplePair pair{items, untranslatedEvery, WriteScratchFile(stem + QStringLiteral("-master.lng"), files.Master()),
                    WriteScratchFile(stem + QStringLiteral("-translation.lng"), files.Translation())};
    // One wait after both writes covers both files.
    std::this_thread::sleep_for(kTimeStampsSettle);
    return pair;
}

} // namespace

int SamplePair::ItemId(int index)
{
    return SampleLanguageFiles::ItemId(index);
}

const SamplePair& SamplePairOf(int items, int untranslatedEvery)
{
    // A map's entries stay in place when others are added, so references returned earlier remain
    // valid.
    static std::map<std::pair<int, int>, SamplePair> written;
    const std::pair<int, int> key{items, untranslatedEvery};
    auto found = written.find(key);
    if (found == written.end())
        found = written.emplace(key, WritePair(items, untranslatedEvery)).first;
    return found->second;
}

void LetSettle(const QString& path)
{
    const QDateTime settled = QFileInfo(path)
                                  .fileTime(QFileDevice::FileModificationTime)
                                  .addMSecs(std::chrono::milliseconds(kTimeStampsSettle).count());
    // A file modified 500 ms ago settles in 1600 ms, which is the time slept; one older than 2100
    // ms gives a negative wait and returns at once.
    const qint64 wait = QDateTime::currentDateTime().msecsTo(settled);
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

QString ScratchPath(const QString& name)
{
    return ScratchFolder().filePath(name);
}

QString ScratchCopy(const QString& path, const QString& name)
{
    const QString copy = ScratchPath(name);
    // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first. The
    // result is ignored because there may be none yet.
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        Fail(QStringLiteral("cannot copy ") + path);
    return copy;
}
