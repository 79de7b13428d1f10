#include "gui/controls/DateTyping.h"

#include "core/base/DataText.h"
#include "gui/common/MessageBox.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace kesora {

namespace {

constexpr QDateTimeEdit::Section kSections[]
    = {QDateTimeEdit::YearSection, QDateTimeEdit::MonthSection,  QDateTimeEdit::DaySection,
       QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection, QDateTimeEdit::SecondSection};

int widthOf(int part)
{
    return part == 0 ? 4 : 2;
}

std::optional<int> digitOf(QChar c)
{
    // Full-width digits come from input methods.
    const int value = c.digitValue();
    if (value >= 0 && value <= 9)
        return value;
    return std::nullopt;
}

bool isSeparator(QChar c)
{
    // What the user types between the parts, the same in every language.
    static const QString separators = QStringLiteral(DATA_TEXT("/-.:, 年月日時分秒"));
    const QString plain = QString(c).normalized(QString::NormalizationForm_KC); // full width to ASCII
    return plain.size() == 1 && separators.contains(plain[0]);
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown: return true;
    default: return false;
    }
}

} // namespace

DateTyping::DateTyping(QDateTimeEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    edit->installEventFilter(this);
    if (auto *line = edit->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        line->installEventFilter(this); // mouse clicks land on the line edit
    // A value set from elsewhere (the calendar, the program) ends the typing.
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_settingValue)
            m_running = false;
    });
}

DateTyping *DateTyping::install(QDateTimeEdit *edit)
{
    return new DateTyping(edit);
}

bool DateTyping::finish(QDateTimeEdit *edit)
{
    auto *typing = edit->findChild<DateTyping *>(QString(), Qt::FindDirectChildrenOnly);
    return typing == nullptr || typing->end();
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The field hands its keys on to its line edit: each key is seen once, on the field.
        return watched == m_edit && keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (watched != m_edit || input->commitString().isEmpty())
            return false;
        for (QChar c : input->commitString())
            type(c);
        // The line edit still shows the composition: clear it, since the text went elsewhere.
        if (auto *line = m_edit->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
            QInputMethodEvent cleared;
            QCoreApplication::sendEvent(line, &cleared);
        }
        return true;
    }
    case QEvent::FocusIn:
        if (watched == m_edit)
            m_freshFocus = static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason;
        return false;
    case QEvent::FocusOut: {
        // A menu or another window taking the focus for a moment does not end the typing.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == m_edit && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_freshFocus = false;
            end();
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_freshFocus = false;
        end();
        return false;
    default: return false;
    }
}

bool DateTyping::keyPressed(QKeyEvent *key)
{
    if (isModifierKey(key->key()))
        return false;
    // Shortcuts are not typing. Windows reports AltGr as Ctrl+Alt, which does type characters.
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool shortcut
        = mods.testFlag(Qt::MetaModifier) || (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier));
    if (!shortcut && key->text().size() == 1 && type(key->text()[0]))
        return true;
    if (m_running && key->key() == Qt::Key_Backspace && !shortcut) {
        if (m_digits.isEmpty() && m_part > 0 && m_isTyped[m_parts[m_part - 1]]) {
            --m_part; // back into the part completed last
            const Part part = m_parts[m_part];
            m_isTyped[part] = false;
            m_digits = m_typedDigits[part];
        }
        m_digits.chop(1);
        m_afterWidth = false;
        follow();
        return true;
    }
    if (m_running && key->key() == Qt::Key_Escape) {
        // The first Escape takes the typing back; the next one is the window's.
        m_running = false;
        setValue(m_before);
        return true;
    }
    m_freshFocus = false;
    // A refused date keeps Enter from reaching the dialog's default button.
    return !end();
}

bool DateTyping::type(QChar c)
{
    const std::optional<int> digit = digitOf(c);
    if ((!digit && !isSeparator(c)) || m_edit->isReadOnly())
        return false;
    if (!m_running && !start())
        return false;
    if (digit) {
        m_digits.append(QChar(u'0' + *digit));
        m_afterWidth = false;
        if (m_digits.size() == widthOf(m_parts[m_part]))
            completePart(true);
    } else if (!m_digits.isEmpty()) {
        completePart(false);
    } else if (m_afterWidth) {
        m_afterWidth = false; // the separator after a full part only ends that part
    } else {
        ++m_part; // nothing typed into this part: it keeps its value
    }
    if (m_part >= m_parts.size())
        end();
    else
        follow();
    return true;
}

bool DateTyping::start()
{
    m_parts.clear();
    const QDateTimeEdit::Sections shown = m_edit->displayedSections();
    for (int part = 0; part < PartCount; ++part) {
        if (shown.testFlag(kSections[part]))
            m_parts.append(Part(part));
    }
    m_before = m_edit->dateTime();
    m_running = !m_parts.isEmpty();
    m_digits.clear();
    m_afterWidth = false;
    m_isTyped.fill(false);
    m_part = 0;
    // Entered from the keyboard or all selected: a whole date is typed, from the year on.
    const auto *line = m_edit->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    const bool allSelected = line != nullptr && !line->text().isEmpty() && line->selectedText() == line->text();
    const QDateTimeEdit::Section current = m_edit->currentSection();
    if (!m_freshFocus && !allSelected && current != m_edit->sectionAt(0)) {
        for (int i = 0; i < m_parts.size(); ++i) {
            if (kSections[m_parts[i]] == current)
                m_part = i;
        }
    }
    m_freshFocus = false;
    return m_running;
}

