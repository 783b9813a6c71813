#pragma once

// A cursor over reply bytes for the readers that take records straight from the JSON text. It
// takes only the plain form the service writes: keys of printable ASCII without escapes, texts
// without control characters or surrogate escapes, whole numbers of up to 15 digits, and nothing
// else. Anything outside that form fails, and the caller parses the reply with QJsonDocument
// instead, so every reply it takes reads exactly as the parse would give it.

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

namespace wire {

class JsonBytes
{
public:
    explicit JsonBytes(const QByteArray& bytes)
        : at_(bytes.constData())
        , end_(bytes.constData() + bytes.size())
    {}

    // Skips white space, then takes `c` if it comes next.
    bool take(char c)
    {
        skipSpace();
        if (at_ == end_ || *at_ != c)
            return false;
        ++at_;
        return true;
    }
    // Whether an object or an array comes next (after white space).
    bool atContainer()
    {
        skipSpace();
        return at_ != end_ && (*at_ == '{' || *at_ == '[');
    }
    // Whether only white space is left.
    bool atEnd()
    {
        skipSpace();
        return at_ == end_;
    }
    // The items of the array at the cursor, each taken by `item()`.
    template<class Item>
    bool items(Item item)
    {
        if (!take('['))
            return false;
        if (take(']'))
            return true;
        do {
            if (!item())
                return false;
        } while (take(','));
        return take(']');
    }
    // A member's key and its colon.
    bool key(QLatin1String& out);
    // A text, number, true, false or null.
    bool scalar(QJsonValue& out);
    // Whether a text comes next (after white space), and the text, appended to `out`.
    bool atText()
    {
        skipSpace();
        return at_ != end_ && *at_ == '"';
    }
    bool text(QString& out);

private:
    void skipSpace()
    {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    bool escape(QString& out);
    bool number(QJsonValue& out);
    bool word(QLatin1String word);

    const char* at_;
    const char* const end_;
};

} // namespace wire
