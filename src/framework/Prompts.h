#pragma once

#include <QList>
#include <QString>
#include <exception>

namespace framework {

// Every message box, question and warning of the module goes through one prompt service, so that
// tests can script the answers and read what the agent was told.
enum class PromptKind { Information, Warning, Error, Question, SystemWarning };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

struct PromptRequest {
    PromptKind kind = PromptKind::Information;
    PromptButtons buttons = PromptButtons::Ok;
    QString title;
    QString text; // exactly as the caller wrote it (carriage returns included)
};

class PromptService {
public:
    virtual ~PromptService() = default;
    virtual PromptAnswer ask(const PromptRequest &request) = 0;
};

// The service in force; the real one shows Qt message boxes. Passing nullptr restores it.
void setPromptService(PromptService *service);
PromptService *promptService(); // null while the real one is in force
PromptAnswer prompt(const PromptRequest &request);

// Dialog boxes with an icon and an OK button.
void showInformation(const QString &text, const QString &title = QStringLiteral("Informação"));
void showWarning(const QString &text, const QString &title = QStringLiteral("Aviso"));
void showError(const QString &text, const QString &title = QStringLiteral("Erro"));
// Questions; the answer is Yes, No or (with the third button, or when the box is closed) Cancel.
PromptAnswer askYesNo(const QString &text, const QString &title = QStringLiteral("Confirmação"));
PromptAnswer askYesNoCancel(const QString &text, const QString &title = QStringLiteral("Confirmação"));
// The system box titled ".:Aviso:." with a warning icon, kept on top of every window.
void showSystemWarning(const QString &text);

// Ends an operation after the agent was told why, without a further message at the top level.
class SilentStop : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// For tests: records every prompt and answers from a script (Ok, or Yes for questions, when it
// runs out). Installs itself for its lifetime and puts the previous service back afterwards.
class ScriptedPrompts : public PromptService {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    PromptAnswer ask(const PromptRequest &request) override;
    ScriptedPrompts &answer(PromptAnswer next);

    QList<PromptRequest> shown;

private:
    QList<PromptAnswer> script_;
    PromptService *previous_;
};

} // namespace framework
