#pragma once

class QProgressBar;

// Paints a transfer window's progress bar: grey track, blue done part, "n%" centred.
void PaintTransferProgressBar(QProgressBar* bar);
