#pragma once

#include "dataset/Param.h"
#include "framework/SearchFilter.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// The search button's configuration.
class TMorvanta : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    db::Connection *Connection = nullptr;
    // Assigning the statement rebuilds Params: one per ":NAME" token, without a value.
    const QStringList &SQL() const { return sql_; }
    void setSQL(const QStringList &lines);
    std::vector<dataset::Param> Params;
    dataset::Param &ParamByName(const QString &name); // throws for an unknown name

    QLineEdit *Return() const { return return_; }
    void setReturn(QLineEdit *edit);
    QWidget *Description = nullptr; // a label or an edit box; none: the description is not shown
    int Result = 0;                 // 1-based column of the code
    int ResultDesc = 0;             // 1-based column of the description
    int Default = 1;                // 1-based column preselected in the dialog
    framework::TOperador Operator = framework::TOperador::Contendo;
    QString MsgNotFound = QStringLiteral("...Não Encontrado");
    int PacketRecords = -1;         // every row at once (the only mode)
    int Width = 468;
    bool Active = false;

signals:
    void returnChanged(QLineEdit *previous);

private:
    QStringList sql_;
    QPointer<QLineEdit> return_;
};

// The small flat button beside a code box: a click (or F3 in the box) opens the search dialog
// over the configured statement and writes the chosen code into the box; leaving the box with a
// typed code looks it up and shows its description, or says it does not exist.
class TkwPesquisa : public QToolButton {
    Q_OBJECT
public:
    explicit TkwPesquisa(QWidget *parent = nullptr);

    TMorvanta *MorvantaOptions;

    // The screen's own handlers of the code box: key-down runs before F3 is looked at, exit runs
    // after the lookup (also after a code that was not found; not for an empty box).
    std::function<void(QKeyEvent *)> ReturnKeyDown;
    std::function<void()> ReturnExit;

    void search();
    void lookup();

signals:
    // Before every search and every lookup, for the screen to fill the parameters.
    void OnParam(TkwPesquisa *sender);
    // The button's ordinary click, after a search.
    void OnClick(TkwPesquisa *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeOverReturn(QLineEdit *previous);
    void writeReturn(const QVariant &value);
    void showDescription(const QString &text);
    db::Connection &connection() const;
};
