#include "pagemodel/Zipper.h"

#include "pagemodel/ZipNames.h"
#include "pagemodel/ZipWriteFile.h"

#include <windows.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The deflater's memory, touched as it is taken: the first entry of an archive then finds it ready,
// as every later one does, instead of paying for fresh pages while it deflates.
voidpf TouchedAlloc(voidpf, uInt items, uInt size)
{
    if (size != 0 && items > SIZE_MAX / size)
        return nullptr;
    const size_t bytes = size_t(items) * size;
    void* block = std::malloc(bytes);
    if (block)
        std::memset(block, 0, bytes);
    return block;
}

void TouchedFree(voidpf, voidpf block)
{
    std::free(block);
}

// The zip library's own memory level for deflated entries.
constexpr int kDeflateMemoryLevel = 8;
constexpr size_t kDeflatedChunk = 64 * 1024;

bool FileExistsAt(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The drive and folder of a full path, with its trailing separator.
std::wstring FolderOf(const std::wstring& fullPath)
{
    const size_t slash = fullPath.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : fullPath.substr(0, slash + 1);
}

} // namespace

CZipper::CZipper(const wchar_t* path, const wchar_t* rootFolder, bool append)
{
    if (path)
        OpenZip(path, rootFolder, append);
}

CZipper::~CZipper()
{
    CloseZip();
}

zip_fileinfo CZipper::CurrentTimeInfo()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    zip_fileinfo info = {};
    info.tmz_date.tm_sec = now.wSecond;
    info.tmz_date.tm_min = now.wMinute;
    info.tmz_date.tm_hour = now.wHour;
    info.tmz_date.tm_mday = now.wDay;
    info.tmz_date.tm_mon = now.wMonth - 1;
    info.tmz_date.tm_year = now.wYear;
    return info;
}

