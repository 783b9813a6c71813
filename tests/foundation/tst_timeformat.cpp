/*
 * Pins down the texts made for times, dates, sizes and hashes, and checks the remembered zone
 * offsets against the C library. Both the language and the zone are global to the process, so
 * small scope objects install a translator or set TZ and undo it on leaving. Most tests pass a
 * fixed "now" and run in the zone set by initTestCase; those about clock changes switch to another
 * zone for one row. Since times are converted in the current zone, the zone has to be set before
 * any local time is worked out.
 */
#include "TestRegistry.h"

#include "common/foundation/LocalTimeOffsets.h"
#include "common/foundation/TimeFormat.h"

#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <ctime>

namespace {

// Installs the program's translation of one language for the life of the object.
class Language
{
public:
    explicit Language(const QString& code)
    {
        QVERIFY(translator_.load(QStringLiteral(":/Norvane/Norvane_%1.qm").arg(code)));
        QCoreApplication::installTranslator(&translator_);
    }
    ~Language() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

// The time is local, so the instant it stands for depends on TZ at the time of the call.
QDateTime At(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

qint64 Secs(const QDateTime& t)
{
    return t.toSecsSinceEpoch();
}

// Sets TZ for the life of the object, then the one before it again.
class Zone
{
public:
    explicit Zone(const QByteArray& zone)
        : before_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone rules and reads TZ anew on this call.
        tzset();
    }
    ~Zone()
    {
        qputenv("TZ", before_);
        tzset();
    }

private:
    QByteArray before_;
};

} // namespace

class TestTimeFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other tests and their data functions. The fixed zone has no
    // clock changes in the years used here, so the expected texts do not depend on the machine.
    void initTestCase()
    {
        qputenv("TZ", "Asia/Seoul");
        tzset();
    }

