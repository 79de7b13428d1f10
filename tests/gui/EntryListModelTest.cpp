#include "form/EntryListModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace kesora;

TEST(EntryListModel, PassesTheModelTesterThroughEdits)
{
    EntryListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EntryList entries;
    for (int n = 0; n < 6; ++n) {
        EntryPtr e = CreateEntry();
        e->fare = 100 * (n + 1);
        e->claim = std::uint8_t(n % 2);
        entries.append(e);
    }
    model.setRows(entries);
    EXPECT_EQ(model.tickedCount(), 3);
    EXPECT_EQ(model.claimTotal(), 200 + 400 + 600);

    // rows 1 and 4 (0-based) up, then down again
    EXPECT_TRUE(model.moveRowsBy({1, 4}, -1));
    EXPECT_EQ(model.entryAt(0), entries[1]);
    EXPECT_EQ(model.entryAt(3), entries[4]);
    EXPECT_TRUE(model.moveRowsBy({0, 3}, 1));
    EXPECT_EQ(model.rows(), entries);
    EXPECT_FALSE(model.moveRowsBy({5}, 1));

    model.setClaimed({}, true);
    EXPECT_EQ(model.tickedCount(), 6);
    model.removeRowsAt({5, 0});
    EXPECT_EQ(model.rowCount(), 4);
    model.insertEntry(99, CreateEntry());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(0, EntryListModel::ColFare)).toString(), u"200");
    EXPECT_EQ(model.headerData(EntryListModel::ColRemarks, Qt::Horizontal).toString(), u"備考");
}
