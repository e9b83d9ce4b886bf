#pragma once

// Stops the program unless a key press refreshes the drop-down holding its
// command before the command runs, as the figures of the key presses assume.
void ConfirmKeysRefreshTheDropDown();
