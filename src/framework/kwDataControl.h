#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class TCF_Global_Form7;

namespace dataset {
class ClientDataSet;
}

// Wires a screen's add, change, delete and save buttons to a client dataset and its detail
// window. A button handed over keeps the screen's own handler, which the data control calls
// before or after its own work:
//   ButtonInsert      the screen's handler, then Insert with the detail window
//   ButtonEdit        Edit, then the screen's handler
//   ButtonDelete      Delete, then the screen's handler
//   ButtonPost        the screen's handler, then Post, then the detail window closes
//   ButtonPostInsert  Post (when editing), Insert without the detail window, the screen's handler
class TkwDataControl : public QObject {
    Q_OBJECT
public:
    explicit TkwDataControl(QObject *parent = nullptr);

    dataset::ClientDataSet *MainTable = nullptr;
    // Makes the detail window (a window class), on first use; the data control owns it.
    std::function<TCF_Global_Form7 *()> FormDetail;
    // The control focused when the detail window opens (or its name in the detail window).
    QPointer<QWidget> FirstTabField;
    QString FirstTabFieldName;

    using Handler = std::function<void()>;
    void setButtonInsert(QAbstractButton *button, const Handler &screenHandler = {});
    void setButtonEdit(QAbstractButton *button, const Handler &screenHandler = {});
    void setButtonDelete(QAbstractButton *button, const Handler &screenHandler = {});
    void setButtonPost(QAbstractButton *button, const Handler &screenHandler = {});
    void setButtonPostInsert(QAbstractButton *button, const Handler &screenHandler = {});

    void Insert(bool ShowFormDetail);
    void Edit();
    // Asks "Deseja excluir registro?"; on Yes deletes the row and applies it in one transaction.
    // A failure rolls back, undoes the pending changes of MainTable and goes on to the caller.
    void Delete();
    // Posts a row being edited or inserted and applies it to the server at once.
    void Post();
    void OpenDataSet();
    TCF_Global_Form7 *CreateFormDetail();
    TCF_Global_Form7 *detailWindow() const { return detail_; }

private:
    void take(QAbstractButton *button, std::function<void()> work);
    bool editing() const;
    void showDetail();
    void focusFirstField();
    bool detailMayClose();
    dataset::ClientDataSet &table() const;

    QPointer<TCF_Global_Form7> detail_;
};
