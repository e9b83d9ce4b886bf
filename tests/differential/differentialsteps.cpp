/*
 * Reads the step count; an unset or empty variable gives the default.
 */
#include "differentialsteps.h"

#include <cstdlib>
#include <string>

int DifferentialSteps(int defaultSteps)
{
    const char* wanted = std::getenv("PARLENDO_DIFFERENTIAL_STEPS");
    if (!wanted || !*wanted)
        return defaultSteps;
    // Text that does not start with a number makes std::stoi throw.
    return std::stoi(wanted);
}
