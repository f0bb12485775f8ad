#pragma once
// File functions for the zip library that write an archive through one large buffer. The library
// writes every entry as a header, its data and a seek back into the header to fill in checksum
// and sizes; with the C library's stream each of those seeks and small writes cost system calls.
// Here the bytes gather in memory, a seek back into them patches them there, and the file is
// written a large piece at a time. What is written reaches the file at the latest when it is
// closed, whose result says whether every write succeeded.

#include <minizip/ioapi.h>

// The functions for zipOpen2_64, which then takes a wide path (const wchar_t*). An archive
// created new replaces any file at the path; one opened to append to is read and written.
zlib_filefunc64_def BufferedWriteFileFunctions();
