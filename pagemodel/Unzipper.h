#pragma once
// Reads a zip archive: finds entries by name or extension and reads them whole into memory,
// or piece by piece (UnzipEntryStream) so that only what a reader takes is inflated.
// Opening reads the archive's directory once, in large pieces, and indexes its entries by name, so
// that opening a large archive costs little more than a small one and each later lookup by name
// costs the same however many entries the archive holds. The index keeps each entry's place and
// the hash of its name only: the directory itself is not copied.

#include "pagemodel/OxReadWrite.h"
#include "pagemodel/ZipReadCache.h"

#include <minizip/unzip.h>

#include <cstdint>
#include <string>
#include <vector>

// Information on the current entry. Names use '\' as folder separator.
struct UnzipFileInfo
{
    char name[261];
    char comment[256];
    uint32_t versionMadeBy;
    uint32_t versionNeeded;
    uint32_t flags;
    uint32_t compressionMethod;
    uint32_t dosDate;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
    uint32_t internalAttributes;
    uint32_t externalAttributes;
    bool isFolder;
};

// Told of each entry's name as an archive is opened and indexed, in directory order: the names
// the zip library hands out whole, each ended by a NUL, with '/' as stored.
class UnzipNameVisitor
{
public:
    virtual void Visit(const char* name) = 0;
    // The directory is walked anew from its first entry: the names told so far are told again.
    virtual void Restart() = 0;

protected:
    ~UnzipNameVisitor() = default;
};

class CUnzipper
{
public:
    // Entries larger than this are refused before anything is allocated: the biggest
    // entries of a work file are page images, far below it.
    static constexpr uint32_t kMaxEntrySize = 256u * 1024u * 1024u;

    explicit CUnzipper(const wchar_t* path = nullptr);
    virtual ~CUnzipper();

    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;

    // With a visitor, it is told of every entry's name while the directory is read.
    bool Open(const wchar_t* path, UnzipNameVisitor* visitor = nullptr);
    bool Close();
    bool IsOpen() const { return m_unzip != nullptr; }
    // The full path of the open archive without its extension.
    const std::wstring& GetPathWithoutExtension() const { return m_pathWithoutExtension; }

    // With an extension (without its dot), the first or next entry whose name carries it.
    bool GotoFirstFile(const wchar_t* extension = nullptr);
    bool GotoNextFile(const wchar_t* extension = nullptr);
    // After GotoFirstFile or GotoNextFile returned false: true when the walk ended at the end
    // of the archive, false when a damaged directory stopped it.
    bool ReachedEnd() const { return m_reachedEnd; }
    bool GetFileInfo(UnzipFileInfo& info);
    // Locates an entry ignoring case (of ASCII letters), the first in directory order when
    // several match; failing that, with matchFileNamePart, the first entry in any folder whose
    // name and extension equal the given name. Names of 256 bytes or more never match whole.
    bool GotoFile(const char* name, bool matchFileNamePart);

    // The entries indexed when the archive was opened: all of them, or those before a damaged
    // directory record; entries whose names do not fit the library's buffer are not counted.
    size_t GetEntryCount() const { return m_indexedCount; }

    // Reads the current entry whole into a block from malloc that the caller then owns
    // and frees with free(). An empty entry gives size 0 and no block. On failure data
    // is null and nothing is allocated: a failed read never hands out a block.
    bool ReadCurrentFile(unsigned char*& data, uint32_t& size);
    // Reads the current entry whole into data, whose storage is kept and reused: the entry's
    // compressed bytes are taken in one read and inflated in one pass by an inflater that
    // lives as long as the unzipper, so that reading many small entries one after the other
    // (a conversion's page files) allocates nothing once the buffers have grown. The checksum
    // is checked; on failure data holds nothing useful.
    bool ReadCurrentFileInto(std::vector<uint8_t>& data);

    // The current entry piece by piece, inflating only what is asked for. Open gives the
    // entry's size (refusing one beyond kMaxEntrySize or beyond what its compressed bytes
    // can hold); ReadPart is true only with all n bytes; Close is false when the whole entry
    // was read and its checksum does not match.
    bool OpenCurrentFile(uint32_t& size);
    bool ReadCurrentFilePart(void* data, uint32_t n);
    bool CloseCurrentFile();

