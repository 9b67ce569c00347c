/*
 * Passes each prompt to the installed PromptService, or to a built-in one showing Qt message boxes
 * when none is installed. The show and ask helpers only build a PromptRequest and call prompt(),
 * which returns once the service has answered. ScriptedPrompts installs itself on construction, so
 * code calling the helpers runs unchanged with scripted answers.
 */
#include "framework/Prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace framework {

namespace {

class MessageBoxPrompts : public PromptService {
public:
    PromptAnswer ask(const PromptRequest &request) override
    {
        QMessageBox box(iconOf(request.kind), request.title, displayed(request.text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText); // texts quote what agents and the server wrote: never markup
        addButtons(box, request.buttons);
        if (request.kind == PromptKind::SystemWarning) {
            box.setWindowModality(Qt::ApplicationModal); // before the flag: it resets the flags
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        }
        box.exec();
        // The answer follows the standard button's identity, so the translated captions play no
        // part in it.
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes: return PromptAnswer::Yes;
        case QMessageBox::No: return PromptAnswer::No;
        case QMessageBox::Ok: return PromptAnswer::Ok;
        // An OK box answers Ok however it ends; for questions, whatever is neither Yes, No nor Ok
        // counts as Cancel.
        default: return request.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
        }
    }

private:
    // Texts break lines with carriage returns as well as line feeds; Qt only knows the latter.
    static QString displayed(QString text)
    {
        // The pair goes first: replacing single carriage returns before it would turn "\r\n" into
        // two line breaks. Only this copy changes, and the request keeps its text.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    }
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
    static void addButtons(QMessageBox &box, PromptButtons buttons)
    {
        auto add = [&box](QMessageBox::StandardButton which, const QString &caption) {
            box.addButton(which)->setText(caption);
        };
        switch (buttons) {
        case PromptButtons::Ok:
            add(QMessageBox::Ok, QStringLiteral("OK"));
            return;
        case PromptButtons::YesNoCancel:
            add(QMessageBox::Yes, QStringLiteral("&Sim"));
            add(QMessageBox::No, QStringLiteral("&Não"));
            add(QMessageBox::Cancel, QStringLiteral("Cancelar"));
            break;
        case PromptButtons::YesNo:
            add(QMessageBox::Yes, QStringLiteral("&Sim"));
            add(QMessageBox::No, QStringLiteral("&Não"));
            break;
        }
        // Enter answers Yes to both kinds of question. The OK case has returned already, since it
        // has no Yes button.
        box.setDefaultButton(QMessageBox::Yes);
    }
};

// Returned by reference so that setPromptService can assign to it. The pointer does not own the
// service, which must outlive its time in force.
PromptService *&current()
{
    static PromptService *service = nullptr;
    return service;
}

} // namespace

void setPromptService(PromptService *service) { current() = service; }

PromptService *promptService() { return current(); }

PromptAnswer prompt(const PromptRequest &request)
{
    // Built at the first prompt and kept; it is never stored in current(), so promptService()
    // stays null while it serves.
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

// The previous service is read before this one is installed. It may be null, which brings the real
// boxes back later. Nested instances must end in reverse order, or a destroyed one could be put
// back in force.
ScriptedPrompts::ScriptedPrompts() : previous_(promptService()) { setPromptService(this); }

ScriptedPrompts::~ScriptedPrompts() { setPromptService(previous_); }

PromptAnswer ScriptedPrompts::ask(const PromptRequest &request)
{
    shown << request;
    // Every prompt uses up an answer, plain OK boxes included, so a script must count those too.
    // The answer is not checked against the buttons of the request.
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
