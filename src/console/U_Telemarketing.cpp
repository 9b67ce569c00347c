#include "console/U_Telemarketing.h"

TF_Telemarketing *F_Telemarketing = nullptr;

TF_Telemarketing::TF_Telemarketing(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Telemarketing"));
    setWindowTitle(QStringLiteral("Telemarketing"));
    resize(1024, 700);
}
