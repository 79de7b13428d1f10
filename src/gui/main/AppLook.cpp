#include "AppLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace kesora {

namespace {

QPalette tinted(QColor window, QColor base, QColor text, QColor highlight)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(108));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    return p;
}

} // namespace

void applyAppLook(QApplication &app, int look)
{
    switch (look) {
    case 32796: // the plain look: the platform's own style and colours
        return;
    case 32797:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(246, 246, 246), Qt::white, Qt::black, QColor(49, 106, 197)));
        return;
    case 32798:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        return;
    case 32799:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(236, 233, 216), Qt::white, Qt::black, QColor(49, 106, 197)));
        return;
    case 32800:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(240, 240, 240), Qt::white, Qt::black, QColor(51, 153, 255)));
        return;
    case 32802:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(83, 83, 83), QColor(45, 45, 45), QColor(230, 230, 230), QColor(255, 180, 60)));
        return;
    case 32803:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(221, 226, 232), Qt::white, Qt::black, QColor(110, 130, 160)));
        return;
    case 32804:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(208, 232, 240), Qt::white, Qt::black, QColor(30, 140, 180)));
        return;
    case 32801:
    default:
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(tinted(QColor(214, 227, 242), Qt::white, Qt::black, QColor(60, 110, 180)));
        return;
    }
}

} // namespace kesora
