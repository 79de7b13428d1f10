#pragma once

#include <QImage>
#include <QStringList>

#include <functional>

class QWidget;

namespace kesora {

/// Opens every window and dialog of the program with a sample claim, one after the other, and
/// hands each to `each` while it exists; `printed` gets the sample's first printed page.
/// Nothing of the user's settings or files is read or written.
void openEveryWindow(const std::function<void(QWidget &window, const char *name)> &each,
                     const std::function<void(const QImage &page)> &printed = {});

/// The sample's own texts that windows show as data (stations, lines, the profile, visits).
QStringList gallerySampleTexts();

} // namespace kesora
