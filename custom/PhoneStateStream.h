#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One phone-state item of the telephony server: a call started ("1") or ended ("2") on an extension.
struct PhoneStateItem
{
    QString extension;
    QString state;
};

// Cuts what the telephony server sends into phone-state items. The stream has no framing but the ","
// between items, and a read may end inside an item: a short tail waits for the next read to complete
// it, while a tail that already is a whole item is taken at once, since the server may send nothing
// more for a long time. Only items of the form "<extension>_<state>", six characters with both parts
// non-empty, are handed out; anything else is skipped, an overlong item up to its ",".
class PhoneStateStream
{
public:
    // The items that the bytes complete, in order.
    QVector<PhoneStateItem> Feed(const QByteArray& bytes);
    // A new connection: a part of an item from the last one is dropped.
    void Reset();

    static constexpr int kItemLength = 6;
    // The most bytes six characters take in UTF-8; a longer tail is no item.
    static constexpr int kMaxItemBytes = 4 * kItemLength;

    // The item the text holds; false when it has not the form above.
    static bool ReadItem(const QByteArray& text, PhoneStateItem& item);

private:
    QByteArray pending_;    // the start of an item that the next read may complete
    bool skipping_ = false; // the item being received is too long already; dropped up to its ","
};
