// A dialog service for window tests: every message, prompt and file dialog
// is recorded, and answered from a script instead of waiting for a user.
// Installed for the lifetime of the object.
#pragma once

#include "platform/gui/DialogServices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <stdexcept>

class TRecordingDialogServices : public TDialogServices
{
public:
    struct TShown
    {
        enum TKind { Message, Input, File } Kind;
        QString Caption;
        QString Text;                  // message text, prompt, or file-dialog caption
        TMsgDlgType Type = TMsgDlgType::mtInformation;
        TMsgDlgButtons Buttons = 0;
        TFileDialogRequest FileDialog;  // the request of a file dialog
    };

    TRecordingDialogServices() { SetDialogServices(this); }
    ~TRecordingDialogServices() override { SetDialogServices(nullptr); }

    // Scripted answers, taken in order. A message with no scripted answer
    // gets its default button; a prompt or file dialog with none is cancelled.
    void AnswerMessage(int modalResult) { m_messageAnswers.push_back(modalResult); }
    void AnswerInput(const QString &value) { m_inputAnswers.push_back({true, value}); }
    void CancelInput() { m_inputAnswers.push_back({false, QString()}); }
    void AnswerFile(const QString &path) { m_fileAnswers.push_back(QStringList{path}); }
    void AnswerFiles(const QStringList &paths) { m_fileAnswers.push_back(paths); }
    void CancelFile() { m_fileAnswers.push_back(QStringList()); }

    const QList<TShown> &Shown() const { return m_shown; }
    // The texts of the messages shown, in order.
    QStringList Messages() const
    {
        QStringList texts;
        for (const TShown &s : m_shown)
            if (s.Kind == TShown::Message)
                texts << s.Text;
        return texts;
    }
    QString LastMessage() const
    {
        const QStringList texts = Messages();
        return texts.isEmpty() ? QString() : texts.last();
    }
    void Clear() { m_shown.clear(); }

    int Message(QWidget *, const TMessageRequest &request) override
    {
        m_shown.append({TShown::Message, request.Caption, request.Text, request.Type,
                        request.Buttons, {}});
        if (m_messageAnswers.empty())
            return DefaultResult(request);
        const int answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return answer;
    }

    bool Input(QWidget *, TInputRequest &request) override
    {
        m_shown.append({TShown::Input, request.Caption, request.Prompt,
                        TMsgDlgType::mtCustom, 0, {}});
        if (m_inputAnswers.empty())
            return false;
        const auto answer = m_inputAnswers.front();
        m_inputAnswers.pop_front();
        if (answer.first)
            request.Value = answer.second;
        return answer.first;
    }

    bool ChooseFile(QWidget *, const TFileDialogRequest &request, QStringList &files) override
    {
        m_shown.append({TShown::File, request.Caption, request.Caption,
                        TMsgDlgType::mtCustom, 0, request});
        if (m_fileAnswers.empty())
            return false;
        files = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        return !files.isEmpty();
    }

private:
    static int DefaultResult(const TMessageRequest &request)
    {
        switch (request.DefaultButton) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        default: return mrOk;
        }
    }

    std::deque<int> m_messageAnswers;
    std::deque<std::pair<bool, QString>> m_inputAnswers;
    std::deque<QStringList> m_fileAnswers;
    QList<TShown> m_shown;
};
