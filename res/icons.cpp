/*
 * Offers the program's icon under IDR_MAINFRAME, as an XPM drawing with a scalable SVG beside it.
 */
#include "programresources.h"
#include "resource.h"

namespace res {

namespace {

#include "parlendo.xpm"

constexpr IconResource kProgramIcons[] = {
    {IDR_MAINFRAME, parlendo_xpm, ":/icons/parlendo.svg"},
};

} // namespace

const std::span<const IconResource> kIcons = kProgramIcons;

} // namespace res
