#include "framework/Prompts.h"

#include <QApplication>
#include <QMessageBox>

namespace framework {

namespace {

class MessageBoxPrompts : public PromptService {
public:
    PromptAnswer ask(const PromptRequest &request) override
    {
        QMessageBox box(iconOf(request.kind), request.title, request.text, buttonsOf(request.buttons),
                        QApplication::activeWindow());
        if (request.kind == PromptKind::SystemWarning)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        switch (box.exec()) {
        case QMessageBox::Yes: return PromptAnswer::Yes;
        case QMessageBox::No: return PromptAnswer::No;
        case QMessageBox::Cancel: return PromptAnswer::Cancel;
        default: return PromptAnswer::Ok;
        }
    }

private:
    static QMessageBox::Icon iconOf(PromptKind kind)
    {
        switch (kind) {
        case PromptKind::Information: return QMessageBox::Information;
        case PromptKind::Warning: case PromptKind::SystemWarning: return QMessageBox::Warning;
        case PromptKind::Error: return QMessageBox::Critical;
        case PromptKind::Question: return QMessageBox::Question;
        }
        return QMessageBox::NoIcon;
    }
    static QMessageBox::StandardButtons buttonsOf(PromptButtons buttons)
    {
        switch (buttons) {
        case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::Ok: break;
        }
        return QMessageBox::Ok;
    }
};

PromptService *&current()
{
    static PromptService *service = nullptr;
    return service;
}

} // namespace

void setPromptService(PromptService *service) { current() = service; }

PromptAnswer prompt(const PromptRequest &request)
{
    static MessageBoxPrompts real;
    return (current() ? current() : &real)->ask(request);
}

void showInformation(const QString &text, const QString &title)
{
    prompt({PromptKind::Information, PromptButtons::Ok, title, text});
}

void showWarning(const QString &text, const QString &title) { prompt({PromptKind::Warning, PromptButtons::Ok, title, text}); }

void showError(const QString &text, const QString &title) { prompt({PromptKind::Error, PromptButtons::Ok, title, text}); }

PromptAnswer askYesNo(const QString &text, const QString &title)
{
    return prompt({PromptKind::Question, PromptButtons::YesNo, title, text});
}

PromptAnswer askYesNoCancel(const QString &text, const QString &title)
{
    return prompt({PromptKind::Question, PromptButtons::YesNoCancel, title, text});
}

void showSystemWarning(const QString &text)
{
    prompt({PromptKind::SystemWarning, PromptButtons::Ok, QStringLiteral(".:Aviso:."), text});
}

ScriptedPrompts::ScriptedPrompts() { setPromptService(this); }

ScriptedPrompts::~ScriptedPrompts() { setPromptService(nullptr); }

PromptAnswer ScriptedPrompts::ask(const PromptRequest &request)
{
    shown << request;
    if (!script_.isEmpty())
        return script_.takeFirst();
    return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
}

ScriptedPrompts &ScriptedPrompts::answer(PromptAnswer next)
{
    script_ << next;
    return *this;
}

} // namespace framework
