// Freed memory made unusable for a stretch of a test. While a FreedMemoryPoison lives, every block
// its thread frees through operator delete is filled with kPattern and kept from the heap until the
// object goes: a read through a pointer to a freed object reads the pattern (a virtual call or a
// dynamic_cast through it faults at once), never what the heap happened to leave or put there.
// A test program that uses it links FreedMemoryPoison.cpp, which replaces the global operator new
// and delete; outside such a stretch they are malloc and free. One at a time.
#pragma once

#include <cstddef>

class FreedMemoryPoison
{
public:
    static const unsigned char kPattern = 0xFE;

    FreedMemoryPoison();
    ~FreedMemoryPoison();
    FreedMemoryPoison(const FreedMemoryPoison&) = delete;
    FreedMemoryPoison& operator=(const FreedMemoryPoison&) = delete;

    // The blocks freed (and held back) so far.
    size_t HeldBlocks() const;
};
