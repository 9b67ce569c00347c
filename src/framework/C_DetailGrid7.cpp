/*
 * Equips the common window with new, save and leave buttons and two popup menus, and routes them
 * to virtual click methods that a concrete window overrides. The new and save menu items press
 * their buttons, while the child-row items call their methods directly.
 */
#include "framework/C_DetailGrid7.h"

#include "framework/Handlers.h"
#include "framework/ToolButton.h"

#include <QMenu>

TCF_DetailGrid7::TCF_DetailGrid7(QWidget *parent) : TCF_Global_Form7(parent)
{
    // Replaces the whole flag set of the base constructor, so the wanted flags are repeated here;
    // the maximize button is the one left out.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    using framework::glyph, framework::Glyph, framework::onSignal;
    B_Novo = addClosingToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                  QStringLiteral("Gravar e inserir um registro"), glyph(Glyph::New));
    B_Grava = addClosingToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                   QStringLiteral("Gravar e fechar a tela"), glyph(Glyph::Save));
    B_Sair = addClosingToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                                  glyph(Glyph::Leave));
    // The virtual call is resolved at click time, so a derived override runs although the
    // connection is made in this constructor.
    onSignal(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    onSignal(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    onSignal(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    Detail_PopupMenu = addPopupMenu(QStringLiteral("Detail_PopupMenu"));
    Novo1 = addMenuItem(Detail_PopupMenu, QStringLiteral("Novo1"), QStringLiteral("&Novo"), {Qt::Key_Insert});
    Grava1 = addMenuItem(Detail_PopupMenu, QStringLiteral("Grava1"), QStringLiteral("&Grava"), {Qt::CTRL | Qt::Key_S});
    Sair1 = addMenuItem(Detail_PopupMenu, QStringLiteral("Sair1"), QStringLiteral("&Sair"), {Qt::CTRL | Qt::Key_F4});
    // click() does nothing on a disabled button, so disabling B_Novo or B_Grava also stops the
    // menu item and its shortcut.
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Grava1, &QAction::triggered, B_Grava, &QToolButton::click);
    // customContextMenuRequested is emitted only under this policy.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Detail_PopupMenu->popup(mapToGlobal(at)); });

    Child_PopupMenu = addPopupMenu(QStringLiteral("Child_PopupMenu"));
    Adiciona1 = addMenuItem(Child_PopupMenu, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                            {Qt::CTRL | Qt::Key_Insert});
    // The main Return key and the keypad Enter are different keys to Qt, hence two shortcuts.
    Modifica1 = addMenuItem(Child_PopupMenu, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                            {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    Exclui1 = addMenuItem(Child_PopupMenu, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), {Qt::CTRL | Qt::Key_Delete});
    onSignal(Adiciona1, &QAction::triggered, this, [this] { Adiciona1Click(); });
    onSignal(Modifica1, &QAction::triggered, this, [this] { Modifica1Click(); });
    onSignal(Exclui1, &QAction::triggered, this, [this] { Exclui1Click(); });
}

void TCF_DetailGrid7::B_NovoClick() { FormShow(); }

// On a visible dialog close() leads through reject() to done(), where FormCloseQuery can still
// refuse.
void TCF_DetailGrid7::B_SairClick() { close(); }
