#pragma once

// The toggle state of the Caps Lock key; false where the display cannot tell.
bool IsCapsLockToggled();
