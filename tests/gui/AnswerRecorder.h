#pragma once

#include "gui/common/MessageBox.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kesora::test {

/// Answers every message box with OK (or the answer given) and keeps its text; on leaving,
/// unexpected boxes fail the test again.
class AnswerRecorder
{
public:
    explicit AnswerRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        MessageBox::setAnswerer([this, answer](const QString &text, QMessageBox::Icon) {
            texts.append(text);
            return answer;
        });
    }
    ~AnswerRecorder()
    {
        MessageBox::setAnswerer([](const QString &text, QMessageBox::Icon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return QMessageBox::Cancel;
        });
    }
    AnswerRecorder(const AnswerRecorder &) = delete;
    AnswerRecorder &operator=(const AnswerRecorder &) = delete;

    QStringList texts;
};

} // namespace kesora::test
