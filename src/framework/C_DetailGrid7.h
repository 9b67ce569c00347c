#pragma once

#include "framework/C_Global_Form7.h"

class QMenu;

// A window that edits one record and its detail rows: new, save and leave buttons, the detail
// menu (Ins, Ctrl+S) and the child-row menu (Ctrl+Ins, Ctrl+Enter, Ctrl+Del).
class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget *parent = nullptr);

    framework::ToolButton *B_Novo = nullptr;
    framework::ToolButton *B_Grava = nullptr;
    framework::ToolButton *B_Sair = nullptr;
    QMenu *Detail_PopupMenu = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Grava1 = nullptr;
    QAction *Sair1 = nullptr;
    QMenu *Child_PopupMenu = nullptr;
    QAction *Adiciona1 = nullptr;
    QAction *Modifica1 = nullptr;
    QAction *Exclui1 = nullptr;

protected:
    // "&Novo" prepares a new record the way opening the window does: it runs FormShow again.
    virtual void B_NovoClick();
    virtual void B_GravaClick() {}
    virtual void B_SairClick();
    virtual void Adiciona1Click() {}
    virtual void Modifica1Click() {}
    virtual void Exclui1Click() {}
};