    void relativeTime_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("text");
        const QDateTime eight = At(2024, 3, 5, 8, 0);
        QTest::newRow("1 s") << "en" << eight << qint64(1) << "1 secs";
        QTest::newRow("59 s") << "en" << eight << qint64(59) << "59 secs";
        QTest::newRow("60 s") << "en" << eight << qint64(60) << "1 mins";
        // Units are cut off, not rounded: 60 s is 1 minute, and 3599 s is 59 minutes although it
        // is one second short of an hour.
        QTest::newRow("3599 s") << "en" << eight << qint64(3599) << "59 mins";
        QTest::newRow("3600 s at 08:00") << "en" << eight << qint64(3600) << "1 hrs";
        // 28799 s before 08:00 is 00:00:01 on the same day, so hours are still used: 7.99 is cut
        // to 7.
        QTest::newRow("one second before midnight") << "en" << eight << qint64(28799) << "7 hrs";
        // An hour before 00:30 is 23:30 the day before. Hours are used just within the current
        // day, so the date appears instead.
        QTest::newRow("3600 s at 00:30") << "en" << At(2024, 3, 5, 0, 30) << qint64(3600) << "4 / 3 PM 11:30";
        // Below an hour the day does not matter: 900 s is 15 minutes, even though it began at
        // 23:55.
        QTest::newRow("minutes reach past midnight") << "en" << At(2024, 3, 5, 0, 10) << qint64(900) << "15 mins";
        QTest::newRow("yesterday 23:30 at 08:00") << "en" << eight << qint64(30600) << "4 / 3 PM 11:30";
        // 28800 s before 08:00 is midnight itself, which already gets the date; the hours begin
        // one second later.
        QTest::newRow("exactly midnight") << "en" << eight << qint64(28800) << "5 / 3 AM 12:00";
        // The time falls on 31 December 2023, and another year adds the year to the date.
        QTest::newRow("last year") << "en" << At(2024, 1, 1, 0, 30) << qint64(3600) << "31 / 12 / 2023 PM 11:30";
        // Zero and negative spans get the full date with the year, with no "0 secs" and no
        // negative count.
        QTest::newRow("now") << "en" << eight << qint64(0) << "5 / 3 / 2024 AM 8:00";
        QTest::newRow("future") << "en" << eight << qint64(-120) << "5 / 3 / 2024 AM 8:02";
        QTest::newRow("ko seconds") << "ko" << eight << qint64(59) << "59초 전";
        QTest::newRow("ko minutes") << "ko" << eight << qint64(60) << "1분 전";
        QTest::newRow("ko hours") << "ko" << eight << qint64(7200) << "2시간 전";
        QTest::newRow("ko month day") << "ko" << eight << qint64(30600) << "3월 4일 오후 11:30";
        QTest::newRow("ko full") << "ko" << At(2024, 1, 1, 0, 30) << qint64(3600) << "2023년 12월 31일 오후 11:30";
    }
    void relativeTime()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, now);
        QFETCH(qint64, elapsed);
        QFETCH(QString, text);
        Language l(language);
        QCOMPARE(FormatRelativeTime(now.addSecs(-elapsed), now), text);
    }

    void timeTextUsesLow32Bits()
    {
        Language l(QStringLiteral("en"));
        const qint64 t = Secs(At(2023, 6, 1, 9, 7));
        // Adding 2^32 leaves the low 32 bits as they were, so both calls must give the same text.
        QCOMPARE(GetTimeText(t + (qint64(1) << 32)), GetTimeText(t));
        QCOMPARE(GetTimeText(t), QStringLiteral("1 / 6 / 2023 AM 9:07"));
    }

    void amPm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("text");
        // In the 12-hour form hour 0 is shown as 12 AM and hour 12 stays 12 PM. The hour has no
        // leading zero, the minute has one.
        QTest::newRow("00:05") << "en" << 0 << 5 << "AM 12:05";
        QTest::newRow("09:07") << "en" << 9 << 7 << "AM 9:07";
        QTest::newRow("11:59") << "en" << 11 << 59 << "AM 11:59";
        QTest::newRow("12:30") << "en" << 12 << 30 << "PM 12:30";
        QTest::newRow("13:00") << "en" << 13 << 0 << "PM 1:00";
        QTest::newRow("23:59") << "en" << 23 << 59 << "PM 11:59";
        QTest::newRow("ko 09:07") << "ko" << 9 << 7 << "오전 9:07";
        QTest::newRow("ko 21:07") << "ko" << 21 << 7 << "오후 9:07";
    }
    void amPm()
    {
        QFETCH(QString, language);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, text);
        Language l(language);
        QCOMPARE(FormatTimeAmPm(Secs(At(2024, 3, 5, hour, minute))), text);
    }

    void messageDate_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << At(2024, 3, 5, 7, 5) << "AM 7:05";
        // Later than the fixed 08:00 but on the same day: the day decides, so the time is shown.
        QTest::newRow("future today") << At(2024, 3, 5, 9, 0) << "AM 9:00";
        QTest::newRow("this year") << At(2024, 3, 3, 10, 0) << "3 / 3";
        QTest::newRow("earlier year") << At(2022, 11, 5, 10, 0) << "5 / 11 / 2022";
    }
    void messageDate()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, text);
        Language l(QStringLiteral("en"));
        QCOMPARE(FormatMessageDate(Secs(time), At(2024, 3, 5, 8, 0)), text);
    }

    // Around the change of the clocks and midnight, in zones where midnight is an ordinary time and
    // where it is skipped.
    void textsAcrossClockChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("message");
        // 2024-03-31 in Berlin: 02:00 CET becomes 03:00 CEST at 01:00 UTC.
        const QByteArray berlin("Europe/Berlin");
        const qint64 berlinNow = Secs(QDateTime(QDate(2024, 3, 31), QTime(6, 0), Qt::UTC)); // 08:00 CEST
        const auto utc = [](int month, int day, int hour, int minute) {
            return Secs(QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC));
        };
        // 00:30 UTC is 01:30 CET. The clock at 08:00 reads 6.5 hours more, but 5.5 hours have
        // passed, so the text says 5.
        QTest::newRow("Berlin, before the change") << berlin << berlinNow << utc(3, 31, 0, 30) << "5 hrs"
                                                   << "AM 1:30";
        // 5 hours before 06:00 UTC the clocks jump, so the wall time is 03:00 and 02:00 does not
        // occur.
        QTest::newRow("Berlin, at the change") << berlin << berlinNow << utc(3, 31, 1, 0) << "5 hrs"
                                               << "AM 3:00";
        QTest::newRow("Berlin, after the change") << berlin << berlinNow << utc(3, 31, 1, 30) << "4 hrs"
                                                  << "AM 3:30";
        // 23:00 UTC is 00:00 CET on the 31st. Both functions treat midnight itself as outside
        // today and give the date.
        QTest::newRow("Berlin, midnight") << berlin << berlinNow << utc(3, 30, 23, 0) << "31 / 3 AM 12:00"
                                          << "31 / 3";
        // 6 h 59 min 59 s have passed, cut to 6, though the wall clock has moved on by almost 8.
        QTest::newRow("Berlin, a second after midnight") << berlin << berlinNow << utc(3, 30, 23, 0) + 1 << "6 hrs"
                                                         << "AM 12:00";
        QTest::newRow("Berlin, a second before midnight")
            << berlin << berlinNow << utc(3, 30, 23, 0) - 1 << "30 / 3 PM 11:59"
            << "30 / 3";
        // 00:30 UTC is 02:30 CEST and 01:30 UTC is 02:30 CET. The wall time is the same in both
        // rows, so the hours must come from the instants: 5.5 and 4.5, cut to 5 and 4.
        QTest::newRow("Berlin, autumn, the hour shown twice")
            << berlin << utc(10, 27, 6, 0) << utc(10, 27, 0, 30) << "5 hrs"
            << "AM 2:30";
        QTest::newRow("Berlin, autumn, the second 02:30")
            << berlin << utc(10, 27, 6, 0) << utc(10, 27, 1, 30) << "4 hrs"
            << "AM 2:30";
        // 2024 has 366 days, so this is 23:00 UTC on 31 December 2023, which is 00:00 on 1 January
        // 2024 in Berlin. The first instant of the year still gets the year in its text, as
        // midnight gets the date.
        QTest::newRow("Berlin, New Year's midnight")
            << berlin << utc(1, 1, 8, 0) << utc(12, 31, 23, 0) - 366 * 86400 << "1 / 1 / 2024 AM 12:00"
            << "1 / 1 / 2024";
        // 2024-09-08 in Santiago: the clocks go from midnight -04 to 01:00 -03 (04:00 UTC), where the
        // day starts.
        const QByteArray santiago("America/Santiago");
        const qint64 santiagoNow = utc(9, 8, 13, 0); // 10:00 -03
        // This day has no 00:00. Its first instant is 01:00, and that is what counts as the day's
        // start and so gets the date.
        QTest::newRow("Santiago, the day's start") << santiago << santiagoNow << utc(9, 8, 4, 0) << "8 / 9 AM 1:00"
                                                   << "8 / 9";
        // 04:30 UTC to 13:00 UTC is 8.5 hours, and the time lies after the day's start, so hours
        // are shown.
        QTest::newRow("Santiago, after the day's start") << santiago << santiagoNow << utc(9, 8, 4, 30) << "8 hrs"
                                                         << "AM 1:30";
        // 03:30 UTC is still 23:30 at -04 on the 7th.
        QTest::newRow("Santiago, the evening before") << santiago << santiagoNow << utc(9, 8, 3, 30) << "7 / 9 PM 11:30"
                                                      << "7 / 9";
    }
    void textsAcrossClockChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, now);
        QFETCH(qint64, time);
        QFETCH(QString, relative);
        QFETCH(QString, message);
        // Has to come before the conversions to local time below, or they would use the zone of
        // initTestCase.
        Zone z(zone);
        Language l(QStringLiteral("en"));
        const QDateTime localNow = QDateTime::fromSecsSinceEpoch(now);
        QCOMPARE(FormatRelativeTime(QDateTime::fromSecsSinceEpoch(time), localNow), relative);
        QCOMPARE(FormatMessageDate(time, localNow), message);
    }

    // The remembered offsets agree with the C library's local time, hour by hour through a year
    // and at every change of the clocks, also for a zone that changes by half an hour at :30.
    void offsetsMatchTheZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
        QTest::newRow("Santiago") << QByteArray("America/Santiago");
        QTest::newRow("Lord Howe") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("Seoul") << QByteArray("Asia/Seoul");
    }
    void offsetsMatchTheZone()
    {
        QFETCH(QByteArray, zone);
        Zone z(zone);
        LocalTimeOffsets offsets;
        const qint64 start = Secs(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
        int changes = 0;
        // Steps of half an hour through the 366 days of 2024; the changes in these zones fall on
        // such steps, so none slips between two checks.
        for (qint64 t = start; t < start + 366 * 86400; t += 1800) {
            const QDateTime libc = QDateTime::fromSecsSinceEpoch(t);
            // The offset differs from the one a step earlier, so the change lies in the half hour
            // that ends at t.
            const bool change = libc.offsetFromUtc() != QDateTime::fromSecsSinceEpoch(t - 1800).offsetFromUtc();
            changes += change ? 1 : 0;
            // Around a change, every minute.
            for (qint64 u = change ? t - 1800 : t; u <= t; u += 60) {
                const QDateTime expected = QDateTime::fromSecsSinceEpoch(u);
                // ToLocal takes milliseconds, whereas the other calls here work in seconds.
                const QDateTime local = offsets.ToLocal(u * 1000);
                QCOMPARE(local.date(), expected.date());
                QCOMPARE(local.time(), expected.time());
                QCOMPARE(local.offsetFromUtc(), expected.offsetFromUtc());
            }
            // Midnight, and times the clocks skip on the days they go forward: those are moved on by
            // the gap. A time shown twice may be either of its instants.
            const QDate day = libc.date();
            for (const QTime& wall : {QTime(0, 0), QTime(0, 30), QTime(2, 15), QTime(2, 30)}) {
                const qint64 found = offsets.ToUtcSecs(day, wall);
                const QDateTime back = QDateTime::fromSecsSinceEpoch(found);
                // A skipped time may come out as invalid or as moved to another time, so both are
                // checked before it counts as a real one.
                if (QDateTime(day, wall).isValid() && QDateTime(day, wall).time() == wall) {
                    QCOMPARE(back.date(), day);
                    QCOMPARE(back.time(), wall);
                } else {
                    // An hour before the found instant lies ahead of the gap, so this is the
                    // offset that held before the clocks went forward.
                    const int before = QDateTime::fromSecsSinceEpoch(found - 3600).offsetFromUtc();
                    QVERIFY(back.offsetFromUtc() > before);
                    // The difference of the offsets is the gap. In Berlin 02:15 moves by 3600 s to
                    // 03:15; on Lord Howe it moves by 1800 s to 02:45.
                    QCOMPARE(back.time(), wall.addSecs(back.offsetFromUtc() - before));
                }
            }
        }
        // Makes sure the loop really met the spring and autumn changes, and none in Seoul.
        QCOMPARE(changes, zone == "Asia/Seoul" ? 0 : 2);
    }

    void offsetsAskTheZoneOncePerSpan()
    {
        int asked = 0;
        int offset = 3600;
        // Stands in for the zone: it counts the questions and gives the current value of offset
        // whatever instant is asked for.
        const auto source = [&](qint64) {
            ++asked;
            return offset;
        };
        LocalTimeOffsets kept(source, 1000000);
        const qint64 day = 19800 * qint64(86400);
        for (qint64 t = day; t < day + 86400; t += 60)
            QCOMPARE(kept.OffsetAt(t), 3600);
        // The 1440 lookups of the day were answered from two questions to the source.
        QCOMPARE(asked, 2);
        offset = 7200;
        // The source now says 7200, but this object still answers from what it remembers.
        QCOMPARE(kept.OffsetAt(day + 5), 3600);
        // Once the time to keep them is over, a change of the zone shows.
        LocalTimeOffsets fresh(source, 0);
        QCOMPARE(fresh.OffsetAt(day), 7200);
        // With a keeping time of 0 even the same instant is asked again, so the new value shows at
        // once.
        offset = 0;
        QCOMPARE(fresh.OffsetAt(day), 0);
    }

    void dateWithWeekday()
    {
        Language l(QStringLiteral("en"));
        QCOMPARE(FormatDateYMD(QDate(2024, 3, 4), QDateTime()), QStringLiteral("4 / 3 / 2024 Monday"));
        QCOMPARE(FormatDateYMD(QDate(2024, 3, 10), QDateTime()), QStringLiteral("10 / 3 / 2024 Sunday"));
        QCOMPARE(FormatMonthDay(Secs(At(2024, 12, 25, 1, 0))), QStringLiteral("25 / 12"));
    }

    void weekdayNames()
    {
        Language l(QStringLiteral("en"));
        QCOMPARE(TranslateWeekdayName(2), QStringLiteral("Tuesday"));
        // Names run from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek; the numbers just
        // outside give "invalid".
        QCOMPARE(TranslateWeekdayName(0), QStringLiteral("invalid"));
        QCOMPARE(TranslateWeekdayName(8), QStringLiteral("invalid"));
    }

    void days()
    {
        QVERIFY(IsSameDay(QDate(2024, 3, 5), QDate(2024, 3, 5)));
        QVERIFY(!IsSameDay(QDate(2024, 3, 5), QDate(2023, 3, 5)));
        const QDateTime now = At(2024, 3, 5, 8, 0);
        // The day of the month decides: 5 January against 5 March counts as no difference, 4 March
        // does.
        QVERIFY(!DayDiffersFromToday(Secs(At(2024, 1, 5, 8, 0)), now));
        QVERIFY(DayDiffersFromToday(Secs(At(2024, 3, 4, 8, 0)), now));
    }

    void timeStamp_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        // The milliseconds are not padded: 45 gives "_45" and not "_045", unlike the time before
        // them, which has two digits per part.
        QTest::newRow("45 ms") << 45 << "20240305_090703_45";
        QTest::newRow("5 ms") << 5 << "20240305_090703_5";
        QTest::newRow("450 ms") << 450 << "20240305_090703_450";
        QTest::newRow("0 ms") << 0 << "20240305_090703_0";
    }
    void timeStamp()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(TimeStampText(At(2024, 3, 5, 9, 7, 3, ms)), text);
    }

    void fileSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 bytes";
        QTest::newRow("one") << qint64(1) << "1 byte";
        QTest::newRow("twelve") << qint64(12) << "12 bytes";
        QTest::newRow("1023") << qint64(1023) << "1023 bytes";
        QTest::newRow("1 KB") << qint64(1024) << "1 KB";
        QTest::newRow("1.5 KB") << qint64(1536) << "1.5 KB";
        // 10188 / 1024 is 9.949, shown as 9.9. In the next row 10230 / 1024 is 9.990, which rounds
        // to 10 and loses its decimal.
        QTest::newRow("just below 10 KB") << qint64(10188) << "9.9 KB";
        QTest::newRow("rounds to 10 KB") << qint64(10230) << "10 KB";
        // 1048575 / 1024 is 1023.999 KB. It would round to 1024 KB, so the next unit is used.
        QTest::newRow("1 MiB - 1") << qint64(1048575) << "1 MB";
        QTest::newRow("110 MiB") << qint64(115343360) << "110 MB";
        QTest::newRow("1 GiB") << qint64(1073741824) << "1 GB";
        // TB is the largest unit, so 2^50 bytes stay at 1024 TB.
        QTest::newRow("2^50") << (qint64(1) << 50) << "1024 TB";
        QTest::newRow("negative") << qint64(-5) << "-5 bytes";
    }
    void fileSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FormatFileSize(bytes), text);
    }

    void uuidAndHash()
    {
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                .match(NewUuidText())
                .hasMatch());
        QVERIFY(NewUuidText() != NewUuidText());
        // A null text gives an empty result, not the digest of zero bytes.
        QVERIFY(HashHex(QString(), QCryptographicHash::Sha256).isEmpty());
        QVERIFY(HashHex(QString(), QCryptographicHash::Md5).isEmpty());
        QCOMPARE(HashHex(QStringLiteral("abc"), QCryptographicHash::Sha256),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        // A character outside ASCII shows that the text is hashed as UTF-8 and written in
        // lower-case hex.
        QCOMPARE(HashHex(QStringLiteral("한"), QCryptographicHash::Md5),
                 QString::fromLatin1(
                     QCryptographicHash::hash(QStringLiteral("한").toUtf8(), QCryptographicHash::Md5).toHex()));
    }
};

NORVANE_REGISTER_TEST(TestTimeFormat);

#include "tst_timeformat.moc"
