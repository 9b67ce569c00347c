/*
 * Builds the search dialog with the plain grid switched on.
 */
#include "framework/C_PesquisaGlobal7.h"

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget *parent) : TF_PesquisaGlobal_kw(parent, true)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
}
