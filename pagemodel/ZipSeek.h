#pragma once
// The seek of an archive file that minizip reads or writes through our own file functions: the
// position is kept by the file object itself (a type with m_position and m_size), and the
// reads and writes that follow bring it into effect.
#include <cstdint>

#include <minizip/ioapi.h>

template <class File>
long ZCALLBACK SeekKeptPosition(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    File& file = *static_cast<File*>(stream);
    switch (origin)
    {
    case ZLIB_FILEFUNC_SEEK_SET:
        file.m_position = offset;
        return 0;
    case ZLIB_FILEFUNC_SEEK_CUR:
        file.m_position += offset;
        return 0;
    case ZLIB_FILEFUNC_SEEK_END:
        file.m_position = file.m_size + offset;
        return 0;
    default:
        return -1;
    }
}
