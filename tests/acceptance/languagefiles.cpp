/*
 * Builds the exact bytes that scenarios write and compare, and bundles the steps many of them
 * begin with. The samples go through the same builder as the expected results, so both share one
 * form.
 */
#include "languagefiles.h"

std::string LanguageFile(const std::vector<std::pair<int, std::string>>& items)
{
    std::string file = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";
    // Without items the root is a single self-closing element, not an opening and a closing line.
    if (items.empty())
        return file + "<language version=\"1.0\" />\r\n";
    file += "<language version=\"1.0\">\r\n";
    for (const auto& [id, text] : items)
        file += "    <item id=\"" + std::to_string(id) + "\">" + text + "</item>\r\n";
    return file + "</language>\r\n";
}

std::string SampleMaster()
{
    return LanguageFile({{1, "One"}, {2, "Two"}, {3, "Three"}});
}

std::string SampleTranslation()
{
    return LanguageFile({{1, "Eins"}, {3, "Drei"}});
}

void StartWithSampleFiles(ScenarioRun& run)
{
    run.WriteFile("master.lng", SampleMaster());
    run.WriteFile("de.lng", SampleTranslation());
    run.Start();
    run.OpenMaster("master.lng");
    run.OpenTranslation("de.lng");
    // Opening a file leaves the keyboard in the translated text.
}

void ReplaceText(ScenarioRun& run, const std::string& text)
{
    // Selects the old text, so the first character typed takes its place.
    run.Press("ctrl+a");
    run.Type(text);
}
