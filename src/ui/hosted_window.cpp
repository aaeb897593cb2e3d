#include "ui/hosted_window.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace ui {

namespace {

// The hosted window a control stands in: for a control of a nested window, the nested one.
HostedWindow* owningWindow(QWidget* control) {
    for (QWidget* widget = control; widget; widget = widget->parentWidget())
        if (auto* window = qobject_cast<HostedWindow*>(widget)) return window;
    return nullptr;
}

// The control that gets the keyboard when `control` is given it: the box an edit inside it
// passes it on to.
QWidget* keyboardTaker(QWidget* control) {
    while (QWidget* proxy = control->focusProxy()) control = proxy;
    return control;
}

// The hosted window shown uppermost in `host`, if any; a widget's children stand in stacking
// order, the uppermost last.
HostedWindow* uppermostIn(QWidget* host) {
    const QObjectList& children = host->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* window = qobject_cast<HostedWindow*>(*child);
        if (window && window->isVisible()) return window;
    }
    return nullptr;
}

// The window that stands in front within `host`, nested windows included; that is `host` itself
// when it is a hosted window with nothing shown in it.
HostedWindow* windowInFront(QWidget* host) {
    QWidget* front = host;
    while (HostedWindow* upper = uppermostIn(front)) front = upper;
    return qobject_cast<HostedWindow*>(front);
}

void keyboardToFront(QWidget* from) {
    if (HostedWindow* front = windowInFront(from)) front->keyboardControl()->setFocus();
}

void tabTo(QWidget* control, bool next) {
    control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The window pressed comes in front within its host, and each window hosting it within its own.
// It takes the keyboard unless the keyboard is in it already: a pressed control that takes the
// keyboard has it from Qt before the press is seen here.
void comeToFront(QWidget* pressedControl) {
    HostedWindow* pressed = owningWindow(pressedControl);
    // A window's pop-up (a box's list, a menu) is a window of its own, not a place in it.
    if (!pressed || pressed->window() != pressedControl->window()) return;
    for (HostedWindow* window = pressed; window; window = owningWindow(window->parentWidget()))
        window->raise();
    if (!pressed->isAncestorOf(pressed->window()->focusWidget())) keyboardToFront(pressed);
}

// One filter for the whole program sees every press before the control or title bar pressed
// takes it, so a press in a nested window brings its hosts in front too.
class PressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            comeToFront(static_cast<QWidget*>(watched));
        return false;
    }
};

// Installed with the first hosted window; the application owns it.
void watchPresses() {
    const QString name = QStringLiteral("hostedWindowPresses");
    if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new PressFilter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

// Dragging the title bar moves its window within the host.
class TitleBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        grip_ = event->globalPosition().toPoint() - parentWidget()->pos();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            parentWidget()->move(event->globalPosition().toPoint() - grip_);
    }

private:
    QPoint grip_;  // where the window was taken, from its top-left corner
};

}  // namespace

HostedWindow::HostedWindow(QWidget* host, const QString& title, QSize outerSize)
    : QWidget(host), title_(new QLabel(title, this)), body_(new QWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setObjectName(QStringLiteral("hostedWindow"));
    setAttribute(Qt::WA_StyledBackground);
    // The style sheet's background covers the whole window, so windows stacked beneath it
    // need not be painted again whenever it is.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setStyleSheet(QStringLiteral(
        "#hostedWindow { background: palette(window); border: 1px solid #5b7fb0; }"
        "#titleBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6d97d0,"
        " stop:1 #3f6aa8); }"
        "#titleBar QLabel { color: white; font-weight: bold; }"
        "#titleBar QToolButton { color: white; border: none; font-size: 14px; }"
        "#titleBar QToolButton:hover { background: #d9534f; }"));
    resize(outerSize);
    hide();

    titleBar_ = new TitleBar(this);
    titleBar_->setObjectName(QStringLiteral("titleBar"));
    titleBar_->setAttribute(Qt::WA_StyledBackground);
    titleBar_->setGeometry(1, 1, outerSize.width() - 2, kTitleBarHeight);
    auto* close = new QToolButton(titleBar_);
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setFixedSize(kTitleBarHeight, kTitleBarHeight - 4);
    // Part of the frame, as a window manager's close box is: no stop in the form's tab order.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout(titleBar_);
    row->setContentsMargins(8, 0, 2, 0);
    title_->setParent(titleBar_);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);  // a press on it is the title bar's
    row->addWidget(title_, 1);
    row->addWidget(close);
    watchPresses();

    body_->setGeometry(1, kTitleBarHeight + 1, outerSize.width() - 2,
                       outerSize.height() - kTitleBarHeight - 2);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && owningWindow(now) == this) lastFocus_ = now;
    });
}

