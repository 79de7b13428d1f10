#include "gui/form/EntryListModel.h"

#include "core/base/LocalTime.h"
#include "core/document/ClaimData.h"
#include "core/claim/ClaimEntries.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace kesora;

namespace {

EntryList makeEntries(int count)
{
    EntryList entries;
    for (int n = 0; n < count; ++n) {
        EntryPtr e = CreateEntry();
        e->fare = 100 * (n + 1);
        e->claim = std::uint8_t(n % 2);
        e->remarks = QString::number(n);
        entries.append(e);
    }
    return entries;
}

/// A claim shown by a model, as the document and the main list hold them.
struct ShownClaim
{
    explicit ShownClaim(const EntryList &shown = {}) { entries.replaceAll(shown); }

    ClaimData data;
    ClaimEntries entries{data};
    EntryListModel model{entries};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

QString remarksOrder(const EntryListModel &model)
{
    QString order;
    for (const EntryPtr &e : model.rows())
        order += e->remarks;
    return order;
}

} // namespace

TEST(EntryListModel, PassesTheModelTesterThroughEdits)
{
    const EntryList entries = makeEntries(6);
    ShownClaim claim(entries);
    EntryListModel &model = claim.model;
    EXPECT_EQ(model.tickedCount(), 3);
    EXPECT_EQ(model.claimTotal(), 200 + 400 + 600);

    claim.entries.gather({1, 4}, 0);
    EXPECT_EQ(remarksOrder(model), u"140235");
    EXPECT_TRUE(model.moveRows({}, 0, 1, {}, 6));
    EXPECT_EQ(remarksOrder(model), u"402351");
    EXPECT_TRUE(model.moveRows({}, 5, 1, {}, 0));
    EXPECT_EQ(remarksOrder(model), u"140235");
    EXPECT_FALSE(model.moveRows({}, 2, 1, {}, 3)); // onto itself
    model.sort(EntryListModel::ColFare, Qt::DescendingOrder);
    EXPECT_EQ(remarksOrder(model), u"543210");

    claim.entries.setClaimed({}, true);
    EXPECT_EQ(model.tickedCount(), 6);
    claim.entries.remove({5, 0});
    EXPECT_EQ(model.rowCount(), 4);
    claim.entries.insert(99, CreateEntry());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(0, EntryListModel::ColFare)).toString(), u"500");
    EXPECT_EQ(model.headerData(EntryListModel::ColRemarks, Qt::Horizontal).toString(), u"備考");
}

TEST(EntryListModel, SortsFaresByValueAndSameDayTripsBySerial)
{
    ShownClaim claim;
    EntryListModel &model = claim.model;
    EntryList entries = makeEntries(4);
    const int fares[] = {1000, 900, -20, 90};
    const int serials[] = {12, 3, 40, 7};
    for (int n = 0; n < 4; ++n) {
        entries[n]->fare = fares[n];
        entries[n]->serial = serials[n];
        entries[n]->dateTime = 1'700'000'000 + 3600 * (3 - n); // later rows earlier in the day
    }
    claim.entries.replaceAll(entries);
    model.sort(EntryListModel::ColFare, Qt::AscendingOrder);
    EXPECT_EQ(remarksOrder(model), u"2310"); // -20, 90, 900, 1000: by value, not by text
    model.sort(EntryListModel::ColFare, Qt::DescendingOrder);
    EXPECT_EQ(remarksOrder(model), u"0132");
    model.sort(EntryListModel::ColDate, Qt::AscendingOrder);
    EXPECT_EQ(remarksOrder(model), u"1302"); // one day: serial 3, 7, 12, 40, whatever the time
    EXPECT_EQ(model.sortKey(0, EntryListModel::ColDate).right(6), u"000003");
    model.sort(EntryListModel::ColClaim, Qt::AscendingOrder); // column 0 never sorts
    EXPECT_EQ(remarksOrder(model), u"1302");
}

// The date column sorts by the day as shown and then the serial as "%06d" text, character by
// character, which numbers must reproduce exactly: the local day, not the UTC day or the time;
// serials whose text orders unlike their value; a year whose text is longer.
TEST(EntryListModel, DatesSortByTheShownDayThenTheSerialText)
{
    struct Trip
    {
        char label;
        int year, month, day, hour, minute;
        qint32 serial;
    };
    const Trip trips[] = {
        {'D', 2024, 10, 1, 8, 0, 3},                                    // month 10 after month 2
        {'G', 2024, 2, 1, 9, 30, 999999},                               // "999999" after "1000000"
        {'A', 2023, 12, 31, 23, 30, 5},                                 // the same UTC day as B, the day before it here
        {'J', 10000, 1, 1, 0, 0, 0},                                    // "10000/01/01" before "1999/..."
        {'B', 2024, 1, 1, 0, 10, 1},      {'H', 2024, 2, 1, 10, 0, -1}, // "-00001" before "-00020"
        {'C', 2024, 2, 1, 8, 0, 2},                                     // level with L: they keep their order
        {'K', 1999, 5, 5, 12, 0, 40},     {'F', 2024, 2, 1, 9, 0, 1000000},
        {'I', 2024, 2, 1, 6, 0, -20},     {'E', 2024, 2, 1, 7, 0, 9}, // earlier in the day than C, later by serial
        {'L', 2024, 2, 1, 12, 0, 2},
    };
    const auto entryOf = [](const Trip &t) {
        EntryPtr e = CreateEntry();
        e->dateTime = *makeLocalTime(t.year, t.month, t.day, t.hour, t.minute);
        e->serial = t.serial;
        e->remarks = QString(QLatin1Char(t.label));
        return e;
    };
    EntryList entries;
    for (const Trip &trip : trips)
        entries.append(entryOf(trip));
    ShownClaim claim(entries);
    EntryListModel &model = claim.model;

    // Where an added trip goes in each order: after the rows before or level with it.
    const Trip between = {'M', 2024, 2, 1, 23, 59, -5}; // "-00005": between H and I
    const Trip levelWithC = {'N', 2024, 2, 1, 0, 0, 2};
    const struct
    {
        Qt::SortOrder order;
        const char *sorted;
        int betweenAt, levelAt;
    } cases[] = {
        {Qt::AscendingOrder, "JKABHICLEFGD", 5, 8},
        {Qt::DescendingOrder, "DGFECLIHBAKJ", 7, 6},
    };
    for (const auto &c : cases) {
        claim.entries.replaceAll(entries);
        model.sort(EntryListModel::ColDate, c.order);
        EXPECT_EQ(remarksOrder(model), QString::fromLatin1(c.sorted)) << c.order;
        EXPECT_EQ(model.sortedInsertRow(*entryOf(between), EntryListModel::ColDate, c.order), c.betweenAt);
        EXPECT_EQ(model.sortedInsertRow(*entryOf(levelWithC), EntryListModel::ColDate, c.order), c.levelAt);
    }
}

