/*
 * Gives a window its leave button and a popup menu that opens on a right click. Both ways of
 * leaving meet in the virtual B_SairClick, so a screen changes what leaving does by overriding
 * that one method.
 */
#include "framework/C_Single_Form.h"

#include "framework/Handlers.h"
#include "framework/ToolButton.h"

#include <QMenu>

TCF_Single_Form7::TCF_Single_Form7(QWidget *parent) : TCF_Global_Form7(parent)
{
    B_Sair = addClosingToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                                  framework::glyph(framework::Glyph::Leave));
    // The lambda makes the virtual call at click time, so a derived screen's override runs
    // although the connection is made in this constructor.
    framework::onSignal(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    Main_PopupMenu = addPopupMenu(QStringLiteral("Main_PopupMenu"));
    Localizar = addMenuItem(Main_PopupMenu, QStringLiteral("Localizar"), QStringLiteral("Localizar"), {Qt::Key_F9});
    LimparFiltro = addMenuItem(Main_PopupMenu, QStringLiteral("LimparFiltro"), QStringLiteral("Limpar Filtro"),
                               {Qt::Key_F10});
    Sair1 = addMenuItem(Main_PopupMenu, QStringLiteral("Sair1"), QStringLiteral("&Sair"), {Qt::CTRL | Qt::Key_F4});
    // click() does nothing on a disabled button, so disabling B_Sair stops this item too.
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Main_PopupMenu->popup(mapToGlobal(at)); });

    // No screen of the module searches or filters through the main menu.
    Localizar->setVisible(false);
    LimparFiltro->setVisible(false);
}

void TCF_Single_Form7::B_SairClick() { close(); }
