/*
 * Gives derived windows a common frame, a white tool bar above a client area, and a common
 * handling of keys, showing and closing. An application-wide event filter lets FormKeyDown and
 * then FormKeyPress see a key before the focused control does. Showing leads to FormShow, and
 * closing passes through done(), which asks FormCloseQuery before it runs FormClose. The tool bar
 * methods share one layout that ends in a stretch, with closingButtons_ counting the buttons kept
 * just before it.
 */
#include "framework/C_Global_Form7.h"

#include "dataset/UpdateFlags.h"
#include "framework/DBGrid.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/TabLayout.h"
#include "framework/ToolButton.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QFrame *whitePanel(const QString &name, int height, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    // A child widget does not paint its palette's Window colour unless it fills its own
    // background.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

// Shift+Enter still counts as Enter; with Ctrl, Alt or Meta it does not, which leaves those
// combinations to shortcuts.
bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    Panel_ToolBar = whitePanel(QStringLiteral("Panel_ToolBar"), 44, this);
    Panel_TopToolBar = whitePanel(QStringLiteral("Panel_TopToolBar"), 5, Panel_ToolBar);
    ToolBar1 = whitePanel(QStringLiteral("ToolBar1"), 36, Panel_ToolBar);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setLineWidth(1);
    Bevel_Panel->setMidLineWidth(1);
    Bevel_Panel->setFixedHeight(3);

    auto *toolBarColumn = new QVBoxLayout(Panel_ToolBar);
    toolBarColumn->setContentsMargins(0, 0, 0, 0);
    toolBarColumn->setSpacing(0);
    toolBarColumn->addWidget(Panel_TopToolBar);
    toolBarColumn->addWidget(ToolBar1);
    toolBarColumn->addWidget(Bevel_Panel);

    toolLayout_ = new QHBoxLayout(ToolBar1);
    toolLayout_->setContentsMargins(4, 0, 0, 0); // the separator before the first button
    toolLayout_->setSpacing(5);
    // The stretch pushes the buttons to the left and has to stay the last item: the insert
    // positions below are counted back from it.
    toolLayout_->addStretch(1);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    column->addWidget(clientArea_, 1);

    // Installed on the application so that keys are seen before the child controls get them.
    // Events of other windows arrive here as well, which is why eventFilter() compares window()
    // with this.
    qApp->installEventFilter(this);
}

framework::ToolButton *TCF_Global_Form7::addToolButton(const QString &name, const QString &caption,
                                                       const QString &hint, const QIcon &glyph)
{
    auto *button = new framework::ToolButton(name, caption, hint, glyph, ToolBar1);
    addToolWidget(button);
    return button;
}

void TCF_Global_Form7::addToolWidget(QWidget *widget)
{
    // Before the closing buttons and the final stretch.
    toolLayout_->insertWidget(toolLayout_->count() - 1 - closingButtons_, widget);
}

// Moves the listed widgets to the front in the given order, a null entry standing for a separator.
// From A, B, stretch the order {B, null, A} gives B, separator, A, stretch; widgets not listed
// stay behind the listed ones.
void TCF_Global_Form7::arrangeToolBar(const QList<QWidget *> &order)
{
    int position = 0;
    for (QWidget *widget : order) {
        if (!widget) {
            auto *separator = new QFrame(ToolBar1);
            separator->setObjectName(QStringLiteral("ToolSeparator%1").arg(position));
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Sunken);
            separator->setFixedWidth(8);
            widget = separator;
        } else {
            toolLayout_->removeWidget(widget);
        }
        toolLayout_->insertWidget(position++, widget);
    }
    // Later additions go before the final stretch.
    closingButtons_ = 0;
}

framework::ToolButton *TCF_Global_Form7::addClosingToolButton(const QString &name, const QString &caption,
                                                              const QString &hint, const QIcon &glyph)
{
    auto *button = new framework::ToolButton(name, caption, hint, glyph, ToolBar1);
    // Goes right before the stretch, so closing buttons keep the order in which they are added.
    toolLayout_->insertWidget(toolLayout_->count() - 1, button);
    ++closingButtons_;
    return button;
}

QMenu *TCF_Global_Form7::addPopupMenu(const QString &name)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(name);
    return menu;
}

