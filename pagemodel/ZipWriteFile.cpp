#include "pagemodel/ZipWriteFile.h"
#include "pagemodel/ZipSeek.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace
{

// Large enough that a page of a print job (its image and record) goes out in one write or less,
// small enough to be nothing beside the page the driver holds.
const uint32_t kBufferSize = 1024 * 1024;

// An open archive file: the bytes from m_start on, up to m_length of them, are the file's but may
// not be in it yet.
struct BufferedFile
{
    HANDLE m_file = INVALID_HANDLE_VALUE;
    std::vector<uint8_t> m_buffer;
    uint64_t m_start = 0;
    uint32_t m_length = 0;
    uint64_t m_position = 0;
    uint64_t m_size = 0; // of the file with the buffer's bytes
    bool m_failed = false;

    bool WriteAt(uint64_t offset, const void* data, uint32_t size)
    {
        OVERLAPPED at = {};
        at.Offset = DWORD(offset);
        at.OffsetHigh = DWORD(offset >> 32);
        DWORD written = 0;
        if (!WriteFile(m_file, data, size, &written, &at) || written != size)
            m_failed = true;
        return !m_failed;
    }

    bool Flush()
    {
        const uint32_t length = m_length;
        m_length = 0;
        return length == 0 || WriteAt(m_start, m_buffer.data(), length);
    }

    // The buffer takes bytes at the position when they join or overlap what it holds.
    bool Buffers(uint64_t position, uint32_t size) const
    {
        return position >= m_start && position <= m_start + m_length && position - m_start + size <= kBufferSize;
    }

    uint32_t Write(const void* data, uint32_t size)
    {
        if (m_failed)
            return 0;
        if (!Buffers(m_position, size))
        {
            if (!Flush())
                return 0;
            if (size >= kBufferSize)
            {
                if (!WriteAt(m_position, data, size))
                    return 0;
                m_position += size;
                m_size = (std::max)(m_size, m_position);
                return size;
            }
            m_start = m_position;
        }
        const uint32_t offset = uint32_t(m_position - m_start);
        std::memcpy(m_buffer.data() + offset, data, size);
        m_length = (std::max)(m_length, offset + size);
        m_position += size;
        m_size = (std::max)(m_size, m_position);
        return size;
    }

    // Reads see what was written: the buffer goes to the file first.
    uint32_t Read(void* data, uint32_t size)
    {
        if (m_failed || !Flush())
            return 0;
        OVERLAPPED at = {};
        at.Offset = DWORD(m_position);
        at.OffsetHigh = DWORD(m_position >> 32);
        DWORD read = 0;
        if (!ReadFile(m_file, data, size, &read, &at) && GetLastError() != ERROR_HANDLE_EOF)
        {
            m_failed = true;
            return 0;
        }
        m_position += read;
        return read;
    }
};

voidpf ZCALLBACK OpenFile(voidpf, const void* path, int mode)
{
    const int access = mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER;
    if (!path || !(access & ZLIB_FILEFUNC_MODE_WRITE))
        return nullptr;
    const bool create = (mode & ZLIB_FILEFUNC_MODE_CREATE) != 0;
    // Shared as the C library's streams share: a program's save writes into a temporary file that
    // its writer holds open to flush it before it takes the target's place.
    HANDLE file = CreateFileW(static_cast<const wchar_t*>(path), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    BufferedFile* buffered = new (std::nothrow) BufferedFile;
    LARGE_INTEGER size;
    bool ok = buffered && GetFileSizeEx(file, &size);
    if (ok)
    {
        try
        {
            buffered->m_buffer.resize(kBufferSize);
        }
        catch (const std::bad_alloc&)
        {
            ok = false;
        }
    }
    if (!ok)
    {
        delete buffered;
        CloseHandle(file);
        return nullptr;
    }
    buffered->m_file = file;
    buffered->m_size = uint64_t(size.QuadPart);
    return buffered;
}

uLong ZCALLBACK ReadFileFunction(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<BufferedFile*>(stream)->Read(buffer, size);
}

uLong ZCALLBACK WriteFileFunction(voidpf, voidpf stream, const void* buffer, uLong size)
{
    return static_cast<BufferedFile*>(stream)->Write(buffer, size);
}

ZPOS64_T ZCALLBACK TellFile(voidpf, voidpf stream)
{
    return static_cast<BufferedFile*>(stream)->m_position;
}

int ZCALLBACK CloseFile(voidpf, voidpf stream)
{
    BufferedFile* file = static_cast<BufferedFile*>(stream);
    const bool flushed = !file->m_failed && file->Flush();
    const bool closed = CloseHandle(file->m_file) != 0;
    delete file;
    return flushed && closed ? 0 : EOF;
}

int ZCALLBACK TestError(voidpf, voidpf stream)
{
    return static_cast<BufferedFile*>(stream)->m_failed ? 1 : 0;
}

} // namespace

zlib_filefunc64_def BufferedWriteFileFunctions()
{
    zlib_filefunc64_def functions = {};
    functions.zopen64_file = OpenFile;
    functions.zread_file = ReadFileFunction;
    functions.zwrite_file = WriteFileFunction;
    functions.ztell64_file = TellFile;
    functions.zseek64_file = SeekKeptPosition<BufferedFile>;
    functions.zclose_file = CloseFile;
    functions.zerror_file = TestError;
    return functions;
}
