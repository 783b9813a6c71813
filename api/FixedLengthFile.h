#pragma once

#include <QFile>
#include <QIODevice>

// A file read as long as it was when opened. The network layer announces a form's length before
// it reads its parts and trusts a part to keep the length it had: bytes appended meanwhile (a log
// still being written) are not read, and a file cut short ends the read with an error rather than
// leaving the request shorter than announced.
class FixedLengthFile : public QIODevice
{
public:
    FixedLengthFile(const QString& path, QObject* parent);

    // Opens the file for reading (the only mode) and takes its length.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return length_; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    qint64 length_ = 0;
};
