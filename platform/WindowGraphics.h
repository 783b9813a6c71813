#pragma once

// Keeps Qt from loading the system's OpenGL driver with the first window. No window of the program
// draws with OpenGL (the web pages included), and the driver costs about 50 MiB of memory and 50 ms
// at the first window on an X server. A graphics integration the user chose stays. Call it before
// the application object exists.
void UseWindowsWithoutOpenGl();
// Qt reads that choice once, when it makes the first window. Called after that, this gives the
// environment back as it was, so that the programs started from here on (browser, file manager,
// installer) run as the user set them up.
void RestoreGraphicsEnvironment();