void DateTyping::completePart(bool byWidth)
{
    const Part part = m_parts[m_part];
    m_typed[part] = m_digits.toInt();
    m_typedDigits[part] = m_digits;
    m_isTyped[part] = true;
    m_digits.clear();
    ++m_part;
    m_afterWidth = byWidth;
}

std::array<int, DateTyping::PartCount> DateTyping::values() const
{
    const QDate date = m_before.date();
    const QTime time = m_before.time();
    std::array<int, PartCount> v{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    for (int part = 0; part < PartCount; ++part) {
        if (m_isTyped[part])
            v[part] = m_typed[part];
    }
    if (m_part < m_parts.size() && !m_digits.isEmpty())
        v[m_parts[m_part]] = m_digits.toInt();
    return v;
}

QDateTime DateTyping::dateTimeOf(const std::array<int, PartCount> &v) const
{
    const QDate date(v[Year], v[Month], v[Day]);
    const QTime time(v[Hour], v[Minute], v[Second], m_before.time().msec());
    if (!date.isValid() || !time.isValid())
        return {};
    QDateTime result = m_before;
    result.setDate(date);
    result.setTime(time);
    if (!result.isValid() || result < m_edit->minimumDateTime() || result > m_edit->maximumDateTime())
        return {};
    return result;
}

bool DateTyping::partFits(Part part, int value, const std::array<int, PartCount> &v) const
{
    switch (part) {
    case Year: return value >= m_edit->minimumDate().year() && value <= m_edit->maximumDate().year();
    case Month: return value >= 1 && value <= 12;
    case Day: {
        // The year and the month come first, so they are settled when the day is typed.
        const QDate first(v[Year], v[Month], 1);
        return value >= 1 && value <= (first.isValid() ? first.daysInMonth() : 31);
    }
    case Hour: return value >= 0 && value <= 23;
    default: return value >= 0 && value <= 59;
    }
}

bool DateTyping::canStillBeValid() const
{
    const std::array<int, PartCount> v = values();
    for (int i = 0; i < m_part; ++i) {
        if (!partFits(m_parts[i], v[m_parts[i]], v))
            return false;
    }
    if (m_part >= m_parts.size() || m_digits.isEmpty())
        return true;
    // The digits so far, ended by a separator or followed by more digits up to the width.
    const Part part = m_parts[m_part];
    for (int scale = 1, length = int(m_digits.size()); length <= widthOf(part); ++length, scale *= 10) {
        for (int tail = 0; tail < scale; ++tail) {
            if (partFits(part, m_digits.toInt() * scale + tail, v))
                return true;
        }
    }
    return false;
}

void DateTyping::follow()
{
    if (!canStillBeValid()) {
        refuse(false);
        return;
    }
    const QDateTime typed = dateTimeOf(values());
    if (typed.isValid())
        setValue(typed);
    showPartBeingTyped();
}

bool DateTyping::end()
{
    if (!m_running)
        return true;
    const QDateTime typed = dateTimeOf(values());
    if (!typed.isValid()) {
        refuse(true);
        return false;
    }
    m_running = false;
    setValue(typed);
    return true;
}

void DateTyping::refuse(bool wholeValue)
{
    const QString shown = typedText(values(), wholeValue);
    m_running = false;
    setValue(m_before);
    m_freshFocus = true; // the next typing writes the date again from the year on
    const bool hasDate = m_edit->displayedSections().testAnyFlag(QDateTimeEdit::DateSections_Mask);
    const QString format = QStringLiteral("yyyy/MM/dd");
    MessageBox::warning(
        m_edit,
        hasDate ? tr("「%1」は入力できない日付です。%2から%3までの日付を入力してください。")
                      .arg(shown, m_edit->minimumDate().toString(format), m_edit->maximumDate().toString(format))
                : tr("「%1」は入力できない時刻です。").arg(shown));
}

QString DateTyping::typedText(const std::array<int, PartCount> &v, bool wholeValue) const
{
    // The parts up to the one typed last, or all of them, as a date is written: 2011/02/30 12:05.
    QString text;
    qsizetype last = m_digits.isEmpty() ? m_part - 1 : m_part;
    if (wholeValue || last >= m_parts.size())
        last = m_parts.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const Part part = m_parts[i];
        if (i > 0)
            text += part <= Day ? u'/' : (m_parts[i - 1] <= Day ? u' ' : u':');
        text += part == Year ? QString::number(v[part]) : QStringLiteral("%1").arg(v[part], 2, 10, QLatin1Char('0'));
    }
    return text;
}

void DateTyping::setValue(const QDateTime &value)
{
    if (m_edit->dateTime() == value)
        return;
    m_settingValue = true;
    m_edit->setDateTime(value);
    m_settingValue = false;
}

void DateTyping::showPartBeingTyped()
{
    if (m_part < m_parts.size())
        m_edit->setSelectedSection(kSections[m_parts[m_part]]);
}

} // namespace kesora
