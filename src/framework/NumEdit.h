#pragma once

#include <QLineEdit>

// An edit box for numbers: formatted with thousands separators while not focused, plain digits
// while typing, with the key rules of NumEditRules and an optional range checked on leaving.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void setValue(double value);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    // Both 0: no range check.
    double MinValue = 0;
    double MaxValue = 0;

signals:
    // A value outside [MinValue, MaxValue] when leaving; without a receiver the box beeps.
    void OnOutOfRange(TNumEdit *sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool typeCharacter(QChar typed);
    void showValue(bool forTyping);
    bool outOfRange() const;

    double value_ = 0;
    int decimals_ = 2;
    bool showSeparator_ = true;
};
