#pragma once

// Hands the free pages of the heap back to the system. Parsing a large reply makes many small
// blocks that the allocator keeps once they are freed; they would stay in the resident size.
void ReleaseFreeHeap();
