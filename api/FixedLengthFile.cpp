#include "FixedLengthFile.h"

FixedLengthFile::FixedLengthFile(const QString& path, QObject* parent)
    : QIODevice(parent)
    , file_(path)
{}

bool FixedLengthFile::open(OpenMode mode)
{
    if (mode != ReadOnly || !file_.open(ReadOnly)) {
        setErrorString(file_.errorString());
        return false;
    }
    length_ = file_.size();
    return QIODevice::open(ReadOnly | Unbuffered);
}

void FixedLengthFile::close()
{
    QIODevice::close();
    file_.close();
}

bool FixedLengthFile::seek(qint64 pos)
{
    return pos <= length_ && file_.seek(pos) && QIODevice::seek(pos);
}

qint64 FixedLengthFile::readData(char* data, qint64 maxSize)
{
    const qint64 wanted = qMin(maxSize, length_ - file_.pos());
    if (wanted <= 0)
        return 0; // at the length taken: the end
    const qint64 got = file_.read(data, wanted);
    if (got <= 0) {
        setErrorString(QStringLiteral("the file is shorter than when it was opened"));
        return -1;
    }
    return got;
}
