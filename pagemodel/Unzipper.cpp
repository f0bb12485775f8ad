#include "pagemodel/Unzipper.h"

#include "pagemodel/ZipNames.h"
#include "pagemodel/ZipReadCache.h"

#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Deflate cannot expand its input by more than about 1032 to 1; a declared size far
// beyond that is a lie of the header, not data.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 4096;

// The zip library refuses to look up a name this long, and cuts stored names to it.
constexpr size_t kLongestLookupName = 255;

char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

uint32_t LoadFour(const char* bytes, size_t count)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, count);
    return value;
}

// Four bytes at once with their ASCII lower-case letters made upper case, as FoldAscii does one
// byte: a byte below 0x80 is a letter from 'a' when it reaches 0x80 with 0x1F added, and beyond
// 'z' when it does with 0x05 added; no byte carries into the next.
uint32_t FoldFour(uint32_t bytes)
{
    const uint32_t highBits = 0x80808080u;
    const uint32_t low = bytes & ~highBits;
    const uint32_t lowerCase = (low + 0x1F1F1F1Fu) & ~(low + 0x05050505u) & ~bytes & highBits;
    return bytes ^ (lowerCase >> 2);
}

uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

uint32_t MixFour(uint32_t hash, uint32_t four)
{
    four *= 0xCC9E2D51u;
    four = RotateLeft(four, 15) * 0x1B873593u;
    return RotateLeft(hash ^ four, 13) * 5 + 0xE6546B64u;
}

// The hash of a name folded to upper case, four bytes at a time in 32-bit steps, which cost little
// on either target: every entry's name is hashed when the archive opens. Its high bits choose the
// slot, and are mixed from all of it.
uint32_t FoldedHash(const char* name, size_t length)
{
    uint32_t hash = uint32_t(length) * 0x9E3779B9u;
    size_t done = 0;
    for (; done + 4 <= length; done += 4)
        hash = MixFour(hash, FoldFour(LoadFour(name + done, 4)));
    if (done < length)
        hash = MixFour(hash, FoldFour(LoadFour(name + done, length - done)));
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    return hash ^ (hash >> 16);
}

bool FoldedEqual(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// A directory record: its signature and fixed part, then name, extra field and comment.
constexpr uint32_t kDirectorySignature = 0x02014b50;
constexpr size_t kDirectoryRecordSize = 46;

uint16_t Little16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t Little32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool PlausibleSize(const UnzipFileInfo& info)
{
    if (info.uncompressedSize > CUnzipper::kMaxEntrySize)
        return false;
    if (info.compressionMethod == 0)
        return info.uncompressedSize == info.compressedSize;
    return info.uncompressedSize <= uint64_t(info.compressedSize) * kMaxDeflateRatio + kDeflateSlack;
}

} // namespace

CUnzipper::CUnzipper(const wchar_t* path)
{
    if (path)
        Open(path);
}

CUnzipper::~CUnzipper()
{
    Close();
    if (m_inflaterReady)
        inflateEnd(&m_inflater);
}

