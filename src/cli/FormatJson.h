#pragma once

#include "core/print/PrintFormat.h"

#include <QJsonObject>

namespace kesora::cli {

/// A print format as JSON: the file's header text, the header fields and every element field
/// by its own name ("kindName" is added for people and ignored when read back).
QJsonObject formatToJson(const PrintFormatHeader &header, const ElementList &elements);

/// The inverse. Fields left out take the defaults of the element's kind, so hand-written
/// formats stay short; "rect" is {left, top, right, bottom} or [left, top, right, bottom].
/// Unknown names and out-of-range numbers are refused with a reason in error.
bool formatFromJson(const QJsonObject &json, PrintFormatHeader &header, ElementList &elements, QString *error);

} // namespace kesora::cli
