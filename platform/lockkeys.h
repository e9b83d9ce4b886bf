#pragma once

namespace platform {

enum class LockKey { CapsLock, NumLock, ScrollLock };

// Whether a lock key is toggled on. Qt does not tell, so this reads the
// keyboard lights the kernel keeps; without such a light it is off.
bool IsLockKeyOn(LockKey key);

} // namespace platform
