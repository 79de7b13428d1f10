#include "form/EntryListModel.h"

#include <QAbstractItemModelTester>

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
    EntryListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const EntryList entries = makeEntries(6);
    model.setRows(entries);
    EXPECT_EQ(model.tickedCount(), 3);
    EXPECT_EQ(model.claimTotal(), 200 + 400 + 600);

    model.gatherRows({1, 4}, 0);
    EXPECT_EQ(remarksOrder(model), u"140235");
    EXPECT_TRUE(model.moveRows({}, 0, 1, {}, 6));
    EXPECT_EQ(remarksOrder(model), u"402351");
    EXPECT_TRUE(model.moveRows({}, 5, 1, {}, 0));
    EXPECT_EQ(remarksOrder(model), u"140235");
    EXPECT_FALSE(model.moveRows({}, 2, 1, {}, 3)); // onto itself
    model.sort(EntryListModel::ColFare, Qt::DescendingOrder);
    EXPECT_EQ(remarksOrder(model), u"543210");

    model.setClaimed({}, true);
    EXPECT_EQ(model.tickedCount(), 6);
    model.removeRowsAt({5, 0});
    EXPECT_EQ(model.rowCount(), 4);
    model.insertEntry(99, CreateEntry());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(0, EntryListModel::ColFare)).toString(), u"500");
    EXPECT_EQ(model.headerData(EntryListModel::ColRemarks, Qt::Horizontal).toString(), u"備考");
}

TEST(EntryListModel, SortsFaresByValueAndSameDayTripsBySerial)
{
    EntryListModel model;
    EntryList entries = makeEntries(4);
    const int fares[] = {1000, 900, -20, 90};
    const int serials[] = {12, 3, 40, 7};
    for (int n = 0; n < 4; ++n) {
        entries[n]->fare = fares[n];
        entries[n]->serial = serials[n];
        entries[n]->dateTime = 1'700'000'000 + 3600 * (3 - n); // later rows earlier in the day
    }
    model.setRows(entries);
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

TEST(EntryListModel, TickAllRule)
{
    EntryListModel model;
    model.setRows(makeEntries(5));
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
        model.setClaimFlags(c.selected, c.value);
        QString claims;
        for (const EntryPtr &e : model.rows())
            claims += QString::number(e->claim);
        EXPECT_EQ(claims, QString::fromLatin1(c.claims));
    }
    EXPECT_EQ(edits, 4);
    model.setClaimFlags({1, 3}, false); // nothing changes: no edit
    EXPECT_EQ(edits, 4);
}

TEST(EntryListModel, RemovesScatteredAndContiguousRows)
{
    EntryListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const EntryList entries = makeEntries(300);
    for (int step : {1, 2}) { // one run, then 150 runs
        model.setRows(entries);
        QList<int> rows;
        for (int r = 0; r < 300; r += step)
            rows.append(r);
        if (step == 1)
            rows = rows.mid(100, 50);
        model.removeRowsAt(rows);
        EXPECT_EQ(model.rowCount(), 300 - rows.size());
        EXPECT_EQ(model.entryAt(0), entries.at(step == 1 ? 0 : 1));
        EXPECT_EQ(model.rows().last(), entries.last());
    }
    model.removeRowsAt({-1, 500}); // outside the rows: nothing
    EXPECT_EQ(model.rowCount(), 150);
}
