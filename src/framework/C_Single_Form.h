#pragma once

#include "framework/C_Global_Form7.h"

class QMenu;

// A window with the leave button and the main popup menu.
class TCF_Single_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Single_Form7(QWidget *parent = nullptr);

    framework::ToolButton *B_Sair = nullptr;
    QMenu *Main_PopupMenu = nullptr;
    QAction *Localizar = nullptr;
    QAction *LimparFiltro = nullptr;
    QAction *Sair1 = nullptr;

protected:
    virtual void B_SairClick();
};
