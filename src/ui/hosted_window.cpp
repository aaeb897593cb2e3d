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

// The keyboard goes to the window that stands in front within `from`, nested windows included;
// that is `from` itself when it is a hosted window with nothing shown in it.
void keyboardToFront(QWidget* from) {
    QWidget* front = from;
    while (HostedWindow* upper = uppermostIn(front)) front = upper;
    if (auto* window = qobject_cast<HostedWindow*>(front)) window->keyboardControl()->setFocus();
}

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

    titleBar_ = new QWidget(this);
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
    row->addWidget(title_, 1);
    row->addWidget(close);
    // A press anywhere in the window, on a control too, is seen before the control takes it.
    qApp->installEventFilter(this);

    body_->setGeometry(1, kTitleBarHeight + 1, outerSize.width() - 2,
                       outerSize.height() - kTitleBarHeight - 2);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && owningWindow(now) == this) lastFocus_ = now;
    });
}

QWidget* HostedWindow::keyboardControl() const {
    for (QWidget* control : {focusWidget(), lastFocus_.data()})
        if (canHaveKeyboard(control)) return control;
    for (QWidget* control = nextInFocusChain(); control != this;
         control = control->nextInFocusChain())
        if (isTabStop(control)) return control;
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
    QWidget* from = focusWidget() ? focusWidget() : this;
    const auto step = [next](QWidget* control) {
        return next ? control->nextInFocusChain() : control->previousInFocusChain();
    };
    // The edit inside a box would hand the keyboard straight back to the box that has it.
    for (QWidget* to = step(from); to != from; to = step(to)) {
        if (isTabStop(to) && keyboardTaker(to) != from) {
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

// A press anywhere in the window, on a control, its title bar or its background, brings it in
// front; a window nested in it brings it along.
bool HostedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        (watched == this || isAncestorOf(static_cast<QWidget*>(watched))))
        comeToFront();
    return (watched == titleBar_ || watched == title_) && dragByTitleBar(event);
}

bool HostedWindow::dragByTitleBar(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        dragging_ = true;
        dragOffset_ = mouse->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (!dragging_) return false;
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        return true;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

// It takes the keyboard unless the keyboard is in it already; a pressed control that takes the
// keyboard has it from Qt before the press is seen here.
void HostedWindow::comeToFront() {
    raise();
    if (!isAncestorOf(window()->focusWidget())) keyboardToFront(this);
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
