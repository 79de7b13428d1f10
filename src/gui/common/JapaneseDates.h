#pragma once

class QDateEdit;

namespace kesora {

/// How a date field shows its date, whatever language the session has.
enum class DateStyle {
    Long,  ///< "2026年12月13日" ("Dec 13, 2026" in English), without the weekday
    Short, ///< "2026/12/13"
};

/// Gives the field its fixed format and calendar pop-up: Japanese, or English when the English
/// catalogue is loaded.
void setJapaneseDateStyle(QDateEdit &edit, DateStyle style);

} // namespace kesora
