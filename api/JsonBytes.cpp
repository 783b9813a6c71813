#include "JsonBytes.h"

#include <QString>

#include <cstring>

namespace wire {

namespace {

// Whole numbers this short are exact both as 64-bit integers and as doubles.
constexpr int kMaxDigits = 15;

// The escapes of one character: each letter after the backslash, then the character it stands for.
constexpr char kShortEscapes[] = "\"\"\\\\//b\bf\fn\nr\rt\t";

// A byte that stands for itself in a key or text.
bool plain(char c)
{
    const auto u = uchar(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Raw bytes of a text that are not all ASCII, as UTF-8. A sequence the decoder replaces is left to
// the parse, and so is a byte-order mark, which the decoder would drop.
bool appendUtf8(QString& out, const char* from, const char* to)
{
    for (const char* c = from; (c = static_cast<const char*>(std::memchr(c, '\xEF', std::size_t(to - c)))); ++c) {
        if (to - c >= 3 && c[1] == '\xBB' && c[2] == '\xBF')
            return false;
    }
    const QString decoded = QString::fromUtf8(from, int(to - from));
    if (decoded.contains(QChar::ReplacementCharacter))
        return false;
    out += decoded;
    return true;
}

} // namespace

bool JsonBytes::key(QLatin1String& out)
{
    if (!take('"'))
        return false;
    const char* start = at_;
    while (at_ != end_ && plain(*at_))
        ++at_;
    if (at_ == end_ || *at_ != '"')
        return false;
    out = QLatin1String(start, int(at_ - start));
    ++at_;
    return take(':');
}

bool JsonBytes::scalar(QJsonValue& out)
{
    skipSpace();
    if (at_ == end_)
        return false;
    switch (*at_) {
    case '"': {
        QString value;
        if (!text(value))
            return false;
        out = QJsonValue(value);
        return true;
    }
    case 't':
        out = QJsonValue(true);
        return word(QLatin1String("true"));
    case 'f':
        out = QJsonValue(false);
        return word(QLatin1String("false"));
    case 'n':
        out = QJsonValue(QJsonValue::Null);
        return word(QLatin1String("null"));
    default:
        return number(out);
    }
}

bool JsonBytes::text(QString& out)
{
    ++at_; // the opening quote
    // Runs of bytes that stand for themselves, between escapes.
    for (;;) {
        const char* run = at_;
        bool ascii = true;
        for (; at_ != end_ && uchar(*at_) >= 0x20 && *at_ != '"' && *at_ != '\\'; ++at_)
            ascii = ascii && uchar(*at_) < 0x80;
        if (ascii)
            out += QLatin1String(run, int(at_ - run));
        else if (!appendUtf8(out, run, at_))
            return false;
        if (at_ == end_)
            return false;
        if (*at_ == '"')
            break;
        if (*at_ != '\\' || !escape(out))
            return false; // a control character (the parse's to judge) or an escape not taken
    }
    ++at_;
    return true;
}

bool JsonBytes::escape(QString& out)
{
    if (++at_ == end_)
        return false;
    const char c = *at_++;
    for (const char* e = kShortEscapes; *e != 0; e += 2) {
        if (*e == c) {
            out += QLatin1Char(e[1]);
            return true;
        }
    }
    if (c != 'u')
        return false;
    if (end_ - at_ < 4)
        return false;
    uint unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(*at_++);
        if (digit < 0)
            return false;
        unit = unit * 16 + uint(digit);
    }
    // Surrogates, paired or not, and zero are left to the parse.
    if (unit == 0 || QChar::isSurrogate(unit))
        return false;
    out += QChar(ushort(unit));
    return true;
}

bool JsonBytes::number(QJsonValue& out)
{
    const bool negative = *at_ == '-';
    if (negative)
        ++at_;
    const char* digits = at_;
    qint64 n = 0;
    for (; at_ != end_ && *at_ >= '0' && *at_ <= '9'; ++at_) {
        if (at_ - digits == kMaxDigits)
            return false;
        n = n * 10 + (*at_ - '0');
    }
    const auto count = at_ - digits;
    if (count == 0 || (count > 1 && *digits == '0'))
        return false;
    // A fraction or an exponent is the parse's to read.
    if (at_ != end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E'))
        return false;
    out = QJsonValue(negative ? -n : n);
    return true;
}

bool JsonBytes::word(QLatin1String word)
{
    if (end_ - at_ < word.size() || QLatin1String(at_, word.size()) != word)
        return false;
    at_ += word.size();
    return true;
}

} // namespace wire