TEST(EntryListModel, TickAllRule)
{
    ShownClaim claim(makeEntries(5));
    EntryListModel &model = claim.model;
    int edits = 0;
    QObject::connect(&model, &EntryListModel::claimEdited, [&] { ++edits; });
    struct Case
    {
        QList<int> selected;
        bool value;
        const char *claims;
    };
    const Case cases[] = {
        {{}, true, "11111"},
        {{2}, false, "00000"},
        {{1, 3}, true, "01010"},
        {{1, 3}, false, "10101"},
    };
    for (const Case &c : cases) {
        claim.entries.setClaimFlags(c.selected, c.value);
        QString claims;
        for (const EntryPtr &e : model.rows())
            claims += QString::number(e->claim);
        EXPECT_EQ(claims, QString::fromLatin1(c.claims));
    }
    EXPECT_EQ(edits, 4);
    claim.entries.setClaimFlags({1, 3}, false); // nothing changes: no edit
    EXPECT_EQ(edits, 4);
}

TEST(EntryListModel, RemovesScatteredAndContiguousRows)
{
    ShownClaim claim;
    EntryListModel &model = claim.model;
    const EntryList entries = makeEntries(300);
    for (int step : {1, 2}) { // one run, then 150 runs
        claim.entries.replaceAll(entries);
        QList<int> rows;
        for (int r = 0; r < 300; r += step)
            rows.append(r);
        if (step == 1)
            rows = rows.mid(100, 50);
        claim.entries.remove(rows);
        EXPECT_EQ(model.rowCount(), 300 - rows.size());
        EXPECT_EQ(model.entryAt(0), entries.at(step == 1 ? 0 : 1));
        EXPECT_EQ(model.rows().last(), entries.last());
    }
    claim.entries.remove({-1, 500}); // outside the rows: nothing
    EXPECT_EQ(model.rowCount(), 150);
}

TEST(EntryListModel, ShowsTheClaimsOwnListAndSelectionsFollowTheirEntries)
{
    ShownClaim claim(makeEntries(6));
    EntryListModel &model = claim.model;
    EXPECT_EQ(&model.rows(), &claim.data.entries); // no copy: the screen's order is the claim's

    QItemSelectionModel selection(&model);
    for (int row : {1, 4})
        selection.select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto selected = [&] {
        QString text;
        for (const QModelIndex &index : selection.selectedRows())
            text += claim.data.entries.at(index.row())->remarks;
        std::sort(text.begin(), text.end());
        return text;
    };
    const auto order = [&] {
        QString text;
        for (const EntryPtr &e : claim.data.entries)
            text += e->remarks;
        return text;
    };

    claim.entries.gather({1, 4}, 0);
    EXPECT_EQ(order(), u"140235");
    EXPECT_EQ(selected(), u"14");
    model.sort(EntryListModel::ColFare, Qt::DescendingOrder);
    EXPECT_EQ(order(), u"543210");
    EXPECT_EQ(selected(), u"14");
    EXPECT_TRUE(model.moveRows({}, 4, 1, {}, 0)); // a dragged row
    EXPECT_EQ(order(), u"154320");
    EXPECT_EQ(selected(), u"14");
    claim.entries.remove({0}); // the entry "1" leaves the claim and the selection
    EXPECT_EQ(order(), u"54320");
    EXPECT_EQ(selected(), u"4");
    claim.entries.insert(0, CreateEntry());
    EXPECT_EQ(selected(), u"4");

    // An edit and a tick are the claim's at once, and the views hear of them.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    Entry edited = *claim.data.entries.at(2);
    edited.remarks = QStringLiteral("x");
    claim.entries.edit(2, edited);
    EXPECT_EQ(model.data(model.index(2, EntryListModel::ColRemarks)).toString(), u"x");
    EXPECT_TRUE(model.setData(model.index(3, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(claim.data.entries.at(3)->claim, 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST(EntryListModel, AClaimReplacedByAFailingChangeIsStillAnnounced)
{
    ShownClaim claim(makeEntries(3));
    EntryListModel &model = claim.model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    EXPECT_THROW(claim.entries.replaceWith([&] {
        claim.data.entries.clear(); // a file read that failed half-way
        throw std::runtime_error("unreadable");
    }),
                 std::runtime_error);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}
