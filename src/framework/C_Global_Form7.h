#pragma once

#include "dataset/Field.h"

#include <QDialog>
#include <QList>
#include <functional>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QMenu;

namespace dataset {
class DataSet;
}
namespace framework {
class ToolButton;
}

// The window every screen derives from: the white toolbar strip across the top, the screen's own
// area below it, Enter as Tab, and the handler hooks a screen overrides (a screen's own handler
// replaces the base's; it calls the base's explicitly when it wants both).
class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;
    QFrame *Bevel_Panel = nullptr;

    // Ending the window (OK, cancel, leave, close) asks FormCloseQuery, then the close takeover,
    // and runs FormClose.
    void done(int result) override;

    // Where the screen lays out its own controls (below the toolbar).
    QWidget *clientArea() const { return clientArea_; }

    // A toolbar button, placed before the base's own closing buttons.
    framework::ToolButton *addToolButton(const QString &name, const QString &caption, const QString &hint = {},
                                         const QIcon &glyph = {});
    // Any other widget for the toolbar (a panel, a label), placed like a button.
    void addToolWidget(QWidget *widget);
    // Lays the toolbar out in `order` from the left edge, the closing buttons included, with a
    // separator where an entry is null; widgets not named follow in their current order. For a
    // screen whose toolbar reads differently from the base's (buttons, then the closing ones),
    // once all its buttons exist.
    void arrangeToolBar(const QList<QWidget *> &order);

    // Provider flags of a screen's datasets (before updates are applied): SetFlagKey makes the
    // one key field locate the row; SetFlagField gives fields the flags (none: computed or joined
    // columns, never written) and drops their required mark.
    static void SetFlagField(dataset::DataSet &dataSet, const QStringList &fields, dataset::ProviderFlags flags);
    static void SetFlagKey(dataset::DataSet &dataSet, const QStringList &keys);

    // A component that takes over the window's closing (the data control of a detail window)
    // decides, after FormCloseQuery, whether the window closes; FormClose runs in any case.
    std::function<bool()> closeTakeover;

protected:
    // Key preview: the window sees every key of its controls first. FormKeyDown returns true to
    // swallow the key; FormKeyPress sees what FormKeyDown let through. The base FormKeyPress is
    // Enter as Tab.
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual bool FormKeyPress(QKeyEvent *event);
    virtual void FormShow() {}
    virtual void FormCloseQuery(bool &canClose) {}
    virtual void FormClose() {}

    // The base's own buttons that stay last on the toolbar (leave, OK, cancel).
    framework::ToolButton *addClosingToolButton(const QString &name, const QString &caption, const QString &hint,
                                                const QIcon &glyph);
    // A popup menu of the window; its items' shortcuts work in the whole window, ahead of the
    // focused control's own keys.
    QMenu *addPopupMenu(const QString &name);
    QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption,
                         const QList<QKeySequence> &shortcuts);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool previewKey(QKeyEvent *event);
    bool isWindowShortcut(QKeyEvent *event) const;

    QWidget *clientArea_ = nullptr;
    QHBoxLayout *toolLayout_ = nullptr;
    int closingButtons_ = 0;
    bool centred_ = false;
};
