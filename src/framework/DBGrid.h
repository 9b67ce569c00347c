#pragma once

#include <QTableView>

namespace framework {

// The plain data grid: rows of a model, one selected cell; Enter on the window moves the
// selection one column on (see TCF_Global_Form7::FormKeyPress).
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // One visible column to the right in the same row; from the last one back to the first.
    void selectNextColumnWrapping();
};

} // namespace framework
