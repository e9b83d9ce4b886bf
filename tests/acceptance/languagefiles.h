#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenariorun.h"

// A language file in the exact form the editor writes: the declaration, the
// root, one line per item (texts given as they stand in the file, escaped),
// CR LF after every line.
std::string LanguageFile(const std::vector<std::pair<int, std::string>>& items);

// The files most scenarios work on: a master of three items and a
// translation that lacks item 2.
std::string SampleMaster();
std::string SampleTranslation();

// Writes the two sample files as master.lng and de.lng, starts the program,
// opens both by their keys and puts the keyboard into the translated text
// field, which shows item 1.
void StartWithSampleFiles(ScenarioRun& run);
// Replaces the whole text of the field that has the keyboard.
void ReplaceText(ScenarioRun& run, const std::string& text);
