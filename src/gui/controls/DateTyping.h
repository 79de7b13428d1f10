#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>

class QDateTimeEdit;
class QKeyEvent;

namespace kesora {

/// Typing into a date or time field, the way dates are written in Japan: year, month, day,
/// hour, minute, second, whatever order the field shows them in. Digits fill one part after
/// the other; a part is complete at its width (4 digits for the year, 2 for the others) or at
/// a separator ("/", "-", ".", ":", a blank, "年", "月", …, also in full width). A separator
/// right after a part that was completed by its width only ends that part, so "2011/3/8",
/// "2011/03/08", "20110308" and "2011-03-08" all give 8 March 2011. The value changes as soon
/// as the digits typed so far make a date; a date that cannot be (2011/02/30) or lies outside
/// the field's range is refused with a message and the field goes back to the value it had
/// before the typing began. Typing starts at the year when the field has just been entered
/// from the keyboard or its whole text is selected, otherwise at the part under the cursor.
class DateTyping : public QObject
{
    Q_OBJECT

public:
    /// Attaches the typing to the field, which owns it.
    static DateTyping *install(QDateTimeEdit *edit);
    /// Ends a typing run still going on in the field (as leaving the field would): false when
    /// what was typed was refused. Dialogs call it before they take the field's value.
    static bool finish(QDateTimeEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The parts of a date and time, in the order they are typed.
    enum Part { Year, Month, Day, Hour, Minute, Second, PartCount };

    explicit DateTyping(QDateTimeEdit *edit);

    bool keyPressed(QKeyEvent *key);
    /// One typed character; false when it is neither a digit nor a separator.
    bool type(QChar c);
    /// Begins a run; false when the field shows no part that can be typed.
    bool start();
    void completePart(bool byWidth);
    /// Shows the date typed so far when it is one; refuses it when no further typing can make
    /// it one.
    void follow();
    bool end();
    /// Shows the message and puts the value of before the run back; wholeValue names the whole
    /// date in the message, otherwise only the parts up to the one being typed.
    void refuse(bool wholeValue);
    /// The typed value of every part, the field's own value where nothing was typed; the part
    /// being typed counts with the digits it has.
    std::array<int, PartCount> values() const;
    QDateTime dateTimeOf(const std::array<int, PartCount> &v) const;
    /// Whether some continuation of the typing still gives a date in the field's range.
    bool canStillBeValid() const;
    bool partFits(Part part, int value, const std::array<int, PartCount> &v) const;
    QString typedText(const std::array<int, PartCount> &v, bool wholeValue) const;
    void setValue(const QDateTime &value);
    void showPartBeingTyped();

    QDateTimeEdit *m_edit;
    QList<Part> m_parts; ///< the parts the field shows, in typing order
    bool m_running = false;
    bool m_freshFocus = false;
    bool m_settingValue = false;
    QDateTime m_before; ///< the field's value when the run began
    int m_part = 0;     ///< index in m_parts of the part being typed
    QString m_digits;   ///< digits typed into that part
    bool m_afterWidth = false;
    std::array<int, PartCount> m_typed{};
    std::array<bool, PartCount> m_isTyped{};
    std::array<QString, PartCount> m_typedDigits;
};

} // namespace kesora
