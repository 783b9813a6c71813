#include "PeImage.h"

#include <QtEndian>

namespace {

constexpr quint16 PeMagic32 = 0x10b;
constexpr quint16 PeMagic64 = 0x20b;
constexpr quint32 ResourceDirectory = 2;
constexpr quint32 SecurityDirectory = 4;
constexpr quint32 VersionResourceType = 16;
constexpr quint32 FixedFileInfoSignature = 0xFEEF04BD;
constexpr quint32 SubdirectoryFlag = 0x80000000u;
constexpr int SectionHeaderSize = 40;
constexpr int MaxResourceEntries = 4096; // bounds the walk over a hostile directory

} // namespace

bool PeImage::Open(const QString& path)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly) || file_.size() < 64)
        return false;
    size_ = file_.size();
    data_ = file_.map(0, size_);
    return data_ && Parse();
}

bool PeImage::Read16(qint64 offset, quint16& value) const
{
    if (offset < 0 || offset + 2 > size_)
        return false;
    value = qFromLittleEndian<quint16>(data_ + offset);
    return true;
}

bool PeImage::Read32(qint64 offset, quint32& value) const
{
    if (offset < 0 || offset + 4 > size_)
        return false;
    value = qFromLittleEndian<quint32>(data_ + offset);
    return true;
}

bool PeImage::Parse()
{
    quint16 mz = 0;
    quint32 peOffset = 0, signature = 0;
    if (!Read16(0, mz) || mz != 0x5A4D || !Read32(0x3C, peOffset) || !Read32(peOffset, signature) ||
        signature != 0x00004550)
        return false;
    const qint64 fileHeader = qint64(peOffset) + 4;
    quint16 optionalSize = 0, magic = 0;
    if (!Read16(fileHeader + 2, sectionCount_) || !Read16(fileHeader + 16, optionalSize))
        return false;
    const qint64 optional = fileHeader + 20;
    if (!Read16(optional, magic) || (magic != PeMagic32 && magic != PeMagic64))
        return false;
    const qint64 directoryCountOffset = optional + (magic == PeMagic32 ? 92 : 108);
    quint32 directoryCount = 0;
    if (!Read32(directoryCountOffset, directoryCount))
        return false;
    const qint64 directories = directoryCountOffset + 4;
    if (directoryCount <= SecurityDirectory || directories + 8 * (SecurityDirectory + 1) > optional + optionalSize)
        return false;
    checksumOffset_ = quint32(optional + 64);
    certEntryOffset_ = quint32(directories + 8 * SecurityDirectory);
    if (!Read32(certEntryOffset_, certTableOffset_) || !Read32(certEntryOffset_ + 4, certTableSize_) ||
        !Read32(directories + 8 * ResourceDirectory, resourceRva_) ||
        !Read32(directories + 8 * ResourceDirectory + 4, resourceSize_))
        return false;
    if (certTableSize_ == 0)
        certTableOffset_ = 0;
    else if (qint64(certTableOffset_) + certTableSize_ > size_ || certTableOffset_ < certEntryOffset_ + 8)
        return false;
    sectionTable_ = optional + optionalSize;
    return sectionTable_ + qint64(sectionCount_) * SectionHeaderSize <= size_;
}

qint64 PeImage::OffsetOfRva(quint32 rva, quint32 length) const
{
    for (int i = 0; i < sectionCount_; ++i) {
        const qint64 header = sectionTable_ + qint64(i) * SectionHeaderSize;
        quint32 virtualSize = 0, virtualAddress = 0, rawSize = 0, rawPointer = 0;
        if (!Read32(header + 8, virtualSize) || !Read32(header + 12, virtualAddress) || !Read32(header + 16, rawSize) ||
            !Read32(header + 20, rawPointer))
            return -1;
        const quint32 extent = qMax(virtualSize, rawSize);
        if (rva >= virtualAddress && quint64(rva) - virtualAddress + length <= extent) {
            const quint64 offset = quint64(rawPointer) + (rva - virtualAddress);
            if (rva - virtualAddress + quint64(length) > rawSize || offset + length > quint64(size_))
                return -1;
            return qint64(offset);
        }
    }
    return -1;
}

bool PeImage::FindResource(quint32 type, quint32& rva, quint32& size) const
{
    const qint64 base = OffsetOfRva(resourceRva_, 16);
    if (resourceRva_ == 0 || base < 0)
        return false;
    const qint64 end = base + resourceSize_;
    qint64 directory = base;
    // Level 0 matches the type; levels 1 (name) and 2 (language) take their first entry.
    for (int level = 0; level < 3; ++level) {
        quint16 named = 0, ids = 0;
        if (directory + 16 > end || !Read16(directory + 12, named) || !Read16(directory + 14, ids))
            return false;
        const int count = qMin(int(named) + int(ids), MaxResourceEntries);
        quint32 target = 0;
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const qint64 entry = directory + 16 + qint64(i) * 8;
            quint32 name = 0;
            if (entry + 8 > end || !Read32(entry, name) || !Read32(entry + 4, target))
                return false;
            found = level > 0 || name == type;
        }
        if (!found || (level < 2) != bool(target & SubdirectoryFlag))
            return false;
        directory = base + (target & ~SubdirectoryFlag);
    }
    return directory + 8 <= end && Read32(directory, rva) && Read32(directory + 4, size);
}

bool PeImage::FileVersion(quint32& mostSignificant, quint32& leastSignificant) const
{
    quint32 rva = 0, size = 0;
    if (!FindResource(VersionResourceType, rva, size))
        return false;
    const qint64 offset = OffsetOfRva(rva, size);
    if (offset < 0)
        return false;
    // VS_VERSIONINFO: the fixed file information follows the key on a 32-bit boundary.
    for (qint64 at = offset; at + 52 <= offset + size; at += 4) {
        quint32 signature = 0;
        if (Read32(at, signature) && signature == FixedFileInfoSignature)
            return Read32(at + 8, mostSignificant) && Read32(at + 12, leastSignificant);
    }
    return false;
}
