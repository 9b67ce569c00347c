/*
 * Adds confirm and cancel buttons to the common window and turns their clicks into accept() and
 * reject(), by way of virtual methods that a derived dialog can override.
 */
#include "framework/C_Dialog_Form7.h"

#include "framework/Handlers.h"
#include "framework/ToolButton.h"

TCF_Dialog_Form7::TCF_Dialog_Form7(QWidget *parent) : TCF_Global_Form7(parent)
{
    using framework::glyph, framework::Glyph;
    B_OK = addClosingToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Confirma a operação"),
                                glyph(Glyph::Ok));
    B_Cancela = addClosingToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                     QStringLiteral("Cancelar a operação"), glyph(Glyph::Cancel));
    framework::onSignal(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    framework::onSignal(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

// Ends in the base's done(), so FormCloseQuery can still keep the dialog open.
void TCF_Dialog_Form7::B_OKClick() { accept(); }

void TCF_Dialog_Form7::B_CancelaClick() { reject(); }
