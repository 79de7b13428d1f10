#pragma once

#include <QFont>

namespace kesora {

struct PrintElement;

/// The family that draws a face name of a format: the Windows Japanese faces ("ＭＳ ゴシック",
/// "ＭＳ 明朝", ...) map to the installed Japanese Gothic or Mincho font, an empty face or one not
/// installed to the Gothic one. Needs a QGuiApplication.
QString resolveFontFamily(const QString &face);

/// The font of an element for a painter working in tenths of a millimetre: its line height
/// (ascent + descent) equals the element's fontHeight, as a positive Windows font height asks;
/// a negative height is the em size; 0 gives 4 mm. Weight, italic, underline, strike-out as given.
QFont printFont(const QString &face, qint32 fontHeight, qint32 fontWeight, bool italic,
                bool underline, bool strikeOut);
QFont printFont(const PrintElement &element);

} // namespace kesora