bool CZipper::OpenZip(const wchar_t* path, const wchar_t* rootFolder, bool append)
{
    CloseZip();
    if (!path || !*path)
        return false;
    std::string ansiPath;
    if (!ToAnsiPath(path, ansiPath))
        return false;
    std::string ansiRoot;
    if (rootFolder && !ToAnsiPath(rootFolder, ansiRoot))
        return false;

    wchar_t fullPath[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, fullPath, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return false;

    if (!rootFolder) {
        if (!ToAnsiPath(FolderOf(fullPath).c_str(), ansiRoot))
            return false;
    } else if (!ansiRoot.empty() && ansiRoot.back() != '\\' && ansiRoot.back() != '/') {
        ansiRoot += '\\';
    }
    if (ansiRoot.size() >= sizeof m_rootFolder)
        return false;

    const int mode = append && FileExistsAt(fullPath) ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE;
    // The deflater is set up with the archive, so that adding an entry never waits for it.
    if (!PrepareDeflater())
        return false;
    zlib_filefunc64_def functions = BufferedWriteFileFunctions();
    m_zip = zipOpen2_64(fullPath, mode, nullptr, &functions);
    if (!m_zip)
        return false;
    std::memcpy(m_rootFolder, ansiRoot.c_str(), ansiRoot.size() + 1);
    return true;
}

bool CZipper::CloseZip()
{
    bool closed = true;
    if (m_zip) {
        if (m_fileOpen)
            CloseFileInZip();
        closed = zipClose(m_zip, nullptr) == ZIP_OK;
    }
    if (m_deflaterReady)
        deflateEnd(&m_deflater);
    m_deflaterReady = false;
    m_zip = nullptr;
    m_rootFolder[0] = '\0';
    m_entryCount = 0;
    m_byteCount = 0;
    m_fileOpen = 0;
    m_autoClose = 0;
    return closed;
}

bool CZipper::PrepareDeflater()
{
    if (m_deflaterReady)
        return true;
    try {
        m_deflated.resize(kDeflatedChunk);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The deflate the library would set up for each entry: raw, at the default level.
    m_deflater = {};
    m_deflater.zalloc = TouchedAlloc;
    m_deflater.zfree = TouchedFree;
    m_deflaterReady = deflateInit2(&m_deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, kDeflateMemoryLevel,
                                   Z_DEFAULT_STRATEGY) == Z_OK;
    return m_deflaterReady;
}

bool CZipper::OpenEntry(const char* name, const zip_fileinfo& info)
{
    m_entryCrc = crc32(0, nullptr, 0);
    m_entrySize = 0;
    // A raw entry: the library stores the bytes given, and takes checksum and size at the close.
    if (zipOpenNewFileInZip2(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                             1) != ZIP_OK)
        return false;
    ++m_entryCount;
    return m_deflaterReady && deflateReset(&m_deflater) == Z_OK;
}

bool CZipper::DeflateIntoEntry(const void* data, uint32_t size, int flush)
{
    m_deflater.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    m_deflater.avail_in = size;
    for (;;) {
        m_deflater.next_out = m_deflated.data();
        m_deflater.avail_out = static_cast<uInt>(m_deflated.size());
        const int status = deflate(&m_deflater, flush);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return false;
        const uInt produced = static_cast<uInt>(m_deflated.size()) - m_deflater.avail_out;
        if (produced != 0 && zipWriteInFileInZip(m_zip, m_deflated.data(), produced) != ZIP_OK)
            return false;
        if (flush == Z_FINISH ? status == Z_STREAM_END : m_deflater.avail_in == 0 && m_deflater.avail_out != 0)
            return true;
        if (status == Z_BUF_ERROR)
            return false; // no progress possible, and not done
    }
}

bool CZipper::FinishEntry(bool ok)
{
    ok = ok && m_deflaterReady && DeflateIntoEntry(nullptr, 0, Z_FINISH);
    // Whatever happened, the library closes the entry, so that no half entry stays open.
    const bool closed = zipCloseFileInZipRaw64(m_zip, ok ? m_entrySize : 0, ok ? m_entryCrc : 0) == ZIP_OK;
    return ok && closed;
}

bool CZipper::AddFileToZip(const wchar_t* name, const void* data, uint32_t size)
{
    std::string ansiName;
    if (!ToAnsiPath(name, ansiName))
        return false;
    return AddFileToZip(ansiName.c_str(), data, size, CurrentTimeInfo());
}

bool CZipper::AddFileToZip(const char* name, const void* data, uint32_t size, const zip_fileinfo& info)
{
    if (!m_zip || !name || (size && !data) || !EnsureFileClosed())
        return false;
    if (std::strlen(name) >= kZipMaxPath)
        return false;
    bool ok = OpenEntry(name, info);
    if (ok && size != 0) {
        m_entryCrc = crc32(m_entryCrc, static_cast<const Bytef*>(data), size);
        m_entrySize = size;
        ok = DeflateIntoEntry(data, size, Z_NO_FLUSH);
    }
    // A failed write must not leave a half entry open for the next one; the close
    // also finishes an entry whose opening failed half-way inside the library.
    if (!FinishEntry(ok))
        return false;
    m_byteCount += size;
    return true;
}

bool CZipper::OpenFileInZip(const wchar_t* name, bool autoClose)
{
    std::string ansiName;
    if (!m_zip || !ToAnsiPath(name, ansiName))
        return false;
    return OpenFileInZip(ansiName.c_str(), CurrentTimeInfo(), autoClose);
}

bool CZipper::OpenFileInZip(const char* name, const zip_fileinfo& info, bool autoClose)
{
    if (!m_zip || !name || std::strlen(name) >= kZipMaxPath || !EnsureFileClosed())
        return false;
    if (!OpenEntry(name, info)) {
        FinishEntry(false);
        return false;
    }
    m_autoClose = autoClose ? 1 : 0;
    m_fileOpen = 1;
    return true;
}

bool CZipper::WriteFileInZip(const void* data, uint32_t size)
{
    if (!m_zip || !m_fileOpen || (size && !data))
        return false;
    // An empty write adds nothing to the entry.
    if (size == 0)
        return true;
    m_entryCrc = crc32(m_entryCrc, static_cast<const Bytef*>(data), size);
    m_entrySize += size;
    if (!DeflateIntoEntry(data, size, Z_NO_FLUSH))
        return false;
    m_byteCount += size;
    return true;
}

bool CZipper::CloseFileInZip()
{
    if (!m_zip || !m_fileOpen)
        return false;
    if (!FinishEntry(true))
        return false;
    m_fileOpen = 0;
    return true;
}

bool CZipper::EnsureFileClosed()
{
    if (!m_fileOpen)
        return true;
    return m_autoClose ? CloseFileInZip() : false;
}
