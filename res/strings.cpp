/*
 * Holds the text of an About menu entry, found by its string number.
 */
#include "programresources.h"
#include "resource.h"

namespace res {

namespace {

constexpr StringResource kProgramStrings[] = {
    {IDS_ABOUTBOX, "&About Parlendo..."},
};

} // namespace

const std::span<const StringResource> kStrings = kProgramStrings;

} // namespace res
