#pragma once

#include <QString>

// A generated master file and its translation, written once per process
// and left to settle before anything opens them.
struct SamplePair {
    int items = 0;
    // Every n-th item is untranslated; 0 translates all.
    int untranslatedEvery = 0;
    QString master;
    QString translation;

    // The id of the i-th item (0-based).
    static int ItemId(int index);
    int FirstId() const { return ItemId(0); }
    int MiddleId() const { return ItemId(items / 2); }
    int LastId() const { return ItemId(items - 1); }
};

// The pair of this size and kind, written into the program's scratch folder
// the first time it is asked for.
const SamplePair& SamplePairOf(int items, int untranslatedEvery);

// A path in the scratch folder for a file a benchmark writes.
QString ScratchPath(const QString& name);

// A copy of `path` in the scratch folder under `name`, for a benchmark that
// writes its file and must leave the shared pair as it was.
QString ScratchCopy(const QString& path, const QString& name);

// Waits until the file `path` was last written long enough ago that an open
// takes it by its time stamps alone, as the files a user opens are.
void LetSettle(const QString& path);
