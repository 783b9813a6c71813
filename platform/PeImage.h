#pragma once

#include <QFile>
#include <QString>

// Read-only view of a Windows PE file (PE32 or PE32+), mapped from disk: what the signature check
// and the file-version reader need. Every offset is checked against the file's size.
class PeImage
{
public:
    // Maps and parses the file; false when it cannot be read or is no PE file.
    bool Open(const QString& path);

    const uchar* Data() const { return data_; }
    qint64 Size() const { return size_; }

    // File offsets of the header checksum (4 bytes) and of the certificate-table directory entry
    // (8 bytes), both left out of the image digest.
    quint32 ChecksumOffset() const { return checksumOffset_; }
    quint32 CertificateEntryOffset() const { return certEntryOffset_; }
    // The certificate table: a file offset and a size, both 0 when the file is not signed.
    quint32 CertificateTableOffset() const { return certTableOffset_; }
    quint32 CertificateTableSize() const { return certTableSize_; }

    // The file version of the version resource: most and least significant 32 bits.
    bool FileVersion(quint32& mostSignificant, quint32& leastSignificant) const;

private:
    bool Parse();
    bool Read16(qint64 offset, quint16& value) const;
    bool Read32(qint64 offset, quint32& value) const;
    // The file offset of a relative virtual address of `length` bytes, or -1.
    qint64 OffsetOfRva(quint32 rva, quint32 length) const;
    // The data entry (RVA, size) under the first entries below the resource type `type`.
    bool FindResource(quint32 type, quint32& rva, quint32& size) const;

    QFile file_;
    const uchar* data_ = nullptr;
    qint64 size_ = 0;
    quint32 checksumOffset_ = 0;
    quint32 certEntryOffset_ = 0;
    quint32 certTableOffset_ = 0;
    quint32 certTableSize_ = 0;
    qint64 sectionTable_ = 0;
    quint16 sectionCount_ = 0;
    quint32 resourceRva_ = 0;
    quint32 resourceSize_ = 0;
};
