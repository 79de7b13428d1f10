#pragma once

#include "gui/common/MessageBox.h"
#include "core/print/PrintElement.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kesora::test {

/// Answers every message box with answer and records its text; afterwards an unexpected box
/// fails the test again.
class AnswerBoxes
{
public:
    explicit AnswerBoxes(QMessageBox::StandardButton answer)
    {
        MessageBox::setAnswerer([this, answer](const QString &text, QMessageBox::Icon) {
            texts.append(text);
            return answer;
        });
    }
    ~AnswerBoxes()
    {
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }
    QStringList texts;
};

/// An element of kind at (left, top) with the given size, all in whole mm.
inline PrintElement boxAt(qint32 kind, int left, int top, int width, int height)
{
    PrintElement e = CreateElement(kind);
    e.rect = {left * 10, top * 10, (left + width) * 10, (top + height) * 10};
    e.editRect = {left, top, left + width, top + height};
    return e;
}

} // namespace kesora::test
