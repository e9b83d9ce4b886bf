/*
 * Reads a lock key's state from the kernel's LED folders: those whose names match the key's
 * pattern are looked up, and one that is lit is enough.
 */
#include "lockkeys.h"

#include <algorithm>

#include <QDir>
#include <QFile>

namespace platform {

namespace {

QString LightName(LockKey key)
{
    switch (key) {
    case LockKey::CapsLock:
        return QStringLiteral("*::capslock");
    case LockKey::NumLock:
        return QStringLiteral("*::numlock");
    case LockKey::ScrollLock:
        return QStringLiteral("*::scrolllock");
    }
    return QString();
}

bool IsLightOn(const QString& lightFolder)
{
    QFile brightness(lightFolder + QStringLiteral("/brightness"));
    // A brightness file that cannot be opened, or holds no number, counts as off; "1" with a line
    // break counts as on.
    return brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0;
}

} // namespace

bool IsLockKeyOn(LockKey key)
{
    const QDir lights(QStringLiteral("/sys/class/leds"));
    const QStringList found = lights.entryList({LightName(key)}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(found.begin(), found.end(),
                       [&lights](const QString& light) { return IsLightOn(lights.filePath(light)); });
}

} // namespace platform
