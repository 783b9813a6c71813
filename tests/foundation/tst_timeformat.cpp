#include "TestRegistry.h"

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

QDateTime At(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

qint64 Secs(const QDateTime& t)
{
    return t.toSecsSinceEpoch();
}

} // namespace

class TestTimeFormat : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("3599 s") << "en" << eight << qint64(3599) << "59 mins";
        QTest::newRow("3600 s at 08:00") << "en" << eight << qint64(3600) << "1 hrs";
        QTest::newRow("one second before midnight") << "en" << eight << qint64(28799) << "7 hrs";
        QTest::newRow("3600 s at 00:30") << "en" << At(2024, 3, 5, 0, 30) << qint64(3600) << "4 / 3 PM 11:30";
        QTest::newRow("minutes reach past midnight") << "en" << At(2024, 3, 5, 0, 10) << qint64(900) << "15 mins";
        QTest::newRow("yesterday 23:30 at 08:00") << "en" << eight << qint64(30600) << "4 / 3 PM 11:30";
        QTest::newRow("exactly midnight") << "en" << eight << qint64(28800) << "5 / 3 AM 12:00";
        QTest::newRow("last year") << "en" << At(2024, 1, 1, 0, 30) << qint64(3600) << "31 / 12 / 2023 PM 11:30";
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
        QCOMPARE(GetTimeText(t + (qint64(1) << 32)), GetTimeText(t));
        QCOMPARE(GetTimeText(t), QStringLiteral("1 / 6 / 2023 AM 9:07"));
    }

    void amPm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("text");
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
        QCOMPARE(TranslateWeekdayName(0), QStringLiteral("invalid"));
        QCOMPARE(TranslateWeekdayName(8), QStringLiteral("invalid"));
    }

    void days()
    {
        QVERIFY(IsSameDay(QDate(2024, 3, 5), QDate(2024, 3, 5)));
        QVERIFY(!IsSameDay(QDate(2024, 3, 5), QDate(2023, 3, 5)));
        const QDateTime now = At(2024, 3, 5, 8, 0);
        QVERIFY(!DayDiffersFromToday(Secs(At(2024, 1, 5, 8, 0)), now));
        QVERIFY(DayDiffersFromToday(Secs(At(2024, 3, 4, 8, 0)), now));
    }

    void timeStamp_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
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
        QTest::newRow("just below 10 KB") << qint64(10188) << "9.9 KB";
        QTest::newRow("rounds to 10 KB") << qint64(10230) << "10 KB";
        QTest::newRow("1 MiB - 1") << qint64(1048575) << "1 MB";
        QTest::newRow("110 MiB") << qint64(115343360) << "110 MB";
        QTest::newRow("1 GiB") << qint64(1073741824) << "1 GB";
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
        QVERIFY(HashHex(QString(), QCryptographicHash::Sha256).isEmpty());
        QVERIFY(HashHex(QString(), QCryptographicHash::Md5).isEmpty());
        QCOMPARE(HashHex(QStringLiteral("abc"), QCryptographicHash::Sha256),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QCOMPARE(HashHex(QStringLiteral("한"), QCryptographicHash::Md5),
                 QString::fromLatin1(
                     QCryptographicHash::hash(QStringLiteral("한").toUtf8(), QCryptographicHash::Md5).toHex()));
    }
};

NORVANE_REGISTER_TEST(TestTimeFormat);

#include "tst_timeformat.moc"
