#pragma once

// One key press of table 131 through the window's dispatch, each beside the
// plain model of the editor where that can keep up, and the first key after
// an open.
void RegisterKeyBenchmarks();

// Stops the program unless a key press refreshes the drop-down holding its
// command before the command runs, as the figures of the key presses assume.
void ConfirmKeysRefreshTheDropDown();
