#pragma once

// How many steps each differential run takes: `defaultSteps`, or the
// number in the environment variable PARLENDO_DIFFERENTIAL_STEPS.
int DifferentialSteps(int defaultSteps);
