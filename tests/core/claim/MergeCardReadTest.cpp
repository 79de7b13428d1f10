#include "HistoryBlocks.h"
#include "SqliteFile.h"
#include "core/base/Notifier.h"
#include "core/claim/MergeCardRead.h"
#include "core/history/StationDbLookup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kesora;
using test::makeBlock;

namespace {

const char *const kStations = R"sql(
CREATE TABLE Company (Code INTEGER PRIMARY KEY, Name TEXT, Abbreviation TEXT);
CREATE TABLE StationCode (AreaCode INTEGER, LineCode INTEGER, StationCode INTEGER, CompanyCode INTEGER,
  LineName TEXT, StationName TEXT, Latitude DOUBLE, Longitude DOUBLE, Number TEXT, Note TEXT);
CREATE TABLE BusCode (BusLineCode INTEGER, BusStationCode INTEGER, CompanyCode INTEGER, BusLineName TEXT,
  BusStationName TEXT, Number TEXT, Note TEXT);
CREATE TABLE Version (Version INTEGER, Date DATE);
INSERT INTO Company VALUES (1, '東日本旅客鉄道', 'ＪＲ東'), (2, '大阪市高速電気軌道', '大阪メトロ'), (3, '都営バス', '都営');
INSERT INTO StationCode VALUES (0, 37, 255, 1, '山手線', '新宿', 35.690921, 139.700258, 'JY17', NULL);
INSERT INTO StationCode VALUES (0, 37, 244, 1, '山手線', '東京', 35.681236, 139.767125, 'JY01', NULL);
INSERT INTO StationCode VALUES (2, 37, 244, 2, '御堂筋線', '梅田', 34.702485, 135.495951, 'M16', NULL);
INSERT INTO BusCode VALUES (4661, 22136, 3, '都01', '渋谷駅前', 'B1', NULL);
INSERT INTO Version VALUES (1, '2026-12-01');
)sql";

class RecordingNotifier : public Notifier
{
public:
    void warning(const QString &message) override { messages.append(message); }
    QStringList messages;
};

CardBlocks sampleCard()
{
    CardBlocks card;
    card.idm = {0x01, 0x01, 0x02, 0x14, 0xFB, 0x0B, 0x39, 0x06};
    card.pmm = {0x10, 0x0B, 0x4B, 0x42, 0x84, 0x85, 0xD0, 0xFF};
    card.history = {
        makeBlock({.terminal = 5,
                   .process = 13,
                   .p6 = 0x12,
                   .p7 = 0x35,
                   .p8 = 0x56,
                   .p9 = 0x78,
                   .balance = 600,
                   .serial = 4}),
        makeBlock({.p6 = 37, .p7 = 244, .p8 = 37, .p9 = 255, .balance = 810, .serial = 3}), // 東京 -> 新宿
        makeBlock({.p6 = 37, .p7 = 244, .p8 = 37, .p9 = 99, .balance = 1000, .serial = 2, .region = 0x80}),
        makeBlock({.terminal = 8, .process = 2, .balance = 1200, .serial = 1}),
    };
    card.greenTicket = Block{37, 244, 37, 255, 0x2C, 0x8F, 0x51, 0x40, 0, 95, 0, 0, 37, 255, 0x59, 0xE0};
    return card;
}

TEST(MergeCardRead, NamesStationsThroughTheRealDriver)
{
    test::SqliteFile file(kStations);
    ClaimData claim;
    RecordingNotifier notifier;
    const auto visits = [](const QString &station) { return station == u"新宿" ? QStringLiteral("本社") : QString(); };
    const CardReadOutcome outcome
        = MergeCardRead(claim, sampleCard(), file.connect(), QStringLiteral("pw"), visits, notifier);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(outcome.balance, 600);
    // The oldest record is a charge: it stays in the balance list but gives no entry.
    EXPECT_EQ(outcome.added, 3);
    EXPECT_EQ(claim.cardHeader.value, 3);
    EXPECT_EQ(claim.cardHeader.pmm[7], 0xFF);
    ASSERT_EQ(claim.entries.size(), 3);

    // A Kansai record (area 2 in bits 7-6) is named from area 2; the exit station is unknown.
    const Entry &kansai = *claim.entries[0];
    EXPECT_EQ(kansai.fare, 200);
    EXPECT_EQ(kansai.entryStation.stationName, u"梅田");
    EXPECT_EQ(kansai.exitStation.stationName, u"未登録");
    EXPECT_EQ(kansai.distance, 0);

    const Entry &trip = *claim.entries[1];
    EXPECT_EQ(trip.entryStation.stationName, u"東京");
    EXPECT_EQ(trip.exitStation.stationName, u"新宿");
    EXPECT_EQ(trip.exitStation.stationNumber, u"JY17");
    EXPECT_EQ(trip.exitStation.companyName, u"ＪＲ東");
    EXPECT_EQ(trip.visitDestination, u"本社");
    EXPECT_GT(trip.distance, 6000);
    EXPECT_LT(trip.distance, 6300);
    EXPECT_GT(trip.bearing, 270.0f); // west-north-west
    EXPECT_LT(trip.bearing, 290.0f);

    const Entry &bus = *claim.entries[2];
    EXPECT_EQ(bus.exitStation.stationName, u"渋谷駅前"); // operator 0x1235, stop 0x5678
    EXPECT_EQ(bus.exitStation.lineName, u"都01");
    EXPECT_EQ(bus.exitStation.companyName, u"都営");
    EXPECT_EQ(bus.exitStation.stationNumber, u"B1");
    EXPECT_EQ(bus.remarks, u"バス等");

    EXPECT_EQ(claim.balanceList.size(), 4);
    EXPECT_EQ(claim.greenTicket.fromStationName, u"東京");
    EXPECT_EQ(claim.greenTicket.touchStationName, u"新宿");
}