QAction *TCF_Global_Form7::addMenuItem(QMenu *menu, const QString &name, const QString &caption,
                                       const QList<QKeySequence> &shortcuts)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window as well makes its shortcut work while the menu is closed,
    // and lets isWindowShortcut() find it in actions().
    addAction(action);
    return action;
}

bool TCF_Global_Form7::FormKeyDown(QKeyEvent *) { return false; }

// Returns true when the key is used up and must not reach the focused control.
bool TCF_Global_Form7::FormKeyPress(QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    // A grid the agent types into moves on to its next cell.
    if (auto *grid = framework::GridView::enterMovesWithin(QApplication::focusWidget())) {
        grid->moveToNextCell();
        return true;
    }
    // A plain data grid moves its selection one column on, from the last back to the first, and
    // still gets the key; anything else passes the focus on as Tab would.
    if (auto *grid = qobject_cast<framework::DBGrid *>(QApplication::focusWidget())) {
        grid->selectNextColumnWrapping();
        return false;
    }
    focusNextChild();
    return true;
}

bool TCF_Global_Form7::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the tab widget from handling the request itself after layOutTabs() has
    // run.
    if (event->type() == QEvent::LayoutRequest) {
        auto *tabs = qobject_cast<QTabWidget *>(watched);
        if (tabs && tabs->window() == this) {
            framework::layOutTabs(*tabs, event);
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    // Only the first delivery, to the focused control of this window (a key the control ignores
    // travels on to its parents through this filter again).
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    // When nothing has the focus, the window itself is the receiver that counts.
    if (!widget || widget->window() != this || (focus ? widget != focus : widget != this))
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Filtering the event out denies the focused control the chance to claim the key, so Qt goes
    // on to match it as a shortcut.
    if (event->type() == QEvent::ShortcutOverride)
        return isWindowShortcut(key); // the window's menu shortcuts come before the control's keys
    bool swallowed = false;
    framework::runHandler([&] { swallowed = previewKey(key); });
    return swallowed;
}

// A true from FormKeyDown skips FormKeyPress, and with it the moving on by Enter.
bool TCF_Global_Form7::previewKey(QKeyEvent *event) { return FormKeyDown(event) || FormKeyPress(event); }

bool TCF_Global_Form7::isWindowShortcut(QKeyEvent *event) const
{
    const QKeySequence pressed(event->keyCombination());
    // Disabled or hidden actions do not count, so their keys stay with the control.
    for (QAction *action : actions())
        if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(pressed))
            return true;
    return false;
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the window by itself: screens give it a meaning where they want one.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCF_Global_Form7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window, and must not run FormShow again.
    if (event->spontaneous())
        return;
    // Centred on the first show only, so a window shown again stays where the user left it. A
    // maximized or full-screen window is not moved and keeps its turn for a later show.
    if (!centred_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        centred_ = true;
        if (QScreen *screen = this->screen()) {
            // The frame includes the title bar: a frame of 800 by 600 on a free area of 1920 by
            // 1040 at the origin goes to 560, 220.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    framework::runHandler([this] { FormShow(); });
}

// accept(), reject() and close() on a visible dialog all come through here. A refusal or a failure
// in FormCloseQuery returns before anything else has run. After that closeTakeover, if set,
// decides by returning true to close; false or a failure keeps the window open. FormClose runs in
// both cases, and its own failure does not hold the window back.
void TCF_Global_Form7::done(int result)
{
    bool canClose = true;
    if (!framework::runHandler([&] { FormCloseQuery(canClose); }) || !canClose)
        return;
    bool keepOpen = false;
    if (closeTakeover && !framework::runHandler([&] { keepOpen = !closeTakeover(); }))
        keepOpen = true;
    framework::runHandler([this] { FormClose(); });
    if (!keepOpen)
        QDialog::done(result);
}

void TCF_Global_Form7::SetFlagField(dataset::DataSet &dataSet, const QStringList &fields, dataset::ProviderFlags flags)
{
    // The namespace is needed: without it the name would find this method and call it again
    // without end.
    dataset::SetFlagField(dataSet, fields, flags);
}

void TCF_Global_Form7::SetFlagKey(dataset::DataSet &dataSet, const QStringList &keys) { dataset::SetFlagKey(dataSet, keys); }
