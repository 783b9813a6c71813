/*
 * Feed adds the bytes up to each comma to pending_ and lets ReadItem decide whether they form an
 * item. What follows the last comma stays in pending_ for the next call, unless it is complete or
 * too long.
 */
#include "PhoneStateStream.h"

#include <QStringList>

bool PhoneStateStream::ReadItem(const QByteArray& text, PhoneStateItem& item)
{
    const QString decoded = QString::fromUtf8(text);
    if (decoded.size() != kItemLength)
        return false;
    // "1234_1" gives extension "1234" and state "1"; "12_3_4" has three parts and is refused.
    const QStringList parts = decoded.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return false;
    item.extension = parts.at(0);
    item.state = parts.at(1);
    return true;
}

QVector<PhoneStateItem> PhoneStateStream::Feed(const QByteArray& bytes)
{
    QVector<PhoneStateItem> items;
    PhoneStateItem item;
    int start = 0;
    for (int comma = bytes.indexOf(',', start); comma >= 0; comma = bytes.indexOf(',', start)) {
        if (skipping_) {
            skipping_ = false;
        } else {
            pending_.append(bytes.constData() + start, comma - start);
            if (ReadItem(pending_, item))
                items.append(item);
        }
        pending_.clear();
        start = comma + 1;
    }
    if (skipping_)
        return items;
    pending_.append(bytes.constData() + start, bytes.size() - start);
    if (ReadItem(pending_, item)) {
        items.append(item);
        // Emptied so that the comma arriving later closes an empty text, which ReadItem refuses,
        // and the item is not handed out twice.
        pending_.clear();
    } else if (pending_.size() > kMaxItemBytes) {
        pending_.clear();
        skipping_ = true;
    }
    return items;
}

void PhoneStateStream::Reset()
{
    pending_.clear();
    skipping_ = false;
}
