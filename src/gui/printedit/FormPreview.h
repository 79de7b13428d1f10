#pragma once

#include "core/print/PrintFormat.h"

class QPainter;

namespace kesora {

/// Draws the form as it would print with a few sample entries, on a painter working in
/// millimetres, the elements at their editor positions. Margins are left out so the drawing
/// lines up with the editor's boxes.
void DrawFormPreview(QPainter &painter, const ElementList &elements);

} // namespace kesora
