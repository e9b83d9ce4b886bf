#pragma once

// Heap held by the editor with both files open, beside two TinyXML trees
// holding the same files, and what Find item's copy of the texts adds.
void RegisterMemoryBenchmarks();