TEST(MergeCardRead, UnreachableDatabaseWarnsOnceAndStillAddsEntries)
{
    ClaimData claim;
    claim.greenTicket.fromLineCode = 9;
    claim.greenTicket.fromStationCode = 9;
    RecordingNotifier notifier;
    CardBlocks card = sampleCard();
    card.greenTicket = Block{};
    const CardReadOutcome outcome
        = MergeCardRead(claim, card, QStringLiteral("Driver=SQLite3;Database=/nonexistent/stations.db;NoCreat=1;"),
                        QStringLiteral("pw"), {}, notifier);
    EXPECT_EQ(notifier.messages, QStringList{stationDbOpenFailedMessage()});
    EXPECT_EQ(outcome.added, 3);
    ASSERT_EQ(claim.entries.size(), 3);
    EXPECT_TRUE(claim.entries[1]->exitStation.stationName.isEmpty());
    EXPECT_TRUE(claim.entries[1]->visitDestination.isEmpty());
    EXPECT_EQ(claim.entries[1]->distance, 0);
    EXPECT_EQ(claim.entries[2]->remarks, u"バス等");
    EXPECT_FALSE(claim.greenTicket.isPresent()); // marked absent by the read, none on the card

    notifier.messages.clear();
    MergeCardRead(claim, card, QString(), QString(), {}, notifier); // the same card again
    EXPECT_EQ(claim.entries.size(), 3);
    EXPECT_EQ(notifier.messages.size(), 1);
}

TEST(MergeCardRead, ADatabaseThatCannotBeQueriedWarnsOnceWithTheDriversMessage)
{
    // The file opens, but no look-up can run: each gives the driver's own message.
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("This is no station database.\n").repeated(200));
    }
    test::SqliteFile noTables("CREATE TABLE Version (Version INTEGER, Date DATE);");
    test::SqliteFile wrongSchema(R"sql(
CREATE TABLE Company (Code INTEGER PRIMARY KEY, Abbreviation TEXT);
CREATE TABLE StationCode (AreaCode INTEGER, LineCode INTEGER, StationCode INTEGER, CompanyCode INTEGER,
  Line TEXT, Station TEXT);
CREATE TABLE BusCode (BusLineCode INTEGER, BusStationCode INTEGER, CompanyCode INTEGER, Line TEXT, Stop TEXT);
INSERT INTO Company VALUES (1, 'ＪＲ東');
INSERT INTO StationCode VALUES (0, 37, 255, 1, '山手線', '新宿');
)sql");
    struct Case
    {
        const char *name;
        QString connect;
        const char *driverSays;
    };
    const Case cases[] = {
        {"garbage file", QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;").arg(garbage), "not a database"},
        {"missing tables", noTables.connect(), "no such table"},
        {"wrong columns", wrongSchema.connect(), "no such column"},
    };
    for (const Case &c : cases) {
        ClaimData claim;
        RecordingNotifier notifier;
        const CardReadOutcome outcome
            = MergeCardRead(claim, sampleCard(), c.connect, QStringLiteral("pw"), {}, notifier);
        ASSERT_EQ(notifier.messages.size(), 1) << c.name << ": " << notifier.messages.join(u'|').toStdString();
        const QString message = notifier.messages.constFirst();
        EXPECT_TRUE(message.startsWith(stationDbQueryFailedMessage(QString()))) << c.name;
        EXPECT_TRUE(message.contains(QLatin1String(c.driverSays))) << c.name << ": " << message.toStdString();
        EXPECT_NE(message, stationDbOpenFailedMessage()) << c.name;

        // The read still goes on, with the fallback names.
        EXPECT_EQ(outcome.added, 3) << c.name;
        ASSERT_EQ(claim.entries.size(), 3) << c.name;
        EXPECT_EQ(claim.entries[1]->exitStation.stationName, u"未登録") << c.name;
        EXPECT_EQ(claim.entries[2]->exitStation.stationName, u"未：22136") << c.name;
    }
}

} // namespace