    // Bytes inflated from the archive's entries since it was opened.
    uint64_t GetBytesInflated() const { return m_bytesInflated; }

private:
    // Eight bytes an entry, so that the index of a large job stays small: where its record lies in
    // the directory, from the first record on, with the flags below in its top bits; and the hash of
    // its name folded to upper case (ASCII only, as the zip library compares names). Names are not
    // kept: where hashes agree, the name is read from the directory.
    struct IndexedEntry
    {
        uint32_t place;
        uint32_t hash;
    };
    static constexpr uint32_t kFindable = 0x80000000u;      // the library hands the name out whole
    static constexpr uint32_t kFindableWhole = 0x40000000u; // and it is short enough to be looked up whole
    static constexpr uint32_t kLargestPlace = 0x3FFFFFFFu;
    // Entry numbers by hash: open addressing over about one and a half slots an entry, each the
    // entry's number plus one, 0 when free.
    using NameTable = std::vector<uint32_t>;

    bool SkipToExtension(const wchar_t* extension, int step);
    void BuildIndex(UnzipNameVisitor* visitor);
    // The directory read in large pieces through the cache's blocks and parsed here: false, with
    // nothing indexed, where the archive has anything the zip library's own walk must judge (extra
    // fields, a directory that is not where the library found it, more entries than a 16-bit count
    // holds).
    bool IndexDirectoryAtOnce(UnzipNameVisitor* visitor);
    void IndexEntriesOneByOne(UnzipNameVisitor* visitor);
    // False when the entry lies beyond what the index can hold: the walk ends there.
    bool AddEntry(const char* name, size_t length, uint64_t position, UnzipNameVisitor* visitor);
    static void ResetTable(NameTable& table, size_t entryCount);
    static size_t SlotOf(const NameTable& table, uint32_t hash);
    uint32_t HashOf(uint32_t number, bool parts) const;
    void AddToTable(NameTable& table, uint32_t number, bool parts);
    // Goes to the entry of that name (or file-name part) when the table has one.
    bool FindInTable(const NameTable& table, const char* name, bool parts);
    bool GoToEntry(uint32_t number);
    // Goes to the entry and gives its name, and in key its whole name or its file-name part.
    bool StoredKey(uint32_t number, bool parts, char (&name)[sizeof UnzipFileInfo::name], const char*& key, size_t& length);

    bool InflateInto(const UnzipFileInfo& info, std::vector<uint8_t>& data);

    unzFile m_unzip = nullptr;
    CachedReadFile* m_file = nullptr; // the open archive's file, owned by the zip library
    uint64_t m_bytesInflated = 0;
    std::vector<uint8_t> m_compressed;
    z_stream m_inflater = {};
    bool m_inflaterReady = false;
    std::vector<IndexedEntry> m_entries; // by number, in directory order
    size_t m_indexedCount = 0;           // of them findable
    uint64_t m_firstPosition = 0;        // of the first record, as the library counts it
    // Whole names, and the file-name parts behind the last folder, to the first entry with them.
    NameTable m_byName;
    NameTable m_byFileNamePart;
    // Every name is its own file-name part and short enough to be looked up whole: the part
    // table would repeat the name table, and neither it nor the parts' hashes are made.
    bool m_partsAreNames = false;
    std::vector<uint32_t> m_partHashes; // by number, where the parts are not the names
    std::wstring m_pathWithoutExtension;
    bool m_reachedEnd = false;
};

// Reads the current entry of an archive as a stream, inflating only the bytes its reader
// asks for: a record parsed from a few bytes of a large entry costs those few bytes. The
// count is the entry's size less what was read. Borrows the unzipper, whose current entry
// must not change while the stream is in use.
class UnzipEntryStream : public OxReadWrite
{
public:
    explicit UnzipEntryStream(CUnzipper& unzipper);
    ~UnzipEntryStream() override;
    UnzipEntryStream(const UnzipEntryStream&) = delete;
    UnzipEntryStream& operator=(const UnzipEntryStream&) = delete;

    bool IsOpen() const { return m_open; }
    uint32_t GetSize() const { return m_size; }
    bool Write(const void* data, uint32_t n) override;
    // False, with nothing consumed, when fewer than n bytes are left.
    bool Read(void* data, uint32_t n) override;
    // Ends the read: false when the entry was read to its end and its checksum does not
    // match. Bytes not read are never inflated, nor checked.
    bool Close();

private:
    CUnzipper& m_unzipper;
    uint32_t m_size = 0;
    bool m_open = false;
};
