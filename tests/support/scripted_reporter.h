#pragma once

#include "model/reporter.h"

#include <QStringList>

#include <deque>

namespace ravelin {

// Answers the questions in the order given, then always `otherwise`, and
// remembers what was asked, shown and put in the status line.
class ScriptedReporter : public Reporter {
public:
    std::deque<Answer> answers;
    Answer otherwise = Answer::Cancel;
    QStringList questions;
    QStringList messages;
    QStringList statuses;
    int beeps = 0;

    void message(const QString& text) override { messages << text; }
    Answer ask(const QString& question, bool) override
    {
        questions << question;
        if (answers.empty())
            return otherwise;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void status(const QString& text) override { statuses << text; }
    void beep() override { ++beeps; }
};

// A reporter that answers No to every question.
inline ScriptedReporter quiet_reporter()
{
    ScriptedReporter reporter;
    reporter.otherwise = Answer::No;
    return reporter;
}

} // namespace ravelin
