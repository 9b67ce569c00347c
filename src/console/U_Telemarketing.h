#pragma once

#include <QDialog>

// The agent's console.
class TF_Telemarketing : public QDialog {
    Q_OBJECT
public:
    explicit TF_Telemarketing(QWidget *parent = nullptr);
};

// The console of the module; points at the newest one.
extern TF_Telemarketing *F_Telemarketing;
