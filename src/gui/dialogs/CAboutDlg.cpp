/*
 * Builds the about dialog. A white banner holds the product line, the version and edition labels
 * and the program icon. Below it sits a row with the maker's link, the information button and OK.
 */
#include "gui/dialogs/CAboutDlg.h"

#include "gui/dialogs/AppInfo.h"
#include "gui/common/UrlOpener.h"
#include "gui/common/Resources.h"

#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kesora {

CAboutDlg::CAboutDlg(const QString &dbVersion, std::function<void(QWidget *about)> showInfo, QWidget *parent)
    : QDialog(parent)
    , m_version(new QLabel(AboutVersionText(dbVersion), this))
    , m_edition(new QLabel(AboutEditionText(), this))
{
    setWindowTitle(tr("ケソラ のバージョン情報"));

    // The texts sit on a white banner whatever the look.
    auto *banner = new QWidget(this);
    // Without autoFillBackground the white Window colour would not be painted.
    banner->setAutoFillBackground(true);
    QPalette white = banner->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    banner->setPalette(white);
    QFont big = m_version->font();
    big.setPixelSize(16);
    m_version->setFont(big);
    auto *texts = new QVBoxLayout;
    texts->addWidget(new QLabel(tr("非接触ICカード交通費精算書作成システム"), banner));
    texts->addWidget(m_version);
    texts->addWidget(m_edition);
    // The labels are made in the initializer list with the dialog as parent, so here they are
    // moved onto the banner to sit on its white background.
    m_version->setParent(banner);
    m_edition->setParent(banner);
    auto *picture = new QLabel(banner);
    picture->setObjectName(QStringLiteral("productPicture"));
    picture->setPixmap(QIcon(QStringLiteral(":/icons/app.svg")).pixmap(64, 64));
    auto *bannerLayout = new QHBoxLayout(banner);
    bannerLayout->addLayout(texts, 1);
    bannerLayout->addWidget(picture);

    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(kMakerWebPage.toString(), kMakerName), this);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Clicks go through linkActivated instead of Qt opening the address itself, so a failure to
    // open it can be reported to the user.
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this, [this](const QString &url) { OpenUrlOrComplain(QUrl(url), this); });

    auto *info = new QPushButton(tr("アプリ情報"), this);
    // The callback is moved into the lambda and gets the about dialog as its parent widget. An
    // empty callback makes the button do nothing.
    connect(info, &QPushButton::clicked, this, [this, showInfo = std::move(showInfo)] {
        if (showInfo)
            showInfo(this);
    });
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(link);
    buttons->addStretch();
    buttons->addWidget(info);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    // Zero top and side margins let the banner reach the dialog's edges; the lower layout adds its
    // own side margins.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    auto *lower = new QVBoxLayout;
    lower->setContentsMargins(10, 6, 10, 0);
    lower->addLayout(buttons);
    layout->addLayout(lower);
}

} // namespace kesora