bool CUnzipper::Open(const wchar_t* path, UnzipNameVisitor* visitor)
{
    Close();
    if (!path || !*path)
        return false;
    wchar_t fullPath[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, fullPath, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::string ansiPath;
    if (!ToAnsiPath(path, ansiPath))
        return false;
    // Paths the zip library could not name are refused above, as ever; the file itself opens by
    // its wide path, read through a block cache.
    zlib_filefunc64_def functions = CachedReadFileFunctions(&m_file);
    m_unzip = unzOpen2_64(path, &functions);
    if (!m_unzip)
        return false;
    BuildIndex(visitor);
    m_pathWithoutExtension = fullPath;
    const size_t dot = m_pathWithoutExtension.find_last_of(L'.');
    const size_t slash = m_pathWithoutExtension.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
        m_pathWithoutExtension.erase(dot);
    return true;
}

bool CUnzipper::Close()
{
    bool closed = true;
    if (m_unzip) {
        unzCloseCurrentFile(m_unzip);
        closed = unzClose(m_unzip) == UNZ_OK;
    }
    m_unzip = nullptr;
    m_bytesInflated = 0;
    m_pathWithoutExtension.clear();
    m_file = nullptr;
    std::vector<IndexedEntry>().swap(m_entries);
    std::vector<uint32_t>().swap(m_partHashes);
    NameTable().swap(m_byName);
    NameTable().swap(m_byFileNamePart);
    m_indexedCount = 0;
    m_firstPosition = 0;
    m_partsAreNames = false;
    return closed;
}

void CUnzipper::ResetTable(NameTable& table, size_t entryCount)
{
    // About one and a half slots an entry: probes stay short, and the table small.
    table.assign(entryCount + entryCount / 2 + 1, 0);
}

size_t CUnzipper::SlotOf(const NameTable& table, uint32_t hash)
{
    return size_t((uint64_t(hash) * table.size()) >> 32);
}

uint32_t CUnzipper::HashOf(uint32_t number, bool parts) const
{
    return parts ? m_partHashes[number] : m_entries[number].hash;
}

bool CUnzipper::GoToEntry(uint32_t number)
{
    unz64_file_pos position;
    position.pos_in_zip_directory = m_firstPosition + (m_entries[number].place & kLargestPlace);
    position.num_of_file = number;
    return unzGoToFilePos64(m_unzip, &position) == UNZ_OK;
}

bool CUnzipper::StoredKey(uint32_t number, bool parts, char (&name)[sizeof UnzipFileInfo::name], const char*& key,
                          size_t& length)
{
    unz_file_info raw;
    if (!GoToEntry(number) ||
        unzGetCurrentFileInfo(m_unzip, &raw, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        raw.size_filename >= sizeof name)
        return false;
    key = parts ? EntryFileNamePart(name) : name;
    length = std::strlen(key);
    return true;
}

void CUnzipper::AddToTable(NameTable& table, uint32_t number, bool parts)
{
    const uint32_t hash = HashOf(number, parts);
    for (size_t slot = SlotOf(table, hash);; slot = slot + 1 == table.size() ? 0 : slot + 1)
    {
        if (table[slot] == 0)
        {
            table[slot] = number + 1;
            return;
        }
        // The first entry of a name keeps it: a later one of the same name (as the library
        // compares them) is not added. Names are looked at only where the hashes agree.
        const uint32_t other = table[slot] - 1;
        if (HashOf(other, parts) != hash)
            continue;
        char name[sizeof UnzipFileInfo::name], otherName[sizeof UnzipFileInfo::name];
        const char *key = nullptr, *otherKey = nullptr;
        size_t length = 0, otherLength = 0;
        if (StoredKey(number, parts, name, key, length) && StoredKey(other, parts, otherName, otherKey, otherLength) &&
            length == otherLength && FoldedEqual(key, otherKey, length))
            return;
    }
}

bool CUnzipper::FindInTable(const NameTable& table, const char* name, bool parts)
{
    if (table.empty())
        return false;
    const size_t length = std::strlen(name);
    const uint32_t hash = FoldedHash(name, length);
    // Each candidate is compared with its name in the directory, which leaves the library on it: on
    // a miss the current entry goes back to where it was.
    unz64_file_pos before;
    const bool hadCurrent = unzGetFilePos64(m_unzip, &before) == UNZ_OK;
    bool moved = false;
    for (size_t slot = SlotOf(table, hash); table[slot] != 0; slot = slot + 1 == table.size() ? 0 : slot + 1)
    {
        const uint32_t candidate = table[slot] - 1;
        if (HashOf(candidate, parts) != hash)
            continue;
        char stored[sizeof UnzipFileInfo::name];
        const char* key = nullptr;
        size_t keyLength = 0;
        moved = true;
        if (StoredKey(candidate, parts, stored, key, keyLength) && keyLength == length && FoldedEqual(key, name, length))
            return true;
    }
    if (moved && hadCurrent)
        unzGoToFilePos64(m_unzip, &before);
    return false;
}

bool CUnzipper::AddEntry(const char* name, size_t length, uint64_t position, UnzipNameVisitor* visitor)
{
    // Entries are numbered as in the directory; their places are kept from the first record on, in
    // 30 bits: no directory that reaches beyond is indexed further.
    if (position < m_firstPosition || position - m_firstPosition > kLargestPlace ||
        m_entries.size() >= kLargestPlace)
        return false;
    IndexedEntry entry;
    entry.place = uint32_t(position - m_firstPosition);
    entry.hash = 0;
    // A name that does not fit the library's buffer is never found, by a whole name or by its part,
    // nor counted. Otherwise the name is as the library hands it out: up to its first NUL.
    if (length >= sizeof UnzipFileInfo::name)
    {
        m_entries.push_back(entry);
        if (!m_partsAreNames)
            m_partHashes.push_back(0);
        return true;
    }
    char stored[sizeof UnzipFileInfo::name];
    size_t storedLength = 0;
    bool folders = false;
    for (; storedLength < length && name[storedLength] != '\0'; ++storedLength)
    {
        stored[storedLength] = name[storedLength];
        folders = folders || name[storedLength] == '/' || name[storedLength] == '\\';
    }
    stored[storedLength] = '\0';
    entry.hash = FoldedHash(stored, storedLength);
    entry.place |= kFindable | (storedLength <= kLongestLookupName ? kFindableWhole : 0);
    // A work file's names have no folders: each is its own file-name part, and the name table
    // serves both kinds of lookup. Once a name is not (a folder, or too long to be looked up
    // whole), every entry's part gets its own hash.
    if ((folders || storedLength > kLongestLookupName) && m_partsAreNames)
    {
        m_partsAreNames = false;
        m_partHashes.reserve(m_entries.capacity());
        for (const IndexedEntry& before : m_entries)
            m_partHashes.push_back(before.hash);
    }
    if (!m_partsAreNames)
    {
        const char* part = EntryFileNamePart(stored);
        m_partHashes.push_back(FoldedHash(part, size_t(stored + storedLength - part)));
    }
    m_entries.push_back(entry);
    ++m_indexedCount;
    if (visitor)
        visitor->Visit(stored);
    return true;
}

bool CUnzipper::IndexDirectoryAtOnce(UnzipNameVisitor* visitor)
{
    unz_global_info64 global;
    unz64_file_pos first;
    if (!m_file || unzGetGlobalInfo64(m_unzip, &global) != UNZ_OK || global.number_entry == 0 ||
        global.number_entry >= 0xFFFF || unzGoToFirstFile(m_unzip) != UNZ_OK || unzGetFilePos64(m_unzip, &first) != UNZ_OK)
        return false;
    const uint64_t fileSize = CachedFileSize(*m_file);
    if (first.pos_in_zip_directory >= fileSize)
        return false;
    // The directory is read through the cache's blocks, each read once in one piece as the walk
    // reaches it; the bytes of the block last looked into serve most records without asking the
    // cache. Nothing of it is copied: the index keeps each entry's place and the hash of its name.
    const uint8_t* span = nullptr;
    uint64_t spanStart = 0;
    uint32_t spanLength = 0;
    auto bytesAt = [&](uint64_t at, size_t count) -> const uint8_t* {
        if (span && at >= spanStart && at - spanStart <= spanLength && count <= spanLength - (at - spanStart))
            return span + (at - spanStart);
        uint32_t available = 0;
        span = count > UINT32_MAX ? nullptr : CachedFileSpan(*m_file, at, uint32_t(count), available);
        spanStart = at;
        spanLength = span ? available : 0;
        return span;
    };
    // The first record must be the one the library found there, or the directory lies elsewhere
    // (bytes before the archive) and only the library knows where.
    char firstName[sizeof UnzipFileInfo::name];
    unz_file_info raw;
    if (unzGetCurrentFileInfo(m_unzip, &raw, firstName, sizeof firstName, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    const uint8_t* record = bytesAt(first.pos_in_zip_directory, kDirectoryRecordSize);
    if (!record || Little32(record) != kDirectorySignature || Little16(record + 28) != raw.size_filename ||
        Little32(record + 16) != raw.crc)
        return false;

    m_firstPosition = first.pos_in_zip_directory;
    // No more records than the rest of the file can hold are made room for.
    const uint64_t fitting = (fileSize - first.pos_in_zip_directory) / kDirectoryRecordSize;
    m_entries.reserve(size_t(std::min<uint64_t>(global.number_entry, fitting)));
    uint64_t position = first.pos_in_zip_directory;
    for (ZPOS64_T n = 0; n < global.number_entry; ++n)
    {
        // A record cut short or without its signature ends the walk, as in the library.
        record = bytesAt(position, kDirectoryRecordSize);
        if (!record || Little32(record) != kDirectorySignature)
            break;
        const size_t nameLength = Little16(record + 28), extraLength = Little16(record + 30),
                     commentLength = Little16(record + 32);
        const size_t recordSize = kDirectoryRecordSize + nameLength + extraLength + commentLength;
        record = bytesAt(position, kDirectoryRecordSize + nameLength);
        if (extraLength != 0 || !record)
        {
            std::vector<IndexedEntry>().swap(m_entries);
            std::vector<uint32_t>().swap(m_partHashes);
            m_indexedCount = 0;
            m_partsAreNames = true;
            return false;
        }
        if (!AddEntry(reinterpret_cast<const char*>(record) + kDirectoryRecordSize, nameLength, position, visitor) ||
            position + recordSize > fileSize)
            break;
        position += recordSize;
    }
    return true;
}

void CUnzipper::IndexEntriesOneByOne(UnzipNameVisitor* visitor)
{
    unz64_file_pos position;
    if (unzGoToFirstFile(m_unzip) != UNZ_OK || unzGetFilePos64(m_unzip, &position) != UNZ_OK)
        return;
    m_firstPosition = position.pos_in_zip_directory;
    for (int err = UNZ_OK; err == UNZ_OK; err = unzGoToNextFile(m_unzip))
    {
        unz_file_info raw;
        char name[sizeof UnzipFileInfo::name];
        if (unzGetCurrentFileInfo(m_unzip, &raw, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(m_unzip, &position) != UNZ_OK || position.num_of_file != m_entries.size() ||
            !AddEntry(name, raw.size_filename, position.pos_in_zip_directory, visitor))
            break;
    }
}

void CUnzipper::BuildIndex(UnzipNameVisitor* visitor)
{
    m_partsAreNames = true;
    if (!IndexDirectoryAtOnce(visitor))
    {
        if (visitor)
            visitor->Restart();
        IndexEntriesOneByOne(visitor);
    }
    ResetTable(m_byName, m_indexedCount);
    if (!m_partsAreNames)
        ResetTable(m_byFileNamePart, m_indexedCount);
    for (uint32_t number = 0; number < m_entries.size(); ++number)
    {
        const uint32_t place = m_entries[number].place;
        if (place & kFindableWhole)
            AddToTable(m_byName, number, false);
        if ((place & kFindable) && !m_partsAreNames)
            AddToTable(m_byFileNamePart, number, true);
    }
    // The library's current entry is the first, as after any opening.
    unzGoToFirstFile(m_unzip);
}

bool CUnzipper::SkipToExtension(const wchar_t* extension, int step)
{
    m_reachedEnd = false;
    if (!m_unzip)
        return false;
    std::string wanted;
    const bool filter = extension && *extension;
    if (filter && !ToAnsiPath(extension, wanted))
        return false;
    int err = step == 0 ? unzGoToFirstFile(m_unzip) : unzGoToNextFile(m_unzip);
    while (err == UNZ_OK) {
        if (!filter)
            return true;
        UnzipFileInfo info;
        if (!GetFileInfo(info))
            return false;
        if (_stricmp(EntryExtension(info.name), wanted.c_str()) == 0)
            return true;
        err = unzGoToNextFile(m_unzip);
    }
    m_reachedEnd = err == UNZ_END_OF_LIST_OF_FILE;
    return false;
}

bool CUnzipper::GotoFirstFile(const wchar_t* extension)
{
    return SkipToExtension(extension, 0);
}

bool CUnzipper::GotoNextFile(const wchar_t* extension)
{
    return SkipToExtension(extension, 1);
}

bool CUnzipper::GetFileInfo(UnzipFileInfo& info)
{
    if (!m_unzip)
        return false;
    unz_file_info raw;
    char name[sizeof info.name];
    char comment[sizeof info.comment];
    if (unzGetCurrentFileInfo(m_unzip, &raw, name, sizeof name, nullptr, 0, comment, sizeof comment - 1) != UNZ_OK)
        return false;
    // A name that does not fit would be cut and then match the wrong entry.
    if (raw.size_filename >= sizeof name)
        return false;
    comment[raw.size_file_comment < sizeof comment - 1 ? raw.size_file_comment : sizeof comment - 1] = '\0';

    std::memcpy(info.name, name, sizeof name);
    for (char* p = info.name; *p; ++p)
        if (*p == '/')
            *p = '\\';
    std::memcpy(info.comment, comment, sizeof comment);
    info.versionMadeBy = raw.version;
    info.versionNeeded = raw.version_needed;
    info.flags = raw.flag;
    info.compressionMethod = raw.compression_method;
    info.dosDate = raw.dosDate;
    info.crc = raw.crc;
    info.compressedSize = raw.compressed_size;
    info.uncompressedSize = raw.uncompressed_size;
    info.internalAttributes = raw.internal_fa;
    info.externalAttributes = raw.external_fa;
    info.isFolder = (raw.external_fa & 0x10) != 0;
    return true;
}

bool CUnzipper::GotoFile(const char* name, bool matchFileNamePart)
{
    if (!m_unzip || !name || !*name)
        return false;
    if (std::strlen(name) <= kLongestLookupName && FindInTable(m_byName, name, false))
        return true;
    return matchFileNamePart && !m_partsAreNames && FindInTable(m_byFileNamePart, name, true);
}

bool CUnzipper::OpenCurrentFile(uint32_t& size)
{
    if (!m_unzip || unzOpenCurrentFile(m_unzip) != UNZ_OK)
        return false;
    UnzipFileInfo info;
    if (!GetFileInfo(info) || !PlausibleSize(info))
    {
        unzCloseCurrentFile(m_unzip);
        return false;
    }
    size = info.uncompressedSize;
    return true;
}

bool CUnzipper::ReadCurrentFilePart(void* data, uint32_t n)
{
    if (!m_unzip)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    uint32_t done = 0;
    while (done < n)
    {
        const int got = unzReadCurrentFile(m_unzip, bytes + done, n - done);
        if (got <= 0)
            return false;
        done += static_cast<uint32_t>(got);
        m_bytesInflated += static_cast<uint32_t>(got);
    }
    return true;
}

bool CUnzipper::CloseCurrentFile()
{
    // Closing the entry after its last byte checks the checksum of what was read.
    return m_unzip && unzCloseCurrentFile(m_unzip) == UNZ_OK;
}

bool CUnzipper::ReadCurrentFile(unsigned char*& data, uint32_t& size)
{
    uint32_t entrySize = 0;
    if (!OpenCurrentFile(entrySize))
        return false;
    size = entrySize;
    if (size == 0)
        return true;

    unsigned char* block = static_cast<unsigned char*>(std::malloc(size));
    if (!block)
        return false;
    if (!ReadCurrentFilePart(block, size) || !CloseCurrentFile())
    {
        std::free(block);
        return false;
    }
    data = block;
    return true;
}

bool CUnzipper::ReadCurrentFileInto(std::vector<uint8_t>& data)
{
    // Opened raw: the library hands out the stored bytes and leaves inflating and the
    // checksum to us.
    int method = 0, level = 0;
    if (!m_unzip || unzOpenCurrentFile2(m_unzip, &method, &level, 1) != UNZ_OK)
        return false;
    UnzipFileInfo info;
    bool ok = GetFileInfo(info) && PlausibleSize(info) && (method == 0 || method == Z_DEFLATED);
    if (ok)
    {
        try
        {
            m_compressed.resize(info.compressedSize);
        }
        catch (const std::bad_alloc&)
        {
            ok = false;
        }
    }
    for (uint32_t done = 0; ok && done < info.compressedSize;)
    {
        const int got = unzReadCurrentFile(m_unzip, m_compressed.data() + done, info.compressedSize - done);
        ok = got > 0;
        done += ok ? static_cast<uint32_t>(got) : 0;
    }
    unzCloseCurrentFile(m_unzip);
    return ok && InflateInto(info, data);
}

bool CUnzipper::InflateInto(const UnzipFileInfo& info, std::vector<uint8_t>& data)
{
    try
    {
        data.resize(info.uncompressedSize);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (info.compressionMethod == 0)
    {
        if (info.uncompressedSize != 0)
            std::memcpy(data.data(), m_compressed.data(), info.uncompressedSize);
    }
    else
    {
        if (!m_inflaterReady)
        {
            if (inflateInit2(&m_inflater, -MAX_WBITS) != Z_OK)
                return false;
            m_inflaterReady = true;
        }
        else if (inflateReset(&m_inflater) != Z_OK)
            return false;
        // zlib wants somewhere to write even when nothing is to be written.
        uint8_t nothing = 0;
        m_inflater.next_in = m_compressed.data();
        m_inflater.avail_in = info.compressedSize;
        m_inflater.next_out = info.uncompressedSize != 0 ? data.data() : &nothing;
        m_inflater.avail_out = info.uncompressedSize;
        if (inflate(&m_inflater, Z_FINISH) != Z_STREAM_END || m_inflater.avail_out != 0)
            return false;
    }
    m_bytesInflated += info.uncompressedSize;
    const uInt size = info.uncompressedSize;
    return crc32(0, info.uncompressedSize != 0 ? data.data() : nullptr, size) == info.crc;
}

UnzipEntryStream::UnzipEntryStream(CUnzipper& unzipper) : m_unzipper(unzipper)
{
    m_open = m_unzipper.OpenCurrentFile(m_size);
    m_count = m_open ? m_size : 0;
}

UnzipEntryStream::~UnzipEntryStream()
{
    Close();
}

bool UnzipEntryStream::Write(const void*, uint32_t)
{
    return false;
}

bool UnzipEntryStream::Read(void* data, uint32_t n)
{
    if (!m_open || n > m_count)
        return false;
    if (n == 0)
        return true;
    if (!m_unzipper.ReadCurrentFilePart(data, n))
    {
        // The entry holds less than it declared: nothing more can be read.
        m_count = 0;
        return false;
    }
    m_count -= n;
    return true;
}

bool UnzipEntryStream::Close()
{
    if (!m_open)
        return true;
    m_open = false;
    const bool wholeEntryRead = m_count == 0;
    return m_unzipper.CloseCurrentFile() || !wholeEntryRead;
}
