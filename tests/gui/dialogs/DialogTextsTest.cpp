// The dialogs' texts follow the catalogue loaded at start, while the data they write stays
// Japanese.
#include "gui/card/CBalanceInfoDlg.h"
#include "gui/card/CCardReadDlg.h"
#include "gui/common/MessageBox.h"
#include "gui/dialogs/AppInfo.h"
#include "gui/dialogs/CCommonSettingDlg.h"
#include "gui/dialogs/CDiagInfoDlg.h"
#include "core/document/AppSettings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace kesora;

namespace {

// Stands for a loaded catalogue: every text comes back marked, so a text that skipped the
// catalogue, or was looked up before the catalogue was there, shows unmarked.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

class TranslatedTexts : public testing::Test
{
protected:
    void SetUp() override { QCoreApplication::installTranslator(&m_translator); }
    void TearDown() override { QCoreApplication::removeTranslator(&m_translator); }

private:
    MarkingTranslator m_translator;
};

TEST_F(TranslatedTexts, AreLookedUpWhenUsedNotWhenTheProgramStarts)
{
    const QList<BalanceRecord> noBalances;
    struct Case
    {
        const char *what;
        std::function<QString()> text;
        const char *expected;
    };
    const Case cases[] = {
        {"message box caption", [] { return MessageBox::caption(); }, "EN:ケソラ"},
        {"card read status", [] { return CCardReadDlg::readingText(); }, "EN:カード読込中…"},
        {"card detection status", [] { return CCardReadDlg::detectingText(); }, "EN:カード検出中…"},
        {"about without a database", [] { return AboutVersionText(QString()).section(u' ', -1); }, "EN:(駅DB未接続)"},
        {"balance heading", [&noBalances] { return CBalanceInfoDlg(noBalances).list().headerItem()->text(5); },
         "EN:残高"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text(), QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(TranslatedTexts, SettingRowsShowTranslatedAndAreFoundByTheirSourceName)
{
    AppSettings settings;
    CCommonSettingDlg dialog(settings, {});
    QTreeWidgetItem *row = dialog.property(QStringLiteral("MDB接続文字列"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("EN:MDB接続文字列"));
    EXPECT_EQ(row->parent()->text(0), QStringLiteral("EN:文字列設定"));
    qobject_cast<QLineEdit *>(dialog.editor(QStringLiteral("MDB接続文字列")))->setText(QStringLiteral("DSN=other"));
    dialog.accept();
    EXPECT_EQ(settings.ConnectStringMdb, QStringLiteral("DSN=other"));
}

TEST_F(TranslatedTexts, TheInformationRowsStayJapanese)
{
    // They are saved to a file and mailed to the maker's support.
    const AppInfoRows rows = BuildAppInfoRows(AppInfoFacts{});
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.at(0).first, QStringLiteral("管理者"));
    EXPECT_EQ(rows.at(5).first, QStringLiteral("カードリーダー"));

    // The list on screen names them in the user's language; what it saves does not.
    CDiagInfoDlg dialog(AppInfoFacts{}, {});
    auto *list = dialog.findChild<QTreeWidget *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("EN:管理者"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("EN:Locale"));
    EXPECT_EQ(dialog.rows().at(0).first, QStringLiteral("管理者"));
    EXPECT_EQ(dialog.rows().at(5).first, QStringLiteral("カードリーダー"));
}

} // namespace
