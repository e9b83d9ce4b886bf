#pragma once

// Opening and saving through the editor's file commands, beside pugixml
// loading the same file and the bare reads and writes of its bytes.
void RegisterDocumentBenchmarks();