QWidget* HostedWindow::keyboardControl() const {
    for (QWidget* control : {focusWidget(), lastFocus_.data()})
        if (canHaveKeyboard(control)) return control;
    if (QWidget* first = tabStopAfter(this, true)) return first;
    return const_cast<HostedWindow*>(this);
}

// A control of this window's own, not of a window nested in it, that can have the keyboard now.
bool HostedWindow::canHaveKeyboard(QWidget* control) const {
    return control && control->isEnabled() && control->isVisibleTo(this) &&
           owningWindow(control) == this;
}

bool HostedWindow::isTabStop(QWidget* control) const {
    QWidget* taker = keyboardTaker(control);
    return canHaveKeyboard(control) && taker->isEnabled() && (taker->focusPolicy() & Qt::TabFocus);
}

// Tab and Shift+Tab go round the controls of this window's own and wrap at its ends, so the
// keyboard never leaves the window in front for a window behind it or nested in it, or for its
// host's controls. A window being hidden leaves the keyboard to Qt, which takes it out.
bool HostedWindow::focusNextPrevChild(bool next) {
    if (!isVisible()) return QWidget::focusNextPrevChild(next);
    if (QWidget* to = tabStopAfter(focusWidget() ? focusWidget() : this, next)) tabTo(to, next);
    return true;
}

// The tab stop of this window's own next after `from`, or before it; none when it has none. The
// edit inside a box would hand the keyboard straight back to the box that has it.
QWidget* HostedWindow::tabStopAfter(const QWidget* from, bool next) const {
    const auto step = [next](const QWidget* control) {
        return next ? control->nextInFocusChain() : control->previousInFocusChain();
    };
    for (QWidget* to = step(from); to != from; to = step(to))
        if (isTabStop(to) && keyboardTaker(to) != from) return to;
    return nullptr;
}

// Stepping back from the window itself comes round to its last tab stop.
bool tabIntoWindowInFront(QWidget* host, bool next) {
    if (!uppermostIn(host)) return false;
    HostedWindow* front = windowInFront(host);
    QWidget* to = front->tabStopAfter(front, next);
    tabTo(to ? to : front->keyboardControl(), next);
    return true;
}

// Qt leaves an opaque widget's background to it: the style sheet's, border included.
void HostedWindow::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void HostedWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) title_->setText(windowTitle());
    QWidget::changeEvent(event);
}

// Left to itself, Qt would give the keyboard to the next control in the tab order, which may
// stand in a window behind; it goes to the window then in front instead. A hide of the whole
// top-level window, or one the window system makes, moves no keyboard.
void HostedWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QWidget* topLevel = window();
    if (!event->spontaneous() && topLevel->isVisible() && isAncestorOf(topLevel->focusWidget()))
        keyboardToFront(topLevel);
}

void openHostedWindow(HostedWindow* window, QWidget* host, Placement placement) {
    if (window->parentWidget() != host) window->setParent(host);
    switch (placement) {
    case Placement::Centred: centreInHost(window, host); break;
    case Placement::TopLeft: window->move(0, 0); break;
    case Placement::Fixed: window->move(100, 30); break;
    }
    window->show();
    window->raise();
    keyboardToFront(window);
    takeKeyboard(host->window());
}

void takeKeyboard(QWidget* topLevel) {
    topLevel->raise();
    topLevel->activateWindow();
    if (QWidget* focus = topLevel->focusWidget()) focus->setFocus();
}

void centreInHost(QWidget* window, QWidget* host) {
    const QSize hostSize = host->frameGeometry().size();
    const QSize size = window->frameGeometry().size();
    window->move(static_cast<int>(hostSize.width() / 2.0 - size.width() / 2.0),
                 static_cast<int>(hostSize.height() / 2.0 - size.height() / 2.0));
    window->show();
}

}  // namespace ui
