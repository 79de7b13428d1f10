#pragma once

#include "gui/printedit/FormatGeometry.h"

#include <memory>

class QWidget;

namespace kesora {

class CElementDlg;

/// The dialog that edits an element of a page kind (13..24); null for the list and columns.
std::unique_ptr<CElementDlg> CreateElementDialog(const PrintElement &element, const PageMm &page, bool isNew,
                                                 QWidget *parent);

/// Runs that dialog modally; on OK copies its element into element and returns true.
bool RunElementDialog(QWidget *parent, PrintElement &element, const PageMm &page, bool isNew);

} // namespace kesora
